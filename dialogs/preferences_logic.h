// The preferences sheet's logic, free of windows: the start-page request,
// the caption, the page table, and for each page its set-up (settings to
// button states) and its apply (button states to the core's setters). The
// window classes only move states in and out of their controls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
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

// The leading decimal number of at most max_chars characters of text:
// leading blanks and one sign allowed, no digits give 0; saturates at the
// limits of int.
int leading_number(const char* text, size_t max_chars);

// ---- further options (page 6, template 53) ------------------------------------
inline constexpr int GEN_DELAY = 101, GEN_USERDIR = 105, GEN_AUTOSAVE = 119, GEN_ASK_AUTOSAVE = 113,
                     GEN_HINTS = 121;
inline constexpr size_t GEN_DELAY_CHARS = 19;
inline constexpr pref_box_bit GEN_BOXES[4] = {{117, PREF_NO_LOGGING},
                                              {115, PREF_PBN_LOGGING},
                                              {119, PREF_AUTOSAVE_PREFS},
                                              {113, PREF_ASK_BEFORE_AUTOSAVE_PREFS}};
inline constexpr pref_box_bit GEN_BOXES2[2] = {{111, PREF2_SHOW_PROGRESS_BAR}, {103, PREF2_QUERY_MORE_TRICKS}};
// Returns the delay shown, which the page keeps; delay_text is the text of 101.
int general_setup(control_states& c, std::string& delay_text);
// 113 follows 119 at once.
void general_after_click(control_states& c);
// Whether the edit's text gives a number other than the delay kept.
bool general_delay_changed(const char* text, int kept);
// Returns the delay that the page keeps from now on.
int general_apply(const control_states& c, const char* delay_text, int kept);

// ---- screen (page 4, template 57) ----------------------------------------------
inline constexpr int SCR_FULL = 111, SCR_WIDTH = 112, SCR_HEIGHT = 113;
inline constexpr int SCR_POSITIONS[4] = {120, 121, 122, 123};  // position 0 to 3; 2 is never offered
inline constexpr size_t SCR_NUMBER_CHARS = 15;
inline constexpr int TEXT_RESTART_QUESTION = 135;
struct screen_values {
  int cx, cy, position;
  bool operator==(const screen_values&) const = default;
};
screen_values screen_current();
// width and height: the edits' texts.
void screen_setup(const screen_values& opening, int screen_w, int screen_h, control_states& c, std::string& width,
                  std::string& height);
// The edits follow 111 at once.
void screen_after_click(control_states& c);
// Stores the values when they differ from the opening ones and asks
// question 135; true when the user answers Yes (the program then closes).
bool screen_apply(const control_states& c, const char* width, const char* height, const screen_values& opening);

// ---- editor programs (page 5, template 56) --------------------------------------
inline constexpr int ED_TXT_N = 111, ED_TXT_D = 112, ED_TXT_EDIT = 114, ED_TXT_CHOOSE = 113, ED_DOC_W = 121,
                     ED_DOC_D = 122, ED_DOC_EDIT = 124, ED_DOC_CHOOSE = 123;
// The settings hold at most this many characters; the edits take no more.
inline constexpr size_t EDITOR_SETTING_CHARS = 159;
void editors_setup(const char* txt, const char* doc, control_states& c, std::string& txt_edit,
                   std::string& doc_edit);
// A chosen program fills the group's edit and clears its buttons; false
// (nothing changed) when the path is longer than a setting holds.
bool editors_choose(int choose_button, const char* path, control_states& c, std::string& edit);
void editors_apply(const control_states& c, const char* txt_edit, const char* doc_edit);
