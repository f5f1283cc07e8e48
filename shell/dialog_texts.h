// The control texts of a dialog from the language's dialog text data, and
// the moving of tool windows to where the user last left them.
#pragma once

#include <windows.h>

class TWindow;

// Sets every text that the dialog text data holds for the dialog id: the
// caption for control id 0, else that control's text; controls the window
// lacks are skipped. The dialogs call it with their own resource id.
void set_dialog_texts(int dialog_id, HWND window);

// At set-up: moves the window to its slot's place once the user has moved
// that window type during the run. Slots 0-5; others do nothing.
void restore_window_pos(TWindow* window, int slot);
// At closing: records the window's place in its slot.
void remember_window_pos(TWindow* window, int slot);
