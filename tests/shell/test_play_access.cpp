// The play window's access functions and services, with no play window and
// with a recording fake of the window and its children.
#include <string>

#include <gtest/gtest.h>

#include "core/auction.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/tricks.h"
#include "core/types.h"
#include "shell/play_access.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// Calls the play window's access functions first with the global play_window null, then with a
// fake that plays the window, its table, boxes, control line and four hands at once. Constructing
// the fake installs it in play_window and destroying it clears the pointer, so a test that needs a
// window keeps one as a local. Calls are recorded in one log string, compared exactly, which fixes
// their order as well as their presence. What the functions store on the window is read from the
// fake's fields.
struct fake_play_window : play_window_api, play_table_api, play_boxes_api, play_control_line_api {
  struct hand : play_hand_api {
    std::string* log;
    int seat;
    void ArrangeSuits(bool repaint) override { *log += "arrange" + std::to_string(seat) + (repaint ? "+" : "-") + " "; }
    void SetCardSelected(int card, int mark) override {
      *log += "select" + std::to_string(seat) + ":" + std::to_string(card) + "=" + std::to_string(mark) + " ";
    }
  };
  std::string log;
  hand hands[4];

  fake_play_window() {
    // The hands write into the window's own log, so their calls appear in sequence with the
    // others. The pointers refer to this object: a copied fake would go on logging into the first
    // one.
    for (int s = 0; s < 4; ++s) hands[s].log = &log, hands[s].seat = s;
    play_window = this;
  }
  ~fake_play_window() override { play_window = nullptr; }
  void note(const std::string& s) { log += s + " "; }

  void* window_handle() override { return this; }
  play_table_api* table() override { return this; }
  play_boxes_api* boxes() override { return this; }
  play_control_line_api* control_line() override { return this; }
  play_hand_api* player(int seat) override { return &hands[seat]; }
  int InitPlayerPos() override { return 1; }
  void RelayoutHands(int) override { note("relayout"); }
  void UpdateNSLayout() override { note("ns-layout"); }
  // Returning 0 lets seat 1 tell a call that reached the window from one that only hands its
  // argument back.
  int RedrawSeatTab(int seat) override { note("tab" + std::to_string(seat)); return 0; }
  void RedrawSeatTabs() override { note("tabs"); }
  void CardClick(int, int) override { note("click"); }
  void ReviewBack() override { note("back"); }
  void ShowReviewTrick(int t, bool) override { note("trick" + std::to_string(t)); }
  void ShowReviewHands(int t) override { note("hands" + std::to_string(t)); }
  void EndReview() override { note("end"); }
  void Invalidate(bool) override { note("invalidate"); }
  void AnimateCardMove(screen_point from, screen_point to, int card) override {
    note("move" + std::to_string(card) + "@" + std::to_string(from.x) + ">" + std::to_string(to.x));
  }
  void ClearCentreText() override { note("centre-clear"); }
  void UpdateCentreText() override { note("centre"); }
  void ClearTrick() override { note("clear-trick"); }
  // The x carries the seat, so a move ending at 102 went to seat 2.
  screen_point GetPlayedCardScreenPos(int seat) override { return {100 + seat, 0}; }
  void UpdateContents(int kind) override { note("box" + std::to_string(kind)); }
  void ResultClear() override { note("result-clear"); }
  void CountTricks(int) override { note("count"); }
  void ShowTrickCount(int, int, int) override { note("trick-count"); }
  void UpdateScore() override { note("score"); }
  void SetDifficulty(int, int) override { note("levels"); }
  void SetNote(const char* text) override { note(std::string("note:") + text); }
  void MakeControlLine(const char* caller) override { note(std::string("line:") + caller); }
};

class PlayAccess : public EngineTest {};

TEST_F(PlayAccess, WithoutAPlayWindowEverythingIsANoOp) {
  ASSERT_EQ(play_window, nullptr);
  EXPECT_EQ(get_play_window_api(), nullptr);
  EXPECT_EQ(get_play_window_handle(), nullptr);
  EXPECT_EQ(get_table(), nullptr);
  EXPECT_EQ(get_control_line(), nullptr);
  EXPECT_EQ(get_player_window(0), nullptr);
  EXPECT_EQ(init_player_positions(), 0);
  EXPECT_EQ(redraw_seat_tab(7), 7);
  EXPECT_EQ(redraw_seat_tab(2), 2);
  EXPECT_EQ(set_dealer_box_text(nullptr), nullptr);
  EXPECT_EQ(update_result_box(13), nullptr);
  // These calls have no result to compare; the test holds if they return without using the null
  // pointer.
  invalidate_play_window(true);
  clear_play_window_info();
  animate_played_card(0, 5);
  show_solution_card(0, 5);
  clear_trick_and_continue();
  review_start(1);
  review_next();
  review_end();
}

// Seats outside 0 to 3 must be turned away before player() indexes the array. Seat 5 comes back as
// 5 with no log entry, seat 1 gives the fake's 0 and tab1.
TEST_F(PlayAccess, TheFakeWindowIsReachedThroughTheServices) {
  fake_play_window w;
  EXPECT_EQ(get_player_window(4), nullptr);
  EXPECT_EQ(get_player_window(-1), nullptr);
  EXPECT_EQ(get_player_window(3), &w.hands[3]);
  EXPECT_EQ(init_player_positions(), 1);
  EXPECT_EQ(redraw_seat_tab(5), 5);
  EXPECT_EQ(redraw_seat_tab(1), 0);
  // The null must reach SetNote as a real string, since adding a null pointer to a std::string is
  // undefined.
  set_dealer_box_text(nullptr);
  EXPECT_EQ(w.log, "tab1 note: ");
}

// The first call clears contract_shown, so the second log lacks box2 and is otherwise the same.
// The minus signs mean that the hands are arranged without a repaint.
TEST_F(PlayAccess, ClearingTheInfoRedrawsTheContractBoxOnlyWhenShown) {
  fake_play_window w;
  w.contract_shown = true;
  clear_play_window_info();
  EXPECT_EQ(w.log, "result-clear centre-clear box2 arrange0- arrange1- arrange2- arrange3- ");
  EXPECT_FALSE(w.contract_shown);
  w.log.clear();
  clear_play_window_info();
  EXPECT_EQ(w.log, "result-clear centre-clear arrange0- arrange1- arrange2- arrange3- ");
}

TEST_F(PlayAccess, TheCentreTextFollowsTheScoreOnlyAtTheEndOfADeal) {
  fake_play_window w;
  set_gstat(6);
  redraw_info_boxes();
  EXPECT_EQ(w.log, "box0 box1 tabs score ");
  w.log.clear();
  set_gstat(7);
  update_result_text();
  EXPECT_EQ(w.log, "score centre ");
}

// The request is dropped even with PREF_MOVED_CARDS off, so it can't start a late animation once
// the preference is turned on.
TEST_F(PlayAccess, AnAnimationRequestIsUsedOnceAndOnlyWithMovedCards) {
  fake_play_window w;
  set_preference_flags(get_preference_flags() & ~PREF_MOVED_CARDS);
  w.animation_request = true;
  w.animation_start = {40, 50};
  animate_played_card(2, 7);
  EXPECT_EQ(w.log, "");
  EXPECT_FALSE(w.animation_request);

  set_preference_flags(get_preference_flags() | PREF_MOVED_CARDS);
  animate_played_card(2, 7);  // no request: nothing moves
  w.animation_request = true;
  animate_played_card(2, 7);
  // The log was not cleared in between, so this single entry also shows that the second call moved
  // nothing. It runs from the start's x of 40 to 100 + 2.
  EXPECT_EQ(w.log, "move7@40>102 ");
  EXPECT_FALSE(w.animation_request);
}

TEST_F(PlayAccess, ReviewStepsStopAtTheLastTrick) {
  fake_play_window w;
  review_start(2);
  EXPECT_EQ(w.log, "line:RVS back ");
  EXPECT_EQ(w.review_mode, 2);
  EXPECT_TRUE(w.review_at_start);
  w.log.clear();
  review_next();
  EXPECT_EQ(w.log, "trick1 hands1 ");
  EXPECT_FALSE(w.review_at_start);
  // Tricks count from 0, so 12 is the thirteenth and last: the next step must neither draw nor
  // raise the index.
  w.review_trick = 12;
  w.log.clear();
  review_next();
  EXPECT_EQ(w.log, "");
  EXPECT_EQ(w.review_trick, 12);
  review_first();
  EXPECT_EQ(w.review_trick, 0);
  EXPECT_TRUE(w.review_at_start);
}

class SolutionCard : public PlayAccess {
 protected:
  // The hands run clockwise from North, so West, the last, holds J97 of spades and leads against
  // South's 3NT. The tests use sJ as a card West holds and sA as one it does not.
  void SetUp() override {
    PlayAccess::SetUp();
    give_deal("N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43");
    set_declarer(SOUTH);
    set_contract_strain(NOTRUMP);
    set_contract_level(3);
    set_trick_leader(WEST);
    set_gstat(6);
    set_gmode(0);
  }
};

TEST_F(SolutionCard, AHeldCardIsMarkedAndTheTypedEntryReset) {
  fake_play_window w;
  w.typed_suit = 2;
  show_solution_card(WEST, card_of("sJ"));
  EXPECT_EQ(w.solution_seat, WEST);
  EXPECT_EQ(w.solution_card, card_of("sJ"));
  EXPECT_EQ(w.typed_suit, NO_MARK);
  EXPECT_EQ(w.typed_rank_state, 15);
  // No card is passed: the seat and card to unmark come from the earlier call, hence the =1 and =0
  // entries for the same card.
  clear_solution_card();
  EXPECT_EQ(w.solution_seat, NO_MARK);
  EXPECT_EQ(w.log, "select3:" + std::to_string(card_of("sJ")) + "=1 select3:" + std::to_string(card_of("sJ")) +
                       "=0 ");
}

TEST_F(SolutionCard, ACardNoLongerHeldOnlyForgetsTheMark) {
  fake_play_window w;
  // A stale mark, set by hand so that NO_MARK below shows a reset and not fields that were empty
  // all along.
  w.solution_seat = WEST, w.solution_card = 1;
  ASSERT_TRUE(play("sJ"));
  ASSERT_EQ(get_card_status(card_of("sJ")), 'P');
  set_gstat(6);
  show_solution_card(WEST, card_of("sJ"));
  EXPECT_EQ(w.solution_seat, NO_MARK);
  EXPECT_EQ(w.solution_card, NO_MARK);
  show_solution_card(WEST, card_of("sA"));  // North's card
  EXPECT_EQ(w.solution_seat, NO_MARK);
  // Forgetting the mark changes the two fields only; no hand is asked to unselect a card.
  EXPECT_EQ(w.log, "");
  // In a tournament any card is taken.
  set_gmode(1);
  show_solution_card(WEST, card_of("sA"));
  EXPECT_EQ(w.solution_seat, WEST);
}

TEST_F(SolutionCard, ClearingATrickGoesBackToThePlay) {
  fake_play_window w;
  set_seat_kinds(SK_HUMAN, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  set_gstat(7);
  sink.clear();
  clear_trick_and_continue();
  EXPECT_EQ(get_gstat(), 6);
  EXPECT_EQ(w.log, "clear-trick ");
  ASSERT_EQ(get_current_player(), WEST);
  EXPECT_EQ(sink.count("turn_marker"), 0);  // West plays by itself
  // With West human the same call announces the turn. The count of 0 above means that the 1 below
  // belongs to this second call.
  set_seat_kinds(SK_HUMAN, SK_COMPUTER, SK_HUMAN, SK_HUMAN);
  clear_trick_and_continue();
  EXPECT_EQ(sink.count("turn_marker 3"), 1);  // the marker shows West's turn
}

}  // namespace
