// The preferences sheet's logic: the request, the caption and the pages'
// set-up and apply.
#include "dialogs/preferences_logic.h"

#include <cstring>

#include "core/config.h"
#include "core/stringstore.h"

const pref_page_info PREF_PAGES[PREF_PAGE_COUNT] = {
    {51, 180, "p-mouse-handling"}, {52, 181, "p-bidding-display"}, {54, 182, "p-hand-display"},
    {55, 186, "p-color"},          {57, 185, "p-screen"},          {56, 187, "p-editors"},
    {53, 179, "p-further"},
};

namespace {
int g_start_page = -1;

uint32_t with_bit(uint32_t word, uint32_t bit, bool on) { return on ? (word | bit) : (word & ~bit); }
}  // namespace

void set_preferences_start_page(int page) { g_start_page = page; }
int preferences_start_page() { return g_start_page; }
int take_preferences_start_page() {
  const int page = g_start_page;
  g_start_page = -1;
  return page;
}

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
