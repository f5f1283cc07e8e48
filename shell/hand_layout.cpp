// The hand windows' geometry: suit places, arcs, regions, hit tests, card
// positions and the redraw decisions, computed from the metrics alone.
#include "shell/hand_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Face-down group sizes by the number of cards (row 0: an empty hand).
constexpr int8_t hidden_shape_ns[14][4] = {
    {0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {0, 2, 1, 0}, {0, 2, 2, 0}, {0, 3, 2, 0}, {0, 3, 3, 0},
    {1, 3, 3, 0}, {1, 3, 3, 1}, {2, 3, 3, 1}, {2, 3, 3, 2}, {3, 3, 3, 2}, {3, 3, 3, 3}, {4, 3, 3, 3}};
// In both tables row n adds up to n, and each row has one card more than the row before, in a
// single group. leaving_group needs this to name one group, so keep it when changing a shape.
constexpr int8_t hidden_shape_ew[14][4] = {
    {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1},
    {2, 2, 2, 1}, {2, 2, 2, 2}, {3, 2, 2, 2}, {3, 3, 2, 2}, {3, 3, 3, 2}, {3, 3, 3, 3}, {4, 3, 3, 3}};

// Rectangles held as four numbers are ordered left, top, right, bottom.
int width_of(const int32_t* r) { return r[2] - r[0]; }
int height_of(const int32_t* r) { return r[3] - r[1]; }

// The first of suits 3, 2, 1, 0 in which `pick` holds.
template <typename F>
int first_suit_down(F pick) {
  for (int s = 3; s >= 0; --s)
    if (pick(s)) return s;
  return NO_SUIT;
}

// At least 1, because ns_arrange_suits divides by it.
int arc_rise_of(const card_metrics& cards) { return cards.rise < 1 ? 1 : cards.rise; }

}  // namespace

// ---- regions -----------------------------------------------------------------

void rect_region::subtract(const hand_rect& cut) {
  // The region is a list of rectangles that do not overlap. Cutting keeps it so, since the pieces
  // of one rectangle are disjoint.
  if (cut.empty()) return;
  std::vector<hand_rect> kept;
  kept.reserve(rects_.size() + 4);
  for (const hand_rect& r : rects_) {
    // Rectangles that merely touch do not overlap, so the piece is kept whole.
    if (cut.left >= r.right || cut.right <= r.left || cut.top >= r.bottom || cut.bottom <= r.top) {
      kept.push_back(r);
      continue;
    }
    // Above, below, then the left and right pieces of the middle band.
    const int mid_top = std::max(r.top, cut.top), mid_bottom = std::min(r.bottom, cut.bottom);
    // Up to four pieces remain: (0,0,10,10) without (4,4,6,6) leaves (0,0,10,4), (0,6,10,10),
    // (0,4,4,6) and (6,4,10,6).
    if (r.top < cut.top) kept.push_back({r.left, r.top, r.right, cut.top});
    if (cut.bottom < r.bottom) kept.push_back({r.left, cut.bottom, r.right, r.bottom});
    if (r.left < cut.left) kept.push_back({r.left, mid_top, cut.left, mid_bottom});
    if (cut.right < r.right) kept.push_back({cut.right, mid_top, r.right, mid_bottom});
  }
  rects_ = std::move(kept);
}

// The area is cut out first and then added as one piece, which keeps the list free of overlaps. r
// must not refer to an element of this region's own list, because subtract replaces that list.
void rect_region::add(const hand_rect& r) {
  if (r.empty()) return;
  subtract(r);
  rects_.push_back(r);
}

// other must be a different region, since the list changes during the loop.
void rect_region::add(const rect_region& other) {
  for (const hand_rect& r : other.rects_) add(r);
}

void rect_region::subtract(const rect_region& other) {
  for (const hand_rect& r : other.rects_) subtract(r);
}

bool rect_region::contains(int x, int y) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const hand_rect& r) { return r.contains(x, y); });
}

hand_rect rect_region::bounds() const {
  if (rects_.empty()) return {};
  // Starts from the first rectangle and not from zeros, which would pull the origin into the
  // result.
  hand_rect b = rects_.front();
  for (const hand_rect& r : rects_) {
    b.left = std::min(b.left, r.left), b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right), b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

// ---- the hand's cards --------------------------------------------------------

int hidden_group_size(bool side_hand, int n, int group) {
  // Out-of-range counts give 0 instead of reading past the tables; leaving_group relies on that
  // when it asks for the row below 0.
  if (n < 0 || n > 13 || group < 0 || group > 3) return 0;
  return side_hand ? hidden_shape_ew[n][group] : hidden_shape_ns[n][group];
}

// Counting stops at the first NO_CARD, so the cards of a suit must stand at the front of the array
// without holes.
int hand_state::count_suit(int suit) const {
  if (suit < 0 || suit > 3) return 0;
  int n = 0;
  while (n < 13 && suits[suit][n].card_code != NO_CARD) ++n;
  return n;
}

int hand_state::count_cards() const { return count_suit(0) + count_suit(1) + count_suit(2) + count_suit(3); }

// Searches the cards held and does not work the suit out from the card code, so a card that is not
// in the hand gives -1.
int hand_state::suit_of(int card) const {
  if (card == NO_CARD) return -1;
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < count_suit(s); ++i)
      if (suits[s][i].card_code == card) return s;
  return -1;
}

// The place within its own suit, counted from 0, or -1 for a card not held.
int hand_state::card_index(int card) const {
  const int s = suit_of(card);
  if (s < 0) return -1;
  for (int i = 0; i < 13; ++i)
    if (suits[s][i].card_code == card) return i;
  return -1;
}

// Each card but the last shows only a step of its width: 5 cards with step 15 and width 70 take 4
// * 15 + 70 = 130.
int run_width(int k, int step, int picture_width) { return k < 1 ? 0 : (k - 1) * step + picture_width; }

int widest_suit_extent(const hand_state& hand, int step, int card_width) {
  int widest = 0;
  for (int s = 0; s < 4; ++s) widest = std::max(widest, run_width(hand.count_suit(s), step, card_width));
  return widest;
}

// The suits side by side, without the gaps between them; a void adds nothing.
int row_extent(const hand_state& hand, int step, int card_width) {
  int sum = 0;
  for (int s = 0; s < 4; ++s) sum += run_width(hand.count_suit(s), step, card_width);
  return sum;
}

// Place 3 is the leftmost, or the top row of a side hand, and place 0 the last. In the plain order
// place p holds suit p; with the other order places 1 and 0 hold suits 0 and 1.
int display_suit(const hand_env& env, int p) {
  static constexpr int8_t plain[4] = {3, 2, 1, 0}, shcd[4] = {3, 2, 0, 1};
  static constexpr int8_t trump_first[3][4] = {{0, 2, 3, 1}, {1, 3, 2, 0}, {2, 3, 1, 0}};
  if (p < 0 || p > 3) return NO_SUIT;
  const int from_left = 3 - p;
  const int strain = env.contract_strain;
  // Trump first wins over the other preference. Strain 3 needs no row, since both remaining orders
  // already begin with suit 3.
  if ((env.preference_flags & PREF_SUIT_SEQ_TRUMP_FIRST) && strain >= 0 && strain < 3)
    return trump_first[strain][from_left];
  return (env.preference_flags & PREF_SUIT_SEQ_SHCD) ? shcd[from_left] : plain[from_left];
}

// The vertical shift of a card whose left edge is at x. It needs arc_centre and arc_height, so
// ns_arrange_suits must have run before.
int arc_offset(const hand_env& env, const hand_state& hand, int x) {
  if (!env.layout.arc_hands) return 0;
  const int pw = env.cards.width;
  const int64_t a = hand.arc_height;
  // The distance from the arc's centre to the card's middle, less half a card. 64 bits are used
  // because the squares below can outgrow 32.
  const int64_t d = std::abs(x + 2 - hand.arc_centre + pw / 2) - pw / 2;
  const int64_t v = std::max<int64_t>(0, a * a - (d * d * 8) / 5);
  int64_t r = std::llround(std::sqrt(static_cast<double>(v)));
  // For the lower hand the shift is a - sqrt(a² - 1.6 d²): with a = 500 and d = 100 the root is
  // 484 and the card sits 16 lower than at the centre. At the top a is negative, so the outer
  // cards rise instead.
  if (hand.position != POS_TOP) r = -r;
  r += a;
  // A shift of one pixel is treated as none.
  int offset = std::llabs(r) > 1 ? static_cast<int>(r) : 0;
  // At the top the shift so far is zero or negative; the rise moves the whole arc down to make
  // room for it.
  if (hand.position == POS_TOP) offset += env.cards.rise;
  return offset;
}

// ---- window rectangles -------------------------------------------------------

hand_rect ns_hand_rect(const hand_env& env, int position) {
  const layout_metrics& l = env.layout;
  const card_metrics& c = env.cards;
  hand_rect r;
  r.left = l.hand_margin_x + l.box_width;
  r.right = width_of(l.client_rect) - l.hand_margin_x - l.box_width;
  if (env.screen.expl_position != 1) r.left += l.hand_margin_x, r.right -= l.hand_margin_x;
  // The window's height before the corrections: halfway between the real and the greatest card
  // height.
  const int m = (c.max_height + c.height) / 2;
  const bool top = position == POS_TOP;
  r.top = top ? l.hand_margin_y + (c.max_height - c.height) / 2 - 1
              : height_of(l.client_rect) - m - l.control_line_height - l.hand_margin_y;
  r.bottom = r.top + m;
  if (l.arc_hands) {
    // An arc needs additional height, which is added on the side toward the table: above the lower
    // hand and below the upper one.
    if (!top) {
      r.top -= c.rise;
      if (env.screen.screen_mode >= 3) r.top += 2, r.bottom += 2;
    } else {
      r.bottom += c.rise - 1;
      // Moved up by 3 but not above 2: 10 becomes 7, and 4 becomes 2.
      r.top = env.screen.screen_mode < 3 ? 2 : (r.top > 4 ? r.top - 3 : 2);
    }
  } else if (!top) {
    r.top -= l.name_line_step / 4 + 1;
  } else if (env.screen.screen_mode < 3 && env.screen.screen_cy < 700) {
    // Only the upper edge is set; the lower one stays, so the height changes as well.
    r.top = 3;
  } else {
    r.top += 1 + l.name_line_step / 4;
  }
  return r;
}

hand_rect ew_hand_rect(const hand_env& env, int position) {
  const layout_metrics& l = env.layout;
  hand_rect r;
  r.top = l.hand_margin_y + env.cards.max_height + l.row_gap_y + l.name_extra_y + (l.large_screen ? 3 : 0);
  // Four overlapping rows, each one suit gap below the last: height 96 and gap 24 give 94 + 72 =
  // 166.
  r.bottom = r.top + env.cards.max_height - 2 + 3 * l.ew_suit_gap;
  if (position == POS_RIGHT) {
    r.left = l.table_rect[2] + 2 * l.table_gap_x + l.name_extra_x;
    r.right = width_of(l.client_rect) - l.table_gap_x;
  } else {
    r.left = l.hand_margin_x + l.table_gap_x;
    r.right = l.table_rect[0] - 2 * l.table_gap_x - l.name_extra_x;
  }
  const int down = l.arc_hands ? env.cards.rise : l.name_line_step / 2;
  // Both edges move together, so the height stays.
  r.top += down, r.bottom += down;
  return r;
}

// ---- arrangement -------------------------------------------------------------

void ns_arrange_suits(const hand_env& env, hand_state* hand) {
  // Sets the places of the face-up suits and of the face-down groups together, so turning the hand
  // over needs no new arrangement. hand->width and position must be set before.
  const int step = env.layout.ns_card_step, gap = env.layout.ns_suit_gap, pw = env.cards.width;
  int width[4], fw[4], total = 0;
  for (int p = 3; p >= 0; --p) {
    // A void still takes its gap, so the others do not close up completely.
    width[p] = run_width(hand->count_suit(display_suit(env, p)), step, pw) + gap;
    // Taken from the full hand of 13, so the groups keep their places while cards are played.
    fw[p] = run_width(hidden_shape_ns[13][p], step, pw);
    total += width[p];
  }
  const int left = (hand->width - total) / 2;
  hand->arc_centre = total / 2 + left;
  // A wider hand gets a greater arc height and so a flatter curve. With total 600 and rise 20 it
  // is 10 + 720000 / 300 = 2410. Five card widths are the least, so a short hand does not curve
  // too sharply.
  const int64_t a = std::max(total, 5 * pw);
  const int rise = arc_rise_of(env.cards);
  hand->arc_height = static_cast<int>(rise / 2 + (2 * a * a) / (15 * rise));
  // The sign makes arc_offset curve the upper hand the other way.
  if (hand->position == POS_TOP) hand->arc_height = -hand->arc_height;

  int x = left;
  for (int p = 3; p >= 0; --p) {
    hand->faceup_slots[display_suit(env, p)] = suit_slot{x, 0, 0, -1, false};
    x += width[p];
  }
  const int c = hand->width / 2;
  // Groups 2 and 3 end at their x and grow to the left, groups 1 and 0 begin there and grow to the
  // right. With width 400, gap 10 and step 16 the inner edges are 187 and 197, one gap apart.
  const int end2 = c - gap / 2 - step / 2, start1 = c + gap / 2 - step / 2;
  hand->facedown_slots[2] = suit_slot{end2, 0, 0, -1, true};
  hand->facedown_slots[3] = suit_slot{end2 - gap - fw[2], 0, 0, -1, true};
  hand->facedown_slots[1] = suit_slot{start1, 0, 0, -1, false};
  hand->facedown_slots[0] = suit_slot{start1 + gap + fw[1], 0, 0, -1, false};
}

void ew_arrange_suits(const hand_env& env, hand_state* hand) {
  // Gives each suit a row. A suit too long for its row shows six cards there and the rest in
  // overflow_slot.
  const int step = env.layout.ew_card_step, row_step = env.layout.ew_suit_gap;
  // Suits from the top row down.
  int rows[4];
  for (int r = 0; r < 4; ++r) {
    rows[r] = display_suit(env, 3 - r);
    // The left hand mirrors the right one: its groups are numbered from the bottom row up.
    const int group = hand->position == POS_RIGHT ? r : 3 - r;
    hand->facedown_slots[group] = suit_slot{step, r * row_step, 0, -1, false};
  }
  // Thirteen cards can hold only one suit of seven or more, so one overflow slot is enough.
  hand->wrap_suit = first_suit_down([&](int s) { return hand->count_suit(s) >= 7; });
  int wrap_row = -1, void_suit = NO_SUIT;
  if (hand->wrap_suit != NO_SUIT) {
    void_suit = first_suit_down([&](int s) { return hand->count_suit(s) == 0; });
    for (int r = 0; r < 4; ++r)
      if (rows[r] == hand->wrap_suit) wrap_row = r;
    if (void_suit != NO_SUIT) {
      // The void's row moves to just below the wrapped suit's row.
      int order[4], k = 0;
      // Rows 3, 2, 1, 0 with suit 2 wrapped and suit 0 void become 3, 2, 0, 1. A void above the
      // wrapped suit moves down in the same way.
      for (int r = 0; r < 4; ++r) {
        if (rows[r] == void_suit) continue;
        order[k++] = rows[r];
        if (rows[r] == hand->wrap_suit) order[k++] = void_suit;
      }
      std::copy(order, order + 4, rows);
    }
  }
  for (int r = 0; r < 4; ++r) hand->faceup_slots[rows[r]] = suit_slot{0, r * row_step, 0, -1, false};
  // overflow_slot keeps its old content here; ew_overflow_region looks at wrap_suit before reading
  // it.
  if (hand->wrap_suit == NO_SUIT) return;

  hand->faceup_slots[hand->wrap_suit].last = 5;
  if (void_suit == NO_SUIT) {
    // The row below shares its place with the overflow; under the bottom row there is none, so the
    // row above is used.
    const int neighbour = wrap_row == 3 ? 2 : wrap_row + 1;
    hand->overflow_slot = hand->faceup_slots[rows[neighbour]];
    // This puts the last overflow card at 5 steps, level with the sixth card of the own row: 8
    // cards with step 16 start at 64 and the second one lies at 80.
    hand->overflow_slot.x = (12 - hand->count_suit(hand->wrap_suit)) * step;
  } else {
    hand->overflow_slot = hand->faceup_slots[void_suit];
  }
  hand->overflow_slot.last = -1;
  // The own row ends with index 5, so the overflow goes on with index 6.
  hand->overflow_slot.first = 6;
}

// ---- regions of the suits ----------------------------------------------------

namespace {

// index is a suit when the hand is face up and a group of the hidden shape when it is face down.
const suit_slot& slot_of(const hand_state& hand, int index, bool face_down) {
  return face_down ? hand.facedown_slots[index] : hand.faceup_slots[index];
}

int cards_in(const hand_state& hand, int index, bool face_down) {
  return face_down ? hidden_group_size(is_side(hand.position), hand.count_cards(), index) : hand.count_suit(index);
}

}  // namespace

hand_rect ns_suit_band(const hand_state& hand, int index, bool face_down) {
  // The band reaches from the slot to the nearest neighbouring slot in the direction in which the
  // cards run, or to the window's edge. It covers the whole height and does not depend on the
  // number of cards.
  const suit_slot& slot = slot_of(hand, index, face_down);
  hand_rect r{0, 0, 0, std::max(hand.height, 0)};
  if (!slot.right_aligned) {
    r.left = slot.x;
    r.right = hand.width;
    for (int k = 0; k < 4; ++k) {
      const int x = slot_of(hand, k, face_down).x;
      if (k != index && x > slot.x) r.right = std::min(r.right, x);
    }
  } else {
    r.right = slot.x;
    r.left = 0;
    for (int k = 0; k < 4; ++k) {
      const int x = slot_of(hand, k, face_down).x;
      if (k != index && x < slot.x) r.left = std::max(r.left, x);
    }
  }
  return r;
}

rect_region ns_suit_region(const hand_env& env, const hand_state& hand, int index, int from, bool face_down) {
  rect_region region;
  const int n = cards_in(hand, index, face_down);
  // A from of -1 means the whole suit. An empty suit, or a start behind the last card, gives an
  // empty region.
  if (from >= n || n <= 0) return region;
  const int step = env.layout.ns_card_step;
  hand_rect band = ns_suit_band(hand, index, face_down);
  if (from != -1) band.left += step * from;
  if (!env.layout.arc_hands) {
    region.add(band);
    return region;
  }
  int x = band.left;
  // On an arc each card has its own height, so the region is put together from one rectangle per
  // card.
  for (int i = std::max(from, 0); i < n; ++i, x += step) {
    const int y = arc_offset(env, hand, x);
    region.add(hand_rect{x, y, x + env.cards.width, y + env.cards.height});
    if (x + env.cards.width >= band.right) break;
  }
  return region;
}

bool ew_overflow_region(const hand_env& env, const hand_state& hand, bool whole, rect_region* region) {
  // When the result is false, region is left as it was.
  if (hand.wrap_suit == NO_SUIT) return false;
  const int n = hand.count_suit(hand.wrap_suit), step = env.layout.ew_card_step, pw = env.cards.width;
  if (n <= 6 && !whole) return false;
  int w = (n - 7) * step + pw;
  // whole leaves room for one card more, as the hand was before a card left: 9 cards with step 16
  // and width 70 take 102, and with whole 118.
  if (whole) w = w != 0 ? pw + (n - 6) * step : pw;
  const suit_slot& ov = hand.overflow_slot;
  *region = rect_region(hand_rect{ov.x, ov.y, ov.x + w, ov.y + env.cards.height});
  const suit_slot& own = hand.faceup_slots[hand.wrap_suit];
  // Lower rows lie over higher ones, so the suit's own row hides part of an overflow placed above
  // it.
  if (ov.y < own.y) region->subtract(hand_rect{own.x, own.y, own.x + hand.width, own.y + env.cards.height});
  return true;
}

rect_region ew_suit_region(const hand_env& env, const hand_state& hand, int index, int from, bool whole,
                           bool face_down) {
  const int step = env.layout.ew_card_step, row_step = env.layout.ew_suit_gap, pw = env.cards.width,
            ph = env.cards.height;
  const suit_slot& slot = slot_of(hand, index, face_down);
  // A step of zero must not be divided by; all slots then count as row 0.
  const int row = row_step > 0 ? slot.y / row_step : 0;
  int w = run_width(cards_in(hand, index, face_down), step, pw);
  if (whole) w = w != 0 ? w + step : pw;
  // With from -1 the strip has the full hand width and w is not used; otherwise it starts at that
  // card and is w wide.
  int x0 = slot.x, right = x0 + hand.width;
  if (from != -1) x0 += step * from, right = x0 + w;
  rect_region region(hand_rect{x0, slot.y, right, slot.y + ph});
  // The rows below overlap this one: what they cover is theirs.
  for (int below = row + 1; below <= std::min(row + 2, 3); ++below) {
    for (int k = 0; k < 4; ++k) {
      const suit_slot& other = slot_of(hand, k, face_down);
      if (k == index || other.y != below * row_step) continue;
      // A lower row hides only as much as its cards cover; to the right of them this suit stays
      // visible and can be hit.
      const int ow = run_width(cards_in(hand, k, face_down), step, pw);
      region.subtract(hand_rect{other.x, other.y, other.x + ow, other.y + ph});
    }
  }
  rect_region overflow;
  // Joined after the cuts, so the rows below take nothing away from the overflow.
  if (index == hand.wrap_suit && ew_overflow_region(env, hand, whole, &overflow)) region.add(overflow);
  return region;
}

// ---- hit tests and card positions ---------------------------------------------

int ns_hit_test(const hand_env& env, const hand_state& hand, int x, int y) {
  const int step = std::max(env.layout.ns_card_step, 1);
  for (int s = 3; s >= 0; --s) {
    if (!ns_suit_region(env, hand, s, -1, false).contains(x, y)) continue;
    // With the slot at 40 and step 15 a click at 92 gives 52 / 15 = 3, the fourth card. The last
    // card shows its full width, so larger results are held to it.
    const int i = std::clamp((x - hand.faceup_slots[s].x) / step, 0, hand.count_suit(s) - 1);
    return hand.suits[s][i].card_code;
  }
  return NO_CARD;
}

int ew_hit_test(const hand_env& env, const hand_state& hand, int x, int y) {
  const int step = std::max(env.layout.ew_card_step, 1);
  int order[4], k = 0;
  // The wrapped suit is tried last, so where its overflow shares a row with another suit, that
  // suit's cards are found first.
  for (int s = 3; s >= 0; --s)
    if (s != hand.wrap_suit) order[k++] = s;
  if (hand.wrap_suit != NO_SUIT) order[k++] = hand.wrap_suit;
  for (int s : order) {
    if (!ew_suit_region(env, hand, s, 0, false, false).contains(x, y)) continue;
    const int n = hand.count_suit(s);
    // Face-up rows begin at x 0, so no slot offset is needed; a row shows at most the indexes 0 to
    // 5.
    int i = std::clamp(x / step, 0, 5);
    rect_region overflow;
    // Inside the overflow the count goes on from 6: with the slot at 64 and step 16 a click at 85
    // gives 21 / 16 + 6 = 7.
    if (s == hand.wrap_suit && n >= 7 && ew_overflow_region(env, hand, false, &overflow) && overflow.contains(x, y))
      i = std::max((x - hand.overflow_slot.x) / step, 0) + 6;
    return hand.suits[s][std::min(i, n - 1)].card_code;
  }
  return NO_CARD;
}

namespace {

// The group that a hand of n cards loses its next card from.
int leaving_group(bool side_hand, int n) {
  // Compares two neighbouring rows of the table: 8 cards against 7 in the upper or lower hand
  // differ in group 3. An empty hand gives -1.
  for (int g = 3; g >= 0; --g)
    if (hidden_group_size(side_hand, n, g) != hidden_group_size(side_hand, n - 1, g)) return g;
  return -1;
}

}  // namespace

bool ns_card_pos(const hand_env& env, const hand_state& hand, int card, int* x, int* y) {
  *x = *y = 0;
  if (card == NO_CARD) return false;
  const int step = env.layout.ns_card_step;
  // Face down, the card itself does not matter: the result is the outer end of the group that
  // loses the next card, so the picture disappears where the card seems to come from.
  if (hand.face_down) {
    const int n = hand.count_cards();
    if (n == 0) return false;
    const int k = leaving_group(false, n);
    if (k < 0) return false;
    // At least 1, because this group is the one that shrinks. In a right-aligned group the outer
    // card is the leftmost: x 187, 3 cards, step 16 and width 70 give 85.
    const int c = hidden_shape_ns[n][k];
    const suit_slot& slot = hand.facedown_slots[k];
    *x = slot.right_aligned ? slot.x - ((c - 1) * step + env.cards.width) : slot.x + (c - 1) * step;
    *y = arc_offset(env, hand, *x);
    return true;
  }
  const int s = hand.suit_of(card);
  if (s < 0) return false;
  int px = hand.faceup_slots[s].x;
  for (int i = hand.faceup_slots[s].first; i < hand.count_suit(s); ++i, px += step) {
    if (hand.suits[s][i].card_code != card) continue;
    *x = px;
    *y = env.layout.arc_hands ? arc_offset(env, hand, px) : hand.faceup_slots[s].y;
    return true;
  }
  return false;
}

bool ew_card_pos(const hand_env& env, const hand_state& hand, int card, int* x, int* y) {
  *x = *y = 0;
  if (card == NO_CARD) return false;
  const int step = env.layout.ew_card_step;
  if (hand.face_down) {
    const int n = hand.count_cards();
    if (n == 0) return false;
    // The same rule as for the upper and lower hands, but the groups run to the right only, so the
    // card is at the right end of its row.
    const int k = leaving_group(true, n);
    if (k < 0) return false;
    *x = hand.facedown_slots[k].x + (hidden_shape_ew[n][k] - 1) * step;
    *y = hand.facedown_slots[k].y;
    return true;
  }
  const int s = hand.suit_of(card);
  if (s < 0) return false;
  const suit_slot& slot = hand.faceup_slots[s];
  int px = slot.x;
  for (int i = slot.first; i < hand.count_suit(s); ++i, px += step) {
    if (hand.suits[s][i].card_code != card) continue;
    rect_region overflow;
    // Indexes 0 to 5 lie in the suit's own row; a later card belongs to the overflow.
    if (i >= 6 && ew_overflow_region(env, hand, false, &overflow)) {
      const hand_rect b = overflow.bounds();
      *x = b.left, *y = b.top;
    } else {
      *x = px, *y = slot.y;
    }
    return true;
  }
  return false;
}

// ---- redraw decisions and clicks -------------------------------------------------

suit_change compare_suit(const suit_cards& held, const suit_cards& incoming) {
  // first is the index from which the suit has to be drawn again. 12 remains when all 13 places
  // are filled and no card differs.
  suit_change change{12, -1};
  bool mark_seen = false;
  for (int i = 0; i < 13; ++i) {
    if (held[i].card_code == NO_CARD) {
      // Where the held cards end, drawing starts at the last of them, because a new neighbour
      // would cover part of it. Four unchanged cards thus give 3.
      change.first = i == 0 ? 0 : i - 1;
      return change;
    }
    if (held[i].card_code != incoming[i].card_code) {
      change.first = i;
      return change;
    }
    if (held[i].mark != incoming[i].mark) {
      // One changed mark can be drawn alone; with a second one -1 is returned, which the region
      // functions take as the whole suit.
      if (mark_seen) return suit_change{-1, -1};
      mark_seen = true;
      change.lone_mark = i;
    }
  }
  return change;
}

int changed_hidden_group(bool side_hand, int old_count, int new_count) {
  // Meant for counts that differ by one. The smaller one plus the moving card gives the same group
  // whether a card leaves or comes back.
  const int n = std::min(old_count, new_count);
  if (n < 0 || n > 12) return -1;
  return leaving_group(side_hand, n + 1);
}

click_action classify_card_click(const click_input& in) {
  // In state 8 clicks count only while review_clicks is set.
  const bool review = in.gstat == 8 && in.review_clicks;
  if (in.gstat != 5 && in.gstat != 6 && !review) return click_action::ignore;
  // Clicks are ignored until 3000 units after pquiz_start; a zero in either time switches this
  // off. If now lies before the start, the unsigned difference becomes huge and the click counts.
  if (in.pquiz_start != 0 && in.now != 0 && static_cast<uint64_t>(in.now - in.pquiz_start) < 3000u) return click_action::ignore;
  // In a review any seat may be clicked, so the turn is not checked; the test of seat_kind still
  // applies.
  if (!review && in.current_player != in.hand_seat) return click_action::hand_click;
  if (in.seat_kind == 2) return click_action::hand_click;
  return click_action::choose_card;
}

// Positive when the pointer has moved toward the table: for the lower hand a press at 500 and a
// pointer at 470 give 30. Positions not listed are treated as the left hand.
int drag_toward_table(int position, int press_x, int press_y, int x, int y) {
  switch (position) {
    case POS_TOP: return y - press_y;
    case POS_RIGHT: return press_x - x;
    case POS_BOTTOM: return press_y - y;
    default: return x - press_x;
  }
}
