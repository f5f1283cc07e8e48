// The preferences sheet's logic: the request, the caption and the pages'
// set-up and apply.
#include "dialogs/preferences_logic.h"

#include <climits>
#include <cstring>
#include <string>

#include "core/bridge.h"
#include "core/config.h"
#include "core/gamelog.h"
#include "core/timing.h"
#include "graphics/graphics_settings.h"
#include "shell/play_access.h"
#include "core/stringstore.h"

// Carries the preferences between the stored settings and the control states of the sheet's pages.
// A page's set-up marks its controls from the settings, click functions keep dependent controls in
// step, and its apply writes the controls back. Apply functions that store flags read the current
// words anew and change just their own bits, so one page does not undo another. Some take effect
// at once, by repainting the table, reloading cards or switching the game log. Values that set-up
// returns or is given, such as the card design, the delay and the opening screen values, come back
// to apply to show what changed.
const pref_page_info PREF_PAGES[PREF_PAGE_COUNT] = {
    {51, 180, "p-mouse-handling"}, {52, 181, "p-bidding-display"}, {54, 182, "p-hand-display"},
    {55, 186, "p-color"},          {57, 185, "p-screen"},          {56, 187, "p-editors"},
    {53, 179, "p-further"},
};

namespace {
// -1 means that no page was asked for.
int g_start_page = -1;
// Pages in the order they were applied; a page applied twice is listed twice.
std::vector<int> g_applied;

uint32_t with_bit(uint32_t word, uint32_t bit, bool on) { return on ? (word | bit) : (word & ~bit); }
}  // namespace

void set_preferences_start_page(int page) { g_start_page = page; }
int preferences_start_page() { return g_start_page; }
// Hands out the request once: after page 3 was set, the first call gives 3 and the next gives -1.
int take_preferences_start_page() {
  const int page = g_start_page;
  g_start_page = -1;
  return page;
}

void note_preferences_page_applied(int page) { g_applied.push_back(page); }
void clear_preferences_pages_applied() { g_applied.clear(); }
// Refers to the live list, so later notes and clears show through it.
const std::vector<int>& preferences_pages_applied() { return g_applied; }

void preferences_caption(const char* text, char (&out)[PREF_CAPTION_SIZE]) {
  const char* stripped = strip_first_amp(text ? text : "");
  // Leaves room for the closing zero; a longer caption is cut, and a null text gives an empty one.
  const size_t n = strnlen(stripped, PREF_CAPTION_SIZE - 1);
  std::memcpy(out, stripped, n);
  out[n] = '\0';
}

// ---- mouse handling -----------------------------------------------------------

void mouse_setup(uint32_t flags, control_states& c) {
  // Bit i belongs to MOUSE_BOXES[i]: flags of 5 check boxes 0 and 2. Boxes of clear bits are not
  // touched, so the states must start unchecked.
  for (int i = 0; i < 5; ++i)
    if (flags & (1u << i)) c.check(MOUSE_BOXES[i], true);
}

void mouse_apply(const control_states& c) {
  uint32_t flags = get_preference_flags();
  for (int i = 0; i < 5; ++i) flags = with_bit(flags, 1u << i, c.checked(MOUSE_BOXES[i]));
  set_preference_flags(flags);
}

// ---- bidding display ----------------------------------------------------------

void bdisplay_setup(uint32_t flags, uint32_t flags2, char size, int language, control_states& c) {
  // A file may set both start bits: both buttons show it.
  if (flags & PREF_BIDDING_START_WEST) c.check(BD_START_WEST, true);
  if (flags & PREF_BIDDING_START_SOUTH) c.check(BD_START_SOUTH, true);
  if (!(flags & (PREF_BIDDING_START_WEST | PREF_BIDDING_START_SOUTH))) c.check(BD_START_NONE, true);
  if (flags2 & PREF2_DISABLE_UNHANDLED_BIDS) c.check(BD_UNHANDLED, true);
  // In the excluded language the box stays unchecked even if the bit is set; bdisplay_apply skips
  // the bit under the same condition, so the stored choice survives.
  if (language != BD_LANGUAGE_WITHOUT_ZERO_BIDS && (flags2 & PREF2_DISABLE_UNHANDLED_ZERO_BIDS))
    c.check(BD_UNHANDLED_ZERO, true);
  if (flags & PREF_SHOW_STOP) c.check(BD_SHOW_STOP, true);
  c.check(BD_SIZE_AUTO, size == 'D');
  c.check(BD_SIZE_SMALL, size == 'S');
  c.check(BD_SIZE_LARGE, size == 'L');
}

void bdisplay_apply(const control_states& c, int language) {
  uint32_t flags = get_preference_flags();
  // The button for no start seat is not read: with both others unchecked, both bits are cleared.
  flags = with_bit(flags, PREF_BIDDING_START_WEST, c.checked(BD_START_WEST));
  flags = with_bit(flags, PREF_BIDDING_START_SOUTH, c.checked(BD_START_SOUTH));
  uint32_t flags2 = get_preference_flags2();
  flags2 = with_bit(flags2, PREF2_DISABLE_UNHANDLED_BIDS, c.checked(BD_UNHANDLED));
  if (language != BD_LANGUAGE_WITHOUT_ZERO_BIDS)
    flags2 = with_bit(flags2, PREF2_DISABLE_UNHANDLED_ZERO_BIDS, c.checked(BD_UNHANDLED_ZERO));
  flags = with_bit(flags, PREF_SHOW_STOP, c.checked(BD_SHOW_STOP));
  set_preference_flags(flags);
  set_preference_flags2(flags2);
  // Large is tested before small, and with neither checked the size becomes 'D'.
  set_bidbox_size(c.checked(BD_SIZE_LARGE) ? 'L' : c.checked(BD_SIZE_SMALL) ? 'S' : 'D');
}

// ---- hand display -------------------------------------------------------------

int hdisplay_after_click(int pending, int id) {
  // A single pending repaint is held, and a later click replaces it: 102 and then 110 leaves
  // HD_INVALIDATE. Ids not listed keep what was pending.
  switch (id) {
    case 102: return HD_RELAYOUT;
    case 106:
    case 108: return HD_SUITS;
    case 110: return HD_INVALIDATE;
    case 114: return HD_NS_LAYOUT;
    case 116: return HD_ERASE;
    default: return pending;
  }
}

void hdisplay_setup(uint32_t flags, control_states& c) {
  for (const pref_box_bit& b : HD_BOXES)
    if (flags & b.bit) c.check(b.id, true);
}

void hdisplay_apply(const control_states& c, int repaint, int speed) {
  uint32_t flags = get_preference_flags();
  for (const pref_box_bit& b : HD_BOXES) flags = with_bit(flags, b.bit, c.checked(b.id));
  // Stored before the repaint, so that drawing which reads the flags finds the new ones.
  set_preference_flags(flags);
  // Runs the one repaint that hdisplay_after_click left pending; any other value repaints nothing.
  switch (repaint) {
    case HD_SUITS:
      // The bottom hand is only marked; the next paint of the table draws it.
      for (int slot = 0; slot < 4; ++slot)
        if (play_hand_api* hand = get_player_window(slot)) hand->ArrangeSuits(slot != 0);
      break;
    case HD_RELAYOUT: relayout_hands(1); break;
    case HD_NS_LAYOUT: update_ns_layout(); break;
    case HD_INVALIDATE: invalidate_play_window(false); break;
    case HD_ERASE: invalidate_play_window(true); break;
    default: break;
  }
  SetAnimationSpeed(speed, 'U');
}

// ---- colours and card design ---------------------------------------------------

namespace {
// The hooks start out null, so color_apply tests each one before calling it.
pref_card_hooks g_card_hooks;
}  // namespace

void set_pref_card_hooks(const pref_card_hooks& hooks) { g_card_hooks = hooks; }

// Returns the design unchanged for the caller to pass to color_apply as design_at_setup. Design
// 'A' has no check of its own here: it shows as neither B nor C.
char color_setup(const char* scheme, uint32_t flags, char design, control_states& c) {
  // No scheme loaded means the table's own colours, which "colord1" holds.
  // A scheme of the user's own checks no button, so that Ok keeps it.
  if (!scheme || !scheme[0]) scheme = "colord1";
  for (int i = 0; i < 7; ++i)
    if (std::strcmp(scheme, COLOR_SCHEMES[i]) == 0) c.check(COLOR_SCHEME_BUTTONS[i], true);
  for (const pref_box_bit& b : COLOR_BOXES)
    if (flags & b.bit) c.check(b.id, true);
  c.check(COLOR_DESIGN_B, design == 'B');
  c.check(COLOR_DESIGN_C, design == 'C');
  return design;
}

char color_apply(const control_states& c, char design_at_setup) {
  // One-based, so that 0 can mean no scheme button: the third button gives 3 and loads
  // COLOR_SCHEMES[2]. With 0 no colour file is read and the present colours stay.
  int scheme = 0;
  for (int i = 0; i < 7; ++i)
    if (c.checked(COLOR_SCHEME_BUTTONS[i])) scheme = i + 1;
  if (scheme) read_color_file(COLOR_SCHEMES[scheme - 1]);
  uint32_t flags = get_preference_flags();
  for (const pref_box_bit& b : COLOR_BOXES) flags = with_bit(flags, b.bit, c.checked(b.id));
  set_preference_flags(flags);
  const char design = c.checked(COLOR_DESIGN_C) ? 'C' : c.checked(COLOR_DESIGN_B) ? 'B' : 'A';
  // The design is stored before the card sets are loaded, and the layout is updated after that. An
  // unchanged design skips all three steps.
  if (design != design_at_setup) {
    set_cards_pref(design);
    if (g_card_hooks.load_card_sets) g_card_hooks.load_card_sets();
    update_ns_layout();
  }
  // Runs on each apply, even with the same design, and before the table is repainted.
  if (g_card_hooks.rebuild_card_backs) g_card_hooks.rebuild_card_backs();
  invalidate_play_window(true);
  // The caller needs this as design_at_setup for the next apply, or the same change would be
  // carried out again.
  return design;
}

// Reads blanks, an optional sign and digits, and stops at the first other character: " -12ab"
// gives -12, while "abc" and null give 0. The limit counts blanks and sign too, so "12345" with a
// limit of 3 gives 123.
int leading_number(const char* text, size_t max_chars) {
  if (!text) return 0;
  const size_t n = strnlen(text, max_chars);
  size_t i = 0;
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Held at one above INT_MAX, which keeps the next multiplication by ten far from overflow and
    // still lets a negative number reach INT_MIN: "-2147483648" is exact, while "2147483648"
    // becomes INT_MAX.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return static_cast<int>(-value < INT_MIN ? INT_MIN : -value);
  return static_cast<int>(value > INT_MAX ? INT_MAX : value);
}

// ---- further options ------------------------------------------------------------

int general_setup(control_states& c, std::string& delay_text) {
  int delay = 0;
  get_delay(&delay);
  delay_text = std::to_string(delay);
  const uint32_t flags = get_preference_flags(), flags2 = get_preference_flags2();
  for (const pref_box_bit& b : GEN_BOXES)
    if (flags & b.bit) c.check(b.id, true);
  for (const pref_box_bit& b : GEN_BOXES2)
    if (flags2 & b.bit) c.check(b.id, true);
  c.check(GEN_USERDIR, get_store_in_userdir() != 0);
  // The question about autosaving matters only while autosave is on; general_after_click keeps the
  // same rule as the box changes.
  if (!(flags & PREF_AUTOSAVE_PREFS)) c.enable(GEN_ASK_AUTOSAVE, false);
  // -1 stands for hints switched off; any other number means they are on.
  if (get_prog_hint_nr() != -1) c.check(GEN_HINTS, true);
  return delay;
}

void general_after_click(control_states& c) { c.enable(GEN_ASK_AUTOSAVE, c.checked(GEN_AUTOSAVE)); }

// Compares numbers, not texts: "07" equals a kept 7, and an empty field counts as 0.
bool general_delay_changed(const char* text, int kept) { return leading_number(text, GEN_DELAY_CHARS) != kept; }

// Returns the delay now in force, so that a second apply with the same text does not set it again.
int general_apply(const control_states& c, const char* delay_text, int kept) {
  const int delay = leading_number(delay_text, GEN_DELAY_CHARS);
  if (delay != kept) {
    set_delay(delay, 'U');
    kept = delay;
  }
  uint32_t flags = get_preference_flags(), flags2 = get_preference_flags2();
  for (const pref_box_bit& b : GEN_BOXES) flags = with_bit(flags, b.bit, c.checked(b.id));
  for (const pref_box_bit& b : GEN_BOXES2) flags2 = with_bit(flags2, b.bit, c.checked(b.id));
  set_preference_flags(flags);
  set_preference_flags2(flags2);

  const int userdir = c.checked(GEN_USERDIR) ? 1 : 0;
  // Read before the change, because a failed write to the file must put this value back.
  const int stored = get_store_in_userdir();
  if (userdir != stored) {
    set_store_in_userdir(userdir);
    if (!store_userdir_setting()) {
      // The file keeps its line: so does the setting, and the next Ok tries again.
      set_store_in_userdir(stored);
      std::string path;
      make_init_config_path(path);
      message_box(4, MBX_OK, 74, nullptr, nullptr, {path.c_str()});
    }
  }

  // Switching hints on restarts at 0 only if they were off; a running number such as 12 is left
  // alone.
  if (!c.checked(GEN_HINTS)) set_prog_hint_nr(-1);
  else if (get_prog_hint_nr() == -1) set_prog_hint_nr(0);

  // Works from the flags just stored, so the logs follow the new boxes without a restart.
  if (flags & PREF_NO_LOGGING) disable_game_log();
  else enable_game_log();
  set_pbn_logging((flags & PREF_PBN_LOGGING) != 0);
  return kept;
}

// ---- screen -------------------------------------------------------------------

screen_values screen_current() { return {get_screen_cx(), get_screen_cy(), get_expl_box_pos()}; }

void screen_setup(const screen_values& opening, int screen_w, int screen_h, control_states& c, std::string& width,
                  std::string& height) {
  // A zero in either value means full screen. The fields then show the screen's own size but are
  // disabled.
  const bool window = opening.cx != 0 && opening.cy != 0;
  c.check(SCR_FULL, !window);
  width = std::to_string(window ? opening.cx : screen_w);
  height = std::to_string(window ? opening.cy : screen_h);
  c.enable(SCR_WIDTH, window);
  c.enable(SCR_HEIGHT, window);
  // Position 2 is left out and its button disabled. An opening position outside 0, 1 and 3 checks
  // nothing, and screen_apply then carries it over unchanged.
  for (int pos : {0, 1, 3})
    if (opening.position == pos) c.check(SCR_POSITIONS[pos], true);
  c.enable(SCR_POSITIONS[2], false);
}

void screen_after_click(control_states& c) {
  const bool window = !c.checked(SCR_FULL);
  c.enable(SCR_WIDTH, window);
  c.enable(SCR_HEIGHT, window);
}

bool screen_apply(const control_states& c, const char* width, const char* height, const screen_values& opening) {
  // Starts as full screen with the opening position; the size fields are read only when the
  // full-screen box is clear.
  screen_values now{0, 0, opening.position};
  if (!c.checked(SCR_FULL)) {
    now.cx = leading_number(width, SCR_NUMBER_CHARS);
    now.cy = leading_number(height, SCR_NUMBER_CHARS);
  }
  for (int pos : {0, 1, 3})
    if (c.checked(SCR_POSITIONS[pos])) now.position = pos;
  // Without a change nothing is stored and no question is asked.
  if (now == opening) return false;
  set_screen_cx(now.cx);
  set_screen_cy(now.cy);
  set_expl_box_pos(now.position);
  // The values are already stored at this point, so an answer of No keeps them and merely returns
  // false.
  return message_box(2, MBX_YESNO, TEXT_RESTART_QUESTION, nullptr, nullptr) == IDX_YES;
}

// ---- editor programs ------------------------------------------------------------

namespace {
// Sorts one setting into three cases: the system letter, "D", or a program path for the edit
// field. A null or empty setting checks neither button and leaves the edit empty.
void editor_setup_group(const char* setting, const char* system, int system_button, int registered_button,
                        control_states& c, std::string& edit) {
  const std::string value = setting ? setting : "";
  c.check(system_button, value == system);
  c.check(registered_button, value == "D");
  edit = value == system || value == "D" ? "" : value.substr(0, EDITOR_SETTING_CHARS);
}
}  // namespace

void editors_setup(const char* txt, const char* doc, control_states& c, std::string& txt_edit,
                   std::string& doc_edit) {
  editor_setup_group(txt, "N", ED_TXT_N, ED_TXT_D, c, txt_edit);
  editor_setup_group(doc, "W", ED_DOC_W, ED_DOC_D, c, doc_edit);
}

bool editors_choose(int choose_button, const char* path, control_states& c, std::string& edit) {
  // A path that is too long is refused whole rather than cut, and neither the edit text nor the
  // buttons change.
  if (!path || std::strlen(path) > EDITOR_SETTING_CHARS) return false;
  edit = path;
  const bool txt = choose_button == ED_TXT_CHOOSE;
  // Both buttons must be cleared, because editors_apply prefers a checked button to the path.
  c.check(txt ? ED_TXT_N : ED_DOC_W, false);
  c.check(txt ? ED_TXT_D : ED_DOC_D, false);
  return true;
}

void editors_apply(const control_states& c, const char* txt_edit, const char* doc_edit) {
  // Cut to the same length as in set-up; the string must outlive the set_editor_txt call that gets
  // its pointer.
  const std::string txt = std::string(txt_edit ? txt_edit : "").substr(0, EDITOR_SETTING_CHARS);
  const std::string doc = std::string(doc_edit ? doc_edit : "").substr(0, EDITOR_SETTING_CHARS);
  // The system button wins over "D", and the path counts only when neither is checked; an empty
  // field then stores an empty setting.
  set_editor_txt(c.checked(ED_TXT_N) ? "N" : c.checked(ED_TXT_D) ? "D" : txt.c_str());
  set_editor_doc(c.checked(ED_DOC_W) ? "W" : c.checked(ED_DOC_D) ? "D" : doc.c_str());
}
