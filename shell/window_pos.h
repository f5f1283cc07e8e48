// Services shared by the dialogs and tool windows: control texts by dialog
// id, the in-memory position slots of the windows that reopen where the
// user left them, and the two-column lines of list boxes (first part, TAB,
// second part).
#pragma once

#include <cstddef>

// ---- two-column lines: every out buffer is written within its size
void join_with_tab(char* out, size_t out_size, const char* first, const char* second);
void split_at_tab(const char* source, char* out, size_t out_size);
// An empty out for no source, else as split_at_tab.
void copy_before_tab(const char* source, char* out, size_t out_size);

// Whether the interface speaks Polish (its texts are code page 1250).
bool ui_is_polish();

// ---- window position slots, for the run only
inline constexpr int WINDOW_POS_SLOTS = 6;

// The slot logic on a window's present top-left corner. restore: true with
// the place to move the window to when the user has moved it before.
bool slot_restore(int slot, int left, int top, int* to_left, int* to_top);
void slot_remember(int slot, int left, int top);
void reset_window_pos_for_test();
