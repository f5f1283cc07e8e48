// The trick review of a played deal, through the play window's plain-function
// interface and a fake play window whose review operations are the portable
// ones: the start before the first trick, stepping forward card by card with
// pauses on the test clock, stepping back, a deal ended by a claim, and the
// end of the review.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/auction.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "platform/platform.h"
#include "shell/play_access.h"
#include "shell/trick_review.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// Hands run clockwise from North, each as spades, hearts, diamonds and clubs. The auction is
// scripted in SetUp, so the hands need not suit the bids.
const char* const kDeal = "N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43";

// Stands in for the play window and records what a review asks of it. Constructing it sets the
// global play_window, through which the plain review functions reach it; its window methods then
// run the portable review steps with the same object as their review_port. Those steps end in the
// table, score and control-line calls, which leave their traces in the log and the fields here.
// Only one can be registered at a time, and destroying it clears the global.
struct fake_review_window : play_window_api, play_table_api, play_control_line_api, review_port {
  std::vector<std::string> log;
  // 255 means no card, and in winning no seat.
  int cards[4] = {255, 255, 255, 255};
  int winning = 255;
  // -1 tells a marker or count that was never set from 255, which a review itself passes on.
  int marker = -1;
  int counted = -1;
  std::vector<int> card_order;

  fake_review_window() { play_window = this; }
  ~fake_review_window() override { play_window = nullptr; }
  void note(const std::string& s) { log.push_back(s); }

  // play_window_api
  void* window_handle() override { return this; }
  play_table_api* table() override { return this; }
  // There are no boxes and no hand windows here; the tests see the hands through the engine's sink
  // instead.
  play_boxes_api* boxes() override { return nullptr; }
  play_control_line_api* control_line() override { return this; }
  play_hand_api* player(int) override { return nullptr; }
  int InitPlayerPos() override { return 0; }
  void RelayoutHands(int) override {}
  void UpdateNSLayout() override {}
  int RedrawSeatTab(int seat) override { return seat; }
  void RedrawSeatTabs() override {}
  void CardClick(int, int) override {}
  void ReviewBack() override { review_step_back(*this); }
  void ShowReviewTrick(int trick, bool animate) override { show_review_trick(*this, trick, animate); }
  void ShowReviewHands(int trick) override { refresh_review_suits(trick); }
  void EndReview() override { review_finish(*this); }
  void Invalidate(bool) override {}
  void AnimateCardMove(screen_point, screen_point, int) override {}
  // play_table_api
  void ClearCentreText() override {}
  void UpdateCentreText() override {}
  void ClearTrick() override {
    for (int& c : cards) c = 255;
    winning = 255;
    note("clear");
  }
  screen_point GetPlayedCardScreenPos(int) override { return {0, 0}; }
  // play_control_line_api
  void MakeControlLine(const char* tag) override { note(std::string("line ") + tag); }
  // review_port
  play_table_api& review_table() override { return *this; }
  void table_refresh() override { note("refresh"); }
  void table_refresh_after_trick() override { note("refresh-trick"); }
  void table_set_turn_marker(int seat) override { marker = seat; }
  // A losing card does not reset winning, so only ClearTrick removes the last trick's winner. The
  // order of the calls is kept apart from the cards, because the cards array cannot show who
  // played first.
  void table_set_played_card(int seat, int card, bool win) override {
    cards[seat] = card;
    card_order.push_back(seat);
    if (win) winning = seat;
  }
  void table_end_review_redraw() override { note("end-redraw"); }
  void count_tricks(int n) override { counted = n; }
  void update_score() override { note("score"); }
  // The flag is logged too, so this call reads "line RVE 0" while MakeControlLine logs the tag
  // alone; the log shows which of the two was used.
  void make_control_line(const char* tag, int flag) override {
    note(std::string("line ") + tag + " " + std::to_string(flag));
  }
};

class TrickReview : public EngineTest {
 protected:
  // Runs with the fake window already registered, as w is a member and is built before SetUp. A
  // failed auction stops the test here, since a review would have no play to show.
  void SetUp() override {
    EngineTest::SetUp();
    set_monitor_entry(CH_BID_PLAY, 1, true, false, false);
    set_dealer(NORTH);
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
    driver_deal_hands(kDeal);
    ASSERT_TRUE(driver_bid("1N P P P"));  // North declares, East leads
  }
  // The cards each hand holds in the hands the sink was last shown.
  int shown_cards() const {
    int n = 0;
    for (const std::string& line : sink.with_prefix("suit_cards"))
      for (char c : line) n += c == '/';
    return n;
  }
  fake_review_window w;
};

TEST_F(TrickReview, StartsBeforeTheFirstTrickAndStepsThroughEveryTrick) {
  driver_play_out();
  ASSERT_EQ(get_gstat(), GS_DEAL_OVER);
  sink.clear();
  review_start(1);
  EXPECT_EQ(w.review_mode, 1);
  // -1 stands for the position before trick 0. The marker is already at East, who makes the
  // opening lead, and no trick is counted yet.
  EXPECT_EQ(w.review_trick, -1);
  EXPECT_EQ(w.counted, 0);
  EXPECT_EQ(w.marker, EAST);
  EXPECT_EQ(w.log, (std::vector<std::string>{"line RVS", "clear", "refresh-trick"}));
  EXPECT_EQ(shown_cards(), 52);  // the hands as dealt

  for (int n = 0; n <= 12; ++n) {
    SCOPED_TRACE(n);
    const trick_record* t = get_trick(n);
    // Emptied for each trick, so the order, the shown hands and the pause below belong to this
    // step alone.
    w.card_order.clear();
    sink.clear();
    plat_fake_reset_slept();
    review_next();
    EXPECT_EQ(w.review_trick, n);
    // The 1200 ms is the pause for the whole trick of four cards, read from the test clock, so no
    // real time passes.
    EXPECT_EQ(plat_fake_slept_ms(), 1200u);
    EXPECT_EQ(w.marker, t->leader);
    // Cards appear clockwise from the leader, and & 3 wraps West round to North: leader 2 gives 2,
    // 3, 0, 1.
    EXPECT_EQ(w.card_order, (std::vector<int>{t->leader, (t->leader + 1) & 3, (t->leader + 2) & 3, (t->leader + 3) & 3}));
    for (int s = 0; s < 4; ++s) EXPECT_EQ(w.cards[s], t->card[s]);
    EXPECT_EQ(w.winning, t->winner);
    // Tricks are numbered from 0, so after trick n there are n + 1 to count.
    EXPECT_EQ(w.counted, n + 1);
    EXPECT_GT(sink.count("suit_cards"), 0);
  }
  // Past the last trick nothing moves.
  w.log.clear();
  w.card_order.clear();
  // The review stands at trick 12, the thirteenth and last, and has to stay there without playing
  // a card again.
  review_next();
  EXPECT_EQ(w.review_trick, 12);
  EXPECT_TRUE(w.card_order.empty());
}

TEST_F(TrickReview, BackStopsBeforeTheFirstTrick) {
  driver_play_out();
  review_start(1);
  review_next();
  review_next();
  sink.clear();
  review_back();
  // Two steps forward reached trick 1, so one step back shows trick 0 as finished: one trick
  // counted and 52 - 4 = 48 cards held.
  EXPECT_EQ(w.review_trick, 0);
  EXPECT_EQ(w.counted, 1);
  EXPECT_EQ(shown_cards(), 48);  // held after one trick
  review_back();
  EXPECT_EQ(w.review_trick, -1);
  EXPECT_EQ(w.counted, 0);
  w.log.clear();
  sink.clear();
  review_back();
  EXPECT_EQ(w.review_trick, -1);
  // A step back from the start must do nothing at all, not even redraw the table or the hands.
  EXPECT_TRUE(w.log.empty());
  EXPECT_EQ(sink.count("suit_cards"), 0);

  // Back to the start from the middle.
  review_next();
  review_next();
  review_first();
  EXPECT_EQ(w.review_trick, -1);
  EXPECT_TRUE(w.review_at_start);
}

TEST_F(TrickReview, AClaimedDealShowsTheUnplayedTricksEmpty) {
  // 16 cards make four full tricks, numbers 0 to 3, before the claim ends the play.
  ASSERT_EQ(driver_play_out(16), 16);
  const int winner3 = get_trick(3)->winner;
  driver_claim(5);
  review_start(1);
  for (int i = 0; i < 5; ++i) review_next();
  // Five steps from -1 lead to trick 4, the first one not played. It has no cards, but its leader
  // is known: the winner of trick 3.
  EXPECT_EQ(w.review_trick, 4);
  EXPECT_EQ(w.marker, winner3);
  for (int c : w.cards) EXPECT_EQ(c, 255);
  review_next();
  EXPECT_EQ(w.review_trick, 5);
  // Trick 4 had no winner, so nobody is known to lead trick 5 and the marker shows no seat.
  EXPECT_EQ(w.marker, 255);
}

TEST_F(TrickReview, EndingShowsTheEndOfThePlayAndOnlyALessonReviewGoesOn) {
  driver_play_out();
  review_start(1);
  review_next();
  sink.clear();
  w.log.clear();
  end_review_command();
  EXPECT_EQ(w.review_mode, 0);
  EXPECT_EQ(w.review_trick, -1);
  // 255 lies outside the real counts of 0 to 13.
  EXPECT_EQ(w.counted, 255);
  // Counting empties the target and score; the end of the deal's are back.
  EXPECT_EQ(w.log, (std::vector<std::string>{"clear", "end-redraw", "score", "line RVE 0"}));
  // All four hands are sent again, four suits each: 4 x 4 = 16.
  EXPECT_EQ(sink.count("suit_cards"), 16);
  EXPECT_FALSE(sink.monitor_has("# CMReviewEnd: "));

  // Mode 2 is the lesson review. The line was absent just before, so it can only come from this
  // second ending.
  review_start(2);
  end_review_command();
  EXPECT_TRUE(sink.monitor_has("# CMReviewEnd: "));
}

}  // namespace
