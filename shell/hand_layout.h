// The geometry and update rules of the hand windows: where the suits and
// face-down groups of a hand stand, which card a point hits, which part of a
// hand a change redraws, and whether a click counts. Pure functions over the
// given metrics and cards, so the windows only draw what these answer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/config.h"
#include "core/types.h"
#include "graphics/card_metrics.h"
#include "shell/screen_metrics.h"

inline constexpr int NO_SUIT = 255;

// Screen places of a hand around the table.
enum table_position { POS_TOP = 0, POS_RIGHT = 1, POS_BOTTOM = 2, POS_LEFT = 3 };


struct hand_entry {
  uint16_t card_code = NO_CARD;
  uint16_t mark = 0;  // 0 plain, 1 won, 2 selected
};
inline constexpr uint16_t MARK_SELECTED = 2;

using suit_cards = std::array<hand_entry, 13>;

struct suit_slot {
  int x = 0, y = 0;
  int first = 0;
  int last = -1;  // -1: to the end of the suit
  bool right_aligned = false;
};

struct hand_rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const hand_rect&) const = default;
};

// A set of pixels kept as disjoint rectangles: enough for the suits' hit
// tests and invalidation, drawn through GDI regions only at the window.
class rect_region {
 public:
  rect_region() = default;
  explicit rect_region(const hand_rect& r) { add(r); }
  void add(const hand_rect& r);
  void subtract(const hand_rect& r);
  void add(const rect_region& other);
  void subtract(const rect_region& other);
  bool contains(int x, int y) const;
  bool empty() const { return rects_.empty(); }
  hand_rect bounds() const;
  const std::vector<hand_rect>& rects() const { return rects_; }

 private:
  std::vector<hand_rect> rects_;
};

// Sizes of the four face-down groups of a hand of n cards (n 0-13).
int hidden_group_size(bool side_hand, int n, int group);

inline bool is_side(int position) { return position == POS_RIGHT || position == POS_LEFT; }

// Everything the geometry reads besides the hand itself.
struct hand_env {
  layout_metrics layout{};
  card_metrics cards{};
  screen_metrics screen{};
  uint32_t preference_flags = 0;
  int contract_strain = 4;  // 0-3 a suit, 4 notrump
};

// The suit shown at display position p (3 leftmost or topmost … 0).
int display_suit(const hand_env& env, int p);

// The geometry part of one hand window.
struct hand_state {
  int position = POS_TOP;
  std::array<suit_cards, 4> suits{};
  std::array<suit_slot, 4> faceup_slots{};
  std::array<suit_slot, 4> facedown_slots{};
  int wrap_suit = NO_SUIT;
  suit_slot overflow_slot{};
  int width = 0, height = 0;  // of client_rect
  int arc_centre = 0, arc_height = 0;
  bool face_down = false;

  int count_suit(int suit) const;
  int count_cards() const;
  int card_index(int card) const;  // in its suit, -1 when absent
  int suit_of(int card) const;     // -1 when absent
};

// Run width of k cards at the given step.
int run_width(int k, int step, int picture_width);

// The printed page's measures of a hand at a step and card width: the
// widest suit, and the four suits side by side.
int widest_suit_extent(const hand_state& hand, int step, int card_width);
int row_extent(const hand_state& hand, int step, int card_width);

int arc_offset(const hand_env& env, const hand_state& hand, int x);

// The window's rectangle in the play window.
hand_rect ns_hand_rect(const hand_env& env, int position);
hand_rect ew_hand_rect(const hand_env& env, int position);

void ns_arrange_suits(const hand_env& env, hand_state* hand);
void ew_arrange_suits(const hand_env& env, hand_state* hand);

hand_rect ns_suit_band(const hand_state& hand, int index, bool face_down);
rect_region ns_suit_region(const hand_env& env, const hand_state& hand, int index, int from, bool face_down);
rect_region ew_suit_region(const hand_env& env, const hand_state& hand, int index, int from, bool whole, bool face_down);
// False when the wrapped suit has no second row to show.
bool ew_overflow_region(const hand_env& env, const hand_state& hand, bool whole, rect_region* region);

// The card under the point, NO_CARD when none.
int ns_hit_test(const hand_env& env, const hand_state& hand, int x, int y);
int ew_hit_test(const hand_env& env, const hand_state& hand, int x, int y);

// The client position of the card's top-left corner (for a face-down hand,
// of the card that leaves it next); false when the hand cannot show it.
bool ns_card_pos(const hand_env& env, const hand_state& hand, int card, int* x, int* y);
bool ew_card_pos(const hand_env& env, const hand_state& hand, int card, int* x, int* y);

// What a new set of a suit's entries redraws: face up, the suit from
// `first` (-1 whole), plus the card at `lone_mark` when only its mark
// changed before `first`.
struct suit_change {
  int first = 0;
  int lone_mark = -1;
};
suit_change compare_suit(const suit_cards& held, const suit_cards& incoming);

// The face-down group that changes between hands of `old_count` and
// `new_count` cards, -1 when none.
int changed_hidden_group(bool side_hand, int old_count, int new_count);

// Whether a click on the hand is a card choice.
enum class click_action { ignore, hand_click, choose_card };
struct click_input {
  int gstat = 0;
  bool review_clicks = false;
  int64_t pquiz_start = 0, now = 0;  // milliseconds; pquiz_start 0 when no quiz runs
  int current_player = 0;
  int hand_seat = 0;
  int seat_kind = 0;  // 2 Computer
};
click_action classify_card_click(const click_input& in);

// The displacement of a drag toward the table, by the hand's position.
int drag_toward_table(int position, int press_x, int press_y, int x, int y);
inline constexpr int DRAG_REPEAT_PIXELS = 20;
