// The preferences sheet's logic, free of windows: the start-page request,
// the caption, the page table, and for each page its set-up (settings to
// button states) and its apply (button states to the core's setters). The
// window classes only move states in and out of their controls.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dialogs/dialog_logic.h"

// ---- the sheet --------------------------------------------------------------
inline constexpr int PREF_PAGE_COUNT = 7;
inline constexpr int PREF_CAPTION_TEXT = 178;
inline constexpr size_t PREF_CAPTION_SIZE = 80;  // 79 characters and the end

struct pref_page_info {
  int template_id;  // also the dialog id of its control texts
  int title_text;
  const char* help_key;
};
// By page index: the order of the tabs.
extern const pref_page_info PREF_PAGES[PREF_PAGE_COUNT];

// The page that the next sheet is to show; -1 when none is asked for.
void set_preferences_start_page(int page);
int preferences_start_page();
// The request, consumed: -1 afterwards.
int take_preferences_start_page();

// The caption from the text of the menu entry: its first '&' removed, cut
// to 79 characters.
void preferences_caption(const char* text, char (&out)[PREF_CAPTION_SIZE]);

// ---- mouse handling (page 0, template 51) ------------------------------------
// Check boxes 105 to 101 for the bits 0x1 to 0x10 of preference_flags.
inline constexpr int MOUSE_BOXES[5] = {105, 104, 103, 102, 101};
void mouse_setup(uint32_t flags, control_states& c);
void mouse_apply(const control_states& c);

// ---- bidding display (page 1, template 52) -----------------------------------
inline constexpr int BD_START_WEST = 108, BD_START_SOUTH = 107, BD_START_NONE = 109, BD_SHOW_STOP = 110,
                     BD_UNHANDLED = 105, BD_UNHANDLED_ZERO = 106, BD_SIZE_AUTO = 120, BD_SIZE_SMALL = 121,
                     BD_SIZE_LARGE = 122;
// The user-interface language whose template has no use for 106.
inline constexpr int BD_LANGUAGE_WITHOUT_ZERO_BIDS = 2;
void bdisplay_setup(uint32_t flags, uint32_t flags2, char size, int language, control_states& c);
void bdisplay_apply(const control_states& c, int language);
