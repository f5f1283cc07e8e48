// Game state, seats and views.
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/timing.h"
#include "core/tricks.h"
#include "core/types.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// Drives the engine's shared game state through its setters, then checks the getters and the
// screen calls and trace lines recorded in the sink. The state outlives a single call, so the
// steps of a test build on each other. A hand's view follows from the seat kinds, the game state,
// the declarer and the settings of the seat together, and views() reads it for the four seats at
// once. A state change through set_gstat also clears a pending request, so the order of the calls
// matters.
const char* const STATE_DEAL =
    "N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43";

class GameState : public EngineTest {
 protected:
  // The index is the seat: North 0, East 1, South 2, West 3. A value of 0 is an open hand, 1 a
  // hidden one and 2 one shown on request, so {1, 1, 0, 1} means that only South is open.
  std::vector<int> views() {
    std::vector<int> v;
    for (int seat = 0; seat < 4; ++seat) v.push_back(get_hand_view(seat));
    return v;
  }
};

TEST_F(GameState, VulnerabilityRunsThroughTheSixteenBoards) {
  set_vulnerability(0);
  std::vector<int> boards;
  for (int board = 1; board <= 17; ++board) {
    boards.push_back(get_vulnerability());
    next_vulnerability();
  }
  // Each step adds one modulo 4, and each fourth step adds one more. With n = board - 1 the value
  // is (n + n / 4) % 4: board 5 gives (4 + 1) % 4 = 1, board 16 gives (15 + 3) % 4 = 2, and board
  // 17 is back at 0.
  EXPECT_EQ(boards, (std::vector<int>{0, 1, 2, 3, 1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2, 0}));

  // Setting a vulnerability restarts the count.
  set_vulnerability(2);
  std::vector<int> next;
  for (int i = 0; i < 4; ++i) {
    next_vulnerability();
    next.push_back(get_vulnerability());
  }
  // The fourth step is the one that skips, from 1 to 3. Had the count run on from the 17 steps
  // above, the third step would skip instead and the result would be 3, 0, 2, 3.
  EXPECT_EQ(next, (std::vector<int>{3, 0, 1, 3}));

  set_vulnerability(5);
  EXPECT_EQ(get_vulnerability(), 3);
  EXPECT_NE(sink.monitor_text.find("invalid vulnerability 5"), std::string::npos);

  // The Mini form keeps what it has.
  set_gmode(GM_MINI);
  set_vulnerability(1);
  next_vulnerability();
  EXPECT_EQ(get_vulnerability(), 3);
}

TEST_F(GameState, VulnerableSeats) {
  // Rows are the vulnerability, columns the seat: 0 is nobody, 1 North-South, 2 East-West and 3
  // both sides.
  const bool expected[4][4] = {
      {false, false, false, false}, {true, false, true, false}, {false, true, false, true}, {true, true, true, true}};
  for (int v = 0; v < 4; ++v) {
    set_vulnerability(v);
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(is_vulnerable(seat), expected[v][seat]) << v << seat;
  }
}

TEST_F(GameState, TheAuctionAndThePlayBeginWithAMessageToEachSeat) {
  // The messages are counted in the trace, so the debug channel has to be on before the first
  // state change.
  set_monitor_entry(CH_DEBUG, 1, true, false, false);
  set_gstat(GS_BIDDING);
  for (int seat = 0; seat < 4; ++seat)
    EXPECT_EQ(sink.monitor_count(std::string("--> player_msg 20 to ") + seat_letter_en(seat) + "\n"), 1) << seat;
  EXPECT_NE(sink.monitor_text.find("-- set_gstat from 1 to 3\n"), std::string::npos);
  sink.clear();
  set_gstat(GS_AUCTION_OVER);
  EXPECT_EQ(sink.monitor_count("--> player_msg"), 0);
  set_gstat(GS_OPENING_LEAD);
  EXPECT_EQ(sink.monitor_count("--> player_msg 30 to "), 4);
  EXPECT_EQ(sink.monitor_count("--> player_msg 20"), 0);
  EXPECT_EQ(sink.count("control_line IS"), 2);
  EXPECT_EQ(get_gstat(), GS_OPENING_LEAD);
}

TEST_F(GameState, ChangingTheStateResetsTheRequestAndTheDetail) {
  set_demand_open_seat(EAST);
  set_gstat_detail(9);
  set_temp_screen_view(WEST, HV_VISIBLE);
  set_gstat(GS_PLAY);
  EXPECT_EQ(get_demand_open_seat(), NO_SEAT);
  EXPECT_EQ(get_gstat_detail(), 0);
}

TEST_F(GameState, AutomaticViewsFollowTheSeatKinds) {
  set_gstat(GS_DEALT);
  int delay = -1;
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  EXPECT_EQ(views(), (std::vector<int>{1, 1, 0, 1}));
  get_delay(&delay);
  EXPECT_EQ(delay, 85);

  set_seat_kinds(SK_HUMAN, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  // A single Human seat has its hand open. With two, each Human hand waits for a request, while
  // the Computer hands stay hidden.
  EXPECT_EQ(views(), (std::vector<int>{2, 1, 2, 1}));
  set_demand_open_seat(NORTH);
  EXPECT_EQ(views(), (std::vector<int>{0, 1, 2, 1}));

  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER);
  EXPECT_EQ(views(), (std::vector<int>{0, 0, 0, 0}));
  get_delay(&delay);
  EXPECT_EQ(delay, 0);
  EXPECT_TRUE(all_seats_not_human());

  set_seat_kinds(SK_COMPUTER, SK_EXTERN, SK_COMPUTER, SK_COMPUTER);  // one Extern seat, no Human
  EXPECT_EQ(views(), (std::vector<int>{0, 0, 0, 0}));
  set_seat_kinds(SK_COMPUTER, SK_EXTERN, SK_HUMAN, SK_EXTERN);
  EXPECT_EQ(views(), (std::vector<int>{1, 1, 0, 1}));
  EXPECT_FALSE(all_seats_not_human());
}

TEST_F(GameState, ViewSettingsOverrideTheAutomaticView) {
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  set_gstat(GS_BIDDING);
  set_seat_view(EAST, HV_VISIBLE);
  set_seat_view(WEST, HV_ON_REQUEST);
  set_seat_view(SOUTH, HV_HIDDEN);
  set_seat_view(NORTH, 7);  // refused
  // North still has its automatic view, 1, as the 7 was not stored. The other three follow their
  // settings, even South, whose Human seat would otherwise be open.
  EXPECT_EQ(views(), (std::vector<int>{1, 0, 1, 2}));
  EXPECT_NE(sink.monitor_text.find("invalid view 7 of player <0>"), std::string::npos);

  // Opening all hands outranks even HV_HIDDEN but leaves the settings stored, so the reset brings
  // back the same four views.
  open_all_hands(false);
  EXPECT_EQ(views(), (std::vector<int>{0, 0, 0, 0}));
  reset_open_all_hands();
  EXPECT_EQ(views(), (std::vector<int>{1, 0, 1, 2}));

  // After the deal every hand is open, unless hidden hands are to stay hidden.
  set_gstat(GS_DEAL_OVER);
  EXPECT_EQ(views(), (std::vector<int>{0, 0, 0, 0}));
  set_keep_hidden_after_play(true);
  // Only the explicit HV_HIDDEN of South survives the end of the deal. North, hidden merely by its
  // automatic view, and West, on request, are open.
  EXPECT_EQ(views(), (std::vector<int>{0, 0, 1, 0}));
  set_gstat(GS_BIDDING);  // clears the switch
  set_gstat(GS_DEAL_OVER);
  EXPECT_EQ(get_hand_view(SOUTH), 0);
  EXPECT_EQ(get_hand_view(7), 1);
}

TEST_F(GameState, TheUsersOpenAllSwitch) {
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  set_gstat(GS_PLAY);
  EXPECT_TRUE(toggle_open_all_hands());
  EXPECT_TRUE(get_open_all_hands());
  EXPECT_EQ(get_hand_view(WEST), 0);
  EXPECT_FALSE(toggle_open_all_hands());
  EXPECT_EQ(get_hand_view(WEST), 1);
  sink.clear();
  open_all_hands(true);  // for this deal only, all hands drawn again
  EXPECT_EQ(sink.count("seat_tab "), 4);
  EXPECT_FALSE(get_open_all_hands());
  reset_open_all_hands();
  EXPECT_EQ(get_hand_view(WEST), 1);
}

TEST_F(GameState, AComputerDummyIsShownOnceTheOpeningLeadIsPlayed) {
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  // The hands are listed in the order North, East, South, West, so South holds Q9842 in diamonds
  // and can lead the d2 below.
  give_deal(STATE_DEAL);
  set_declarer(EAST);  // West is dummy, South leads
  set_contract_strain(SPADES);
  set_contract_level(2);
  set_trick_leader(SOUTH);
  set_gstat(GS_OPENING_LEAD);
  EXPECT_EQ(views(), (std::vector<int>{1, 1, 0, 1}));
  ASSERT_TRUE(play("d2"));
  set_gstat(GS_PLAY);
  EXPECT_EQ(views(), (std::vector<int>{1, 1, 0, 0}));
  set_gstat(GS_LAST_CARD);
  EXPECT_EQ(get_hand_view(WEST), 0);
}

TEST_F(GameState, TheDeclaringSideOfAHumanSeatIsOpenFromTheEndOfTheAuction) {
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  set_declarer(SOUTH);
  set_gstat(GS_BIDDING);
  EXPECT_EQ(get_hand_view(NORTH), 1);
  set_gstat(GS_AUCTION_OVER);
  // No lead is needed here, unlike in the test above, where the declaring side has no Human seat.
  EXPECT_EQ(get_hand_view(NORTH), 0);  // dummy, with a Human partner
  EXPECT_EQ(get_hand_view(EAST), 1);
}

TEST_F(GameState, AHandShownOnRequestOpensForItsSide) {
  set_seat_kinds(SK_HUMAN, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  set_declarer(NORTH);  // South is dummy
  set_gstat(GS_BIDDING);
  EXPECT_EQ(views(), (std::vector<int>{2, 1, 2, 1}));
  set_demand_open_seat(NORTH);  // declarer's request opens dummy as well
  EXPECT_EQ(views(), (std::vector<int>{0, 1, 0, 1}));
  // In the play a Human declarer with a Human partner sees its hand.
  set_gstat(GS_PLAY);
  // The request is gone, since set_gstat clears it, so this view comes from the rule for the play
  // alone.
  EXPECT_EQ(get_hand_view(NORTH), 0);
}

TEST_F(GameState, DeclarerMayTakeDummysView) {
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  set_declarer(NORTH);  // a Computer declarer, a Human dummy
  set_gstat(GS_PLAY);
  set_seat_kind(NORTH, SK_HUMAN, 'T');  // the play's kind swap keeps the views
  EXPECT_EQ(get_hand_view(NORTH), 1);
  set_declarer_uses_dummy_view();
  EXPECT_EQ(get_hand_view(NORTH), 0);
  set_gstat(GS_DEAL_OVER);  // the view asked for after the play forgets it
  EXPECT_EQ(get_hand_view(NORTH), 0);
  set_gstat(GS_PLAY);
  // State and seat kinds are as before, yet the hand is hidden: the setting did not outlive the
  // deal.
  EXPECT_EQ(get_hand_view(NORTH), 1);
}

TEST_F(GameState, ExplainedHandsAreOpenAfterTheAuction) {
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  set_gstat(GS_AUCTION_OVER);
  set_seat_shown_after_auction(WEST, true);
  EXPECT_TRUE(any_seat_shown_after_auction());
  // Two conditions must hold: the seat is marked and the open explanation is on. The mark alone
  // leaves the hand hidden.
  EXPECT_EQ(get_hand_view(WEST), 1);
  set_open_explanation(1, 'U');
  EXPECT_EQ(get_hand_view(WEST), 0);
  // With 'U' only the current value changes, while 'I' below sets the default along with it.
  EXPECT_EQ(get_open_explanation_default(), 0);
  set_open_explanation(2, 'I');
  EXPECT_EQ(get_open_explanation(), 2);
  EXPECT_EQ(get_open_explanation_default(), 2);
}

TEST_F(GameState, ChangingASeatKind) {
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  set_gstat(GS_DEALT);
  set_seat_view(NORTH, HV_VISIBLE);
  set_seat_view(EAST, HV_HIDDEN);
  sink.clear();
  // The user's change makes the view automatic again, unless it is invisible.
  set_seat_kind(NORTH, SK_HUMAN, 'U');
  set_seat_kind(EAST, SK_HUMAN, 'U');
  EXPECT_EQ(get_seat_view(NORTH), HV_AUTO);
  EXPECT_EQ(get_seat_view(EAST), HV_HIDDEN);
  EXPECT_EQ(get_hand_view(NORTH), 2);  // three Human seats
  EXPECT_EQ(sink.count("turn_marker 255 remove"), 2);
  EXPECT_EQ(sink.count("seat_tab 0"), 1);
  // Four suits, drawn once. North goes from open to on request with its own change. East's change
  // adds a third Human seat but leaves North at 2, so North is not drawn again.
  EXPECT_EQ(sink.count("suit_cards 0 "), 4);       // shown again with its new view
  EXPECT_EQ(sink.count("suit_cards 1 "), 0);       // hidden before and after

  // A lesson's change keeps the view settings; the same kind changes nothing.
  sink.clear();
  set_seat_kind(SOUTH, SK_HUMAN, 'P');
  EXPECT_TRUE(sink.calls.empty());
  set_seat_kind(WEST, SK_EXTERN, 'P');
  EXPECT_EQ(get_seat_view(WEST), HV_AUTO);

  EXPECT_EQ(get_seat_kind(4), SK_EXTERN);
  EXPECT_NE(sink.monitor_text.find("invalid player <4>\n"), std::string::npos);
}

TEST_F(GameState, CheatingFlagsByMode) {
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  set_declarer(EAST);
  set_gstat(GS_BIDDING);
  // The flags are listed by seat, North first. East declares, so North and South defend. For
  // CHEAT_COMPUTER_DEFENDERS the kind of the partner decides: North gets 0 because its partner
  // South is Human.
  struct row {
    int mode;
    int flags[4];
  } rows[] = {
      {CHEAT_NONE, {0, 0, 0, 0}},
      {CHEAT_COMPUTER_DEFENDERS, {0, 0, 1, 0}},  // South's partner is a Computer seat
      {CHEAT_DEFENDERS, {1, 0, 1, 0}},
      {CHEAT_DECLARERS, {0, 1, 0, 1}},
      {CHEAT_NORTH_SOUTH, {1, 0, 1, 0}},
      {CHEAT_EAST_WEST, {0, 1, 0, 1}},
      {CHEAT_ALL, {1, 1, 1, 1}},
  };
  for (const row& r : rows) {
    set_cheating(r.mode, 'U');
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(seat_engine_cheats(seat), r.flags[seat]) << r.mode << seat;
  }
  // Returns the old mark and stores the new one, so this call also clears the mark for the check
  // after the temporary change.
  EXPECT_TRUE(set_cheating_changed(false));
  set_cheating(CHEAT_DECLARERS, 'T');  // a temporary change is not logged
  EXPECT_FALSE(set_cheating_changed(false));
  set_cheating(9, 'U');
  EXPECT_EQ(get_cheating(), CHEAT_DECLARERS);
  EXPECT_NE(sink.monitor_text.find("invalid cheating mode 9"), std::string::npos);
}

TEST_F(GameState, NoCheatingFlagsBeforeTheAuction) {
  set_declarer(EAST);
  set_cheating(CHEAT_ALL, 'U');
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(seat_engine_cheats(seat), 0);
  set_gstat(GS_BIDDING);
  compute_cheat_flags();
  EXPECT_EQ(seat_engine_cheats(WEST), 1);
}

TEST_F(GameState, TheDealerCallsFirst) {
  sink.clear();
  set_dealer(WEST);
  EXPECT_EQ(get_dealer(), WEST);
  EXPECT_EQ(get_bidder(), WEST);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"turn_marker 3", "seat_tabs"}));
  next_dealer();
  EXPECT_EQ(get_dealer(), NORTH);
  EXPECT_EQ(get_bidder(), NORTH);
  set_gstat(GS_BIDDING);
  sink.clear();
  set_dealer(EAST);  // no turn marker during the auction
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"seat_tabs"}));
  set_dealer(NO_SEAT);
  EXPECT_EQ(get_dealer(), NO_SEAT);
  // Clearing the dealer leaves the bidder where the last real dealer put it.
  EXPECT_EQ(get_bidder(), EAST);
}

TEST_F(GameState, GameFormAndSwitches) {
  set_gmode(GM_TOURNAMENT);
  set_gmode(GM_TOURNAMENT);
  EXPECT_EQ(sink.count("statusbar"), 1);
  set_analyse_cards(1);
  set_analyse_bids(1);
  EXPECT_EQ(analyse_cards_active(), 0);  // never in the Tournament form
  set_gmode(GM_PLAY);
  // The setting was kept while the Tournament form suppressed it, so it takes effect without being
  // set again.
  EXPECT_EQ(analyse_cards_active(), 1);
  EXPECT_EQ(get_analyse_bids(), 1);

  set_playing_engine(1, 1);
  set_playing_engine(2, 1);
  set_bidding_engine(0, 1);
  // Bidding and playing engines are stored apart, so the bidding choice for 0 does not show here.
  EXPECT_EQ(get_playing_engine(0), 0);
  EXPECT_EQ(get_playing_engine(1), 1);
  EXPECT_STREQ(engine_name(0), "KVP");
  EXPECT_STREQ(engine_name(1), "ZO5");
  EXPECT_STREQ(engine_name(2), "E??");
}

}  // namespace
