// The preferences sheet's logic, free of windows: the start-page request,
// the caption, the page table, and for each page its set-up (settings to
// button states) and its apply (button states to the core's setters). The
// window classes only move states in and out of their controls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/config.h"
#include "dialogs/dialog_logic.h"
#include "dialogs/dialog_services.h"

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

// The start-page request (set_preferences_start_page) as it stands.
int preferences_start_page();
// The request, consumed: -1 afterwards.
int take_preferences_start_page();

// The pages that applied in the running or last sheet, by index, in the
// order of their applies (the test harness shows them).
void note_preferences_page_applied(int page);
void clear_preferences_pages_applied();
const std::vector<int>& preferences_pages_applied();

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

// ---- hand display (page 2, template 54) --------------------------------------
// Check boxes and their bits of preference_flags; the slider 120 holds the
// card-animation speed (0 to 100).
struct pref_box_bit {
  int id;
  uint32_t bit;
};
inline constexpr pref_box_bit HD_BOXES[8] = {{102, PREF_SWITCH_NS_HANDS},      {106, PREF_SUIT_SEQ_SHCD},
                                             {108, PREF_SUIT_SEQ_TRUMP_FIRST}, {110, PREF_DISPLAY_INV_CARDS},
                                             {114, PREF_DISPLAY_NS_HANDS_AS_ARC}, {116, PREF_SHOW_VULN},
                                             {118, PREF_MOVED_CARDS},          {112, PREF_VERIFIED_DISPLAY}};
inline constexpr int HD_SLIDER = 120;
// The repaint that Apply carries out after the user's last click.
enum hd_repaint { HD_NONE = 0, HD_SUITS = 1, HD_RELAYOUT = 2, HD_NS_LAYOUT = 3, HD_INVALIDATE = 4, HD_ERASE = 5 };
// The repaint pending after a click on id: the box's own kind, or the
// pending one for a box without a kind (118, 112).
int hdisplay_after_click(int pending, int id);
void hdisplay_setup(uint32_t flags, control_states& c);
// Writes the bits, repaints once by the kind, then stores the speed.
void hdisplay_apply(const control_states& c, int repaint, int speed);

// ---- colours and card design (page 3, template 55) ----------------------------
inline constexpr int COLOR_SCHEME_BUTTONS[7] = {181, 182, 183, 184, 185, 186, 187};
inline constexpr const char* COLOR_SCHEMES[7] = {"colorb1", "colorb2", "colorb3", "colord1",
                                                 "colord2", "coloru1", "coloru2"};
inline constexpr pref_box_bit COLOR_BOXES[3] = {
    {191, PREF_ENHANCE_COLOR}, {192, PREF_ENHANCE_CONTRAST}, {193, PREF_ENHANCE_FRAME}};
inline constexpr int COLOR_DESIGN_A = 198, COLOR_DESIGN_B = 197, COLOR_DESIGN_C = 199;
// The card graphics that the colour page rebuilds (the window side sets
// them; null ones are skipped).
struct pref_card_hooks {
  void (*load_card_sets)() = nullptr;
  void (*rebuild_card_backs)() = nullptr;
};
void set_pref_card_hooks(const pref_card_hooks& hooks);
// Returns the design letter read, which the page keeps.
char color_setup(const char* scheme, uint32_t flags, char design, control_states& c);
// Returns the design letter that the page keeps from now on.
char color_apply(const control_states& c, char design_at_setup);
