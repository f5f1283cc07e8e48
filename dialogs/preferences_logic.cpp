// The preferences sheet's logic: the request, the caption and the pages'
// set-up and apply.
#include "dialogs/preferences_logic.h"

#include <cstring>

#include "core/bridge.h"
#include "core/config.h"
#include "graphics/graphics_settings.h"
#include "shell/play_access.h"
#include "core/stringstore.h"

const pref_page_info PREF_PAGES[PREF_PAGE_COUNT] = {
    {51, 180, "p-mouse-handling"}, {52, 181, "p-bidding-display"}, {54, 182, "p-hand-display"},
    {55, 186, "p-color"},          {57, 185, "p-screen"},          {56, 187, "p-editors"},
    {53, 179, "p-further"},
};

namespace {
int g_start_page = -1;
std::vector<int> g_applied;

uint32_t with_bit(uint32_t word, uint32_t bit, bool on) { return on ? (word | bit) : (word & ~bit); }
}  // namespace

void set_preferences_start_page(int page) { g_start_page = page; }
int preferences_start_page() { return g_start_page; }
int take_preferences_start_page() {
  const int page = g_start_page;
  g_start_page = -1;
  return page;
}

void note_preferences_page_applied(int page) { g_applied.push_back(page); }
void clear_preferences_pages_applied() { g_applied.clear(); }
const std::vector<int>& preferences_pages_applied() { return g_applied; }

void preferences_caption(const char* text, char (&out)[PREF_CAPTION_SIZE]) {
  const char* stripped = strip_first_amp(text ? text : "");
  const size_t n = strnlen(stripped, PREF_CAPTION_SIZE - 1);
  std::memcpy(out, stripped, n);
  out[n] = '\0';
}

// ---- mouse handling -----------------------------------------------------------

void mouse_setup(uint32_t flags, control_states& c) {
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
  if (language != BD_LANGUAGE_WITHOUT_ZERO_BIDS && (flags2 & PREF2_DISABLE_UNHANDLED_ZERO_BIDS))
    c.check(BD_UNHANDLED_ZERO, true);
  if (flags & PREF_SHOW_STOP) c.check(BD_SHOW_STOP, true);
  c.check(BD_SIZE_AUTO, size == 'D');
  c.check(BD_SIZE_SMALL, size == 'S');
  c.check(BD_SIZE_LARGE, size == 'L');
}

void bdisplay_apply(const control_states& c, int language) {
  uint32_t flags = get_preference_flags();
  flags = with_bit(flags, PREF_BIDDING_START_WEST, c.checked(BD_START_WEST));
  flags = with_bit(flags, PREF_BIDDING_START_SOUTH, c.checked(BD_START_SOUTH));
  uint32_t flags2 = get_preference_flags2();
  flags2 = with_bit(flags2, PREF2_DISABLE_UNHANDLED_BIDS, c.checked(BD_UNHANDLED));
  if (language != BD_LANGUAGE_WITHOUT_ZERO_BIDS)
    flags2 = with_bit(flags2, PREF2_DISABLE_UNHANDLED_ZERO_BIDS, c.checked(BD_UNHANDLED_ZERO));
  flags = with_bit(flags, PREF_SHOW_STOP, c.checked(BD_SHOW_STOP));
  set_preference_flags(flags);
  set_preference_flags2(flags2);
  set_bidbox_size(c.checked(BD_SIZE_LARGE) ? 'L' : c.checked(BD_SIZE_SMALL) ? 'S' : 'D');
}

// ---- hand display -------------------------------------------------------------

int hdisplay_after_click(int pending, int id) {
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
  set_preference_flags(flags);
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
pref_card_hooks g_card_hooks;
}  // namespace

void set_pref_card_hooks(const pref_card_hooks& hooks) { g_card_hooks = hooks; }

char color_setup(const char* scheme, uint32_t flags, char design, control_states& c) {
  // A scheme of the user's own checks no button, so that Ok keeps it.
  for (int i = 0; i < 7; ++i)
    if (scheme && std::strcmp(scheme, COLOR_SCHEMES[i]) == 0) c.check(COLOR_SCHEME_BUTTONS[i], true);
  for (const pref_box_bit& b : COLOR_BOXES)
    if (flags & b.bit) c.check(b.id, true);
  c.check(COLOR_DESIGN_B, design == 'B');
  c.check(COLOR_DESIGN_C, design == 'C');
  return design;
}

char color_apply(const control_states& c, char design_at_setup) {
  int scheme = 0;
  for (int i = 0; i < 7; ++i)
    if (c.checked(COLOR_SCHEME_BUTTONS[i])) scheme = i + 1;
  if (scheme) read_color_file(COLOR_SCHEMES[scheme - 1]);
  uint32_t flags = get_preference_flags();
  for (const pref_box_bit& b : COLOR_BOXES) flags = with_bit(flags, b.bit, c.checked(b.id));
  set_preference_flags(flags);
  const char design = c.checked(COLOR_DESIGN_C) ? 'C' : c.checked(COLOR_DESIGN_B) ? 'B' : 'A';
  if (design != design_at_setup) {
    set_cards_pref(design);
    if (g_card_hooks.load_card_sets) g_card_hooks.load_card_sets();
    update_ns_layout();
  }
  if (g_card_hooks.rebuild_card_backs) g_card_hooks.rebuild_card_backs();
  invalidate_play_window(true);
  return design;
}
