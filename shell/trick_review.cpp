// The trick review: see trick_review.h.
#include "shell/trick_review.h"

#include "core/auction.h"
#include "core/bridge.h"
#include "core/monitor.h"
#include "core/timing.h"
#include "core/tricks.h"
#include "core/types.h"
#include "lessons/lesson_shell.h"

namespace {

// Tricks are numbered from 0, so the thirteen of a deal run 0 to 12.
constexpr int LAST_TRICK = 12;
constexpr int CARD_PAUSE_MS = 300;
constexpr int ALL = 255;

// A null record counts as not begun, so a get_trick result can be passed in untested.
bool begun(const trick_record* t) { return t && is_seat(t->leader); }

}  // namespace

// Trick n is drawn from its record: the leader gets the turn marker, the four cards follow in
// playing order, and the result box then counts n + 1 tricks. Below 0 the marker goes to the seat
// after the declarer, who leads first.
void show_review_trick(review_port& port, int n, bool animate) {
  if (n < 0) {
    port.table_refresh_after_trick();
    port.count_tricks(0);
    const int declarer = get_declarer();
    port.table_set_turn_marker(is_seat(declarer) ? next_seat(declarer) : NO_SEAT);
    return;
  }
  if (n > LAST_TRICK) return;
  if (n == 0) port.table_refresh();
  port.review_table().ClearTrick();
  const trick_record* t = get_trick(n);
  if (!begun(t)) {
    // A deal ended by a claim: the marker stays with the last winner.
    const trick_record* before = n > 0 ? get_trick(n - 1) : nullptr;
    if (n > 0) port.table_set_turn_marker(begun(before) && is_seat(before->winner) ? before->winner : NO_SEAT);
    return;
  }
  port.table_set_turn_marker(t->leader);
  for (int k = 0; k < 4; ++k) {
    // The mask wraps the seats round the table: leader 2 gives 2, 3, 0, 1.
    const int seat = (t->leader + k) & 3;
    const int card = t->card[seat];
    if (animate) wait_ms(CARD_PAUSE_MS);
    port.table_set_played_card(seat, card, seat == t->winner);
    if (animate && is_card(card)) show_suit(n + 1, seat, card_suit(card), true);
  }
  port.count_tricks(n + 1);
}

void refresh_review_suits(int n) {
  const trick_record* shown = n >= 0 ? get_trick(n) : nullptr;
  const trick_record* next = n < LAST_TRICK ? get_trick(n + 1) : nullptr;
  if (!begun(shown)) shown = nullptr;
  if (!begun(next)) next = nullptr;
  for (int k = 0; k < 4; ++k) {
    // Before the first trick (n = -1) there is no leader to follow, so the seats go 0 to 3 and
    // only trick 0 decides the suits.
    const int seat = shown ? (shown->leader + k) & 3 : k;
    for (int suit = SPADES; suit >= CLUBS; --suit) {
      const auto touches = [&](const trick_record* t) { return t && is_card(t->card[seat]) && card_suit(t->card[seat]) == suit; };
      if (touches(shown) || touches(next)) show_suit(n + 1, seat, suit, true);
    }
  }
}

void review_step_back(review_port& port) {
  play_table_api& table = port.review_table();
  const int n = table.review_trick;
  if (n < 0) return;
  table.review_trick = n - 1;
  if (n == 0) table.ClearTrick();
  show_review_trick(port, n - 1, false);
  // Going back from trick 5 shows trick 4, after which 5 tricks are played, hence n and not n - 1.
  show_all_hands(n, true);
}

void review_finish(review_port& port) {
  play_table_api& table = port.review_table();
  table.review_mode = 0;
  // This test needs the old position, so it comes before the reset to -1.
  if (table.review_trick < 0) port.table_refresh();
  table.review_trick = -1;
  show_all_hands(ALL, true);
  table.ClearTrick();
  port.table_end_review_redraw();
  port.count_tricks(ALL);
  port.update_score();
  port.make_control_line("RVE", 0);
}

void end_review_command() {
  const play_table_api* table = get_table();
  // Read before review_end, because finishing a review sets review_mode back to 0.
  const int mode = table ? table->review_mode : 0;
  review_end();
  if (mode != 2) return;
  monitor_print(CH_BID_PLAY, "# CMReviewEnd: \n");
  run_next_lesson_step();
}
