// The print state and the portable rules of the printed page.
#include "dialogs/print_state.h"

#include <climits>
#include <cstdint>

#include "dialogs/dialog_services.h"

// Keeps the settings and the printing flag that print jobs share, and turns measurements into page
// geometry. printable_size_of works in device units, while compute_print_layout works in logical
// units of the 530 × 750 page. compute_print_layout returns a fresh record and leaves print_layout
// untouched, so the result counts only once it is stored there.
print_layout_record print_layout{};
bool print_early_page_end = false;
bool print_compact_texts = true;

namespace {
bool g_printing = false;

// A decimal integer with leading blanks and a sign; false without digits.
// Saturates rather than overflows.
bool read_zoom(const char* s, int64_t* out) {
  while (*s == ' ' || *s == '\t') ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  // Only the start must be a number: parsing stops at the first other character, so "150%" reads
  // as 150.
  if (*s < '0' || *s > '9') return false;
  int64_t v = 0;
  for (; *s >= '0' && *s <= '9'; ++s) {
    v = v * 10 + (*s - '0');
    // Clamping after each digit keeps the next v * 10 + 9 far inside 64 bits, however long the
    // digit string is.
    if (v > INT_MAX) v = INT_MAX;
  }
  *out = negative ? -v : v;
  return true;
}

int zoomed(int v, int64_t zoom) {
  // Adding 50 before the division rounds a positive size to the nearest unit: 353 at 110 percent
  // gives 38880 / 100 = 388. Two int-sized factors cannot overflow the 64-bit product.
  const int64_t r = (static_cast<int64_t>(v) * zoom + 50) / 100;
  return r > INT_MAX ? INT_MAX : static_cast<int>(r);
}
}  // namespace

bool is_printing() { return g_printing; }
bool is_print_preview() { return false; }
void set_printing_flag(bool on) { g_printing = on; }
void clear_printing_flag() { g_printing = false; }
void shutdown_printing() {}

int print_page_end() { return print_early_page_end ? PRINT_EARLY_PAGE_END : PRINT_PAGE_END; }
bool print_page_is_full(int y) { return y > print_page_end(); }

print_size printable_size_of(int horz, int vert, int windows_class, const char* zoom) {
  print_size s{horz, vert};
  if (windows_class != 3) {
    const float two_thirds = 2.0f / 3.0f;
    s.width = static_cast<int>(static_cast<float>(s.width) * two_thirds);
    s.height = static_cast<int>(static_cast<float>(s.height) * two_thirds);
  }
  int64_t z = 0;
  // Without digits, or zero or below, the mapping would collapse to nothing.
  if (zoom && read_zoom(zoom, &z) && z > 0) {
    s.width = zoomed(s.width, z);
    s.height = zoomed(s.height, z);
  }
  return s;
}

print_layout_record compute_print_layout(int card_w, int card_h, int north_row_width, int east_widest_suit) {
  const double W = PRINT_PAGE_WIDTH, H = PRINT_PAGE_HEIGHT;
  print_layout_record l{};
  l.left_margin = static_cast<int>(W * 0.1);
  l.top_margin = static_cast<int>(H * 0.08);
  l.line_height = PRINT_LINE_HEIGHT;
  l.hands_top = static_cast<int>(H * 0.2);
  // Each row builds on the truncated one above. With card_h 96, hands_top is 150, this is 268
  // (from 268.5) and south_top is 530.
  l.middle_row_top = static_cast<int>(H * 0.03 + l.hands_top + card_h);
  l.south_top = static_cast<int>(card_h + H * 0.03 + l.middle_row_top + 3 * (card_h / 2));
  // The card width is divided before multiplying, so a width of 71 adds 3 * 11 = 33, not 35.
  l.east_x = l.left_margin + north_row_width + 2 * card_w + 3 * (card_w / 6) - east_widest_suit;
  l.text_column_1 = static_cast<int>(W * 0.4 + l.left_margin);
  l.text_column_2 = static_cast<int>(W * 0.4 + l.text_column_1);
  l.text_row_2 = l.hands_top + 8 * 16;
  l.text_row_3 = l.text_row_2 + 8 * 16;
  l.block_top = 0;
  l.second_column_x = l.left_margin;
  l.next_y = 0;
  return l;
}
