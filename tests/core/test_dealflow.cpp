// Player messages and the deal flow, and whole deals driven headless.
#include <cstring>
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/cards.h"
#include "core/dealflow.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/scoring.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/possible_hands.h"
#include "playengine/engine.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// North A6432.Q962.AT7.9, East KQT5.A5.J65.Q872, South 8.KT8.Q9842.KT65,
// West J97.J743.K3.AJ43: the random deal of the time 30000.
const char* const FLOW_DEAL = "N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43";

class DealFlow : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    set_monitor_entry(CH_DEBUG, 1, true, false, false);
    set_dealer(NORTH);
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  }
  std::vector<int> current_kinds() {
    std::vector<int> v;
    for (int seat = 0; seat < 4; ++seat) v.push_back(get_seat_kind(seat));
    return v;
  }
  // The seats, in order, to which the message went ("NEW").
  std::string receivers(int msg) {
    const std::string key = "--> player_msg " + std::to_string(msg) + " to ";
    std::string seats;
    for (size_t at = sink.monitor_text.find(key); at != std::string::npos;
         at = sink.monitor_text.find(key, at + 1))
      seats += sink.monitor_text[at + key.size()];
    return seats;
  }
  std::vector<int> auction() {
    std::vector<int> calls;
    for (int i = 0; i <= get_last_call_index(); ++i) calls.push_back(get_call(i));
    return calls;
  }
  bool all_in_hand(const std::vector<std::string>& cards) {
    for (const std::string& c : cards)
      if (get_card_status(card_of(c)) != 'H') return false;
    return true;
  }
};

// ---- routing of the player messages ---------------------------------------

TEST_F(DealFlow, MessagesAreRoutedByTheSeatKind) {
  struct route_case {
    int kind;
    int msg;
    const char* text;
    char answer;
    const char* trace;  // printed by the handler; "" none
  };
  const route_case cases[] = {
      {SK_COMPUTER, 20, "", 'Y', "fill_adv_know : p East"},
      {SK_HUMAN, 20, "", 'Y', "fill_adv_know : p East"},
      {SK_COMPUTER, 30, "", 'Y', "set_active_player"},
      {SK_EXTERN, 30, "", 'Y', "set_active_player"},
      {SK_COMPUTER, 40, "", 'Y', "AFTER DUMMY: Knowledge East"},
      {SK_COMPUTER, 41, "", 'Y', "find_card E (hint 0 check 0)"},
      {SK_HUMAN, 41, "", 'Y', ""},  // answered by the filter
      {SK_COMPUTER, 42, "C", 'Y', "find_card E (hint 1 check 3)"},
      {SK_HUMAN, 42, "U", 'Y', ""},
      {SK_COMPUTER, 43, "", 'Y', "set_active_player"},
      {SK_HUMAN, 43, "", 'Y', "set_active_player"},
      {SK_COMPUTER, 49, "", 'Y', ""},
      {SK_HUMAN, 49, "", 'Y', ""},
      {SK_COMPUTER, 24, "S", 'Y', ""},  // the bidding entry makes no call
      {SK_COMPUTER, 25, "", 'Y', ""},  // own call of a Computer seat: skipped
      {SK_COMPUTER, 25, "F", 'Y', ""},
      {SK_HUMAN, 25, "", 'Y', ""},
      {SK_COMPUTER, 77, "", 'Y', "ADV  : unknown player_msg : 77"},
      {SK_HUMAN, 77, "", 'Y', "EXT : unknown player_msg : 77"},
      {SK_HUMAN, 23, "", 'Y', "EXT : unknown player_msg : 23"},
      {7, 20, "", '^', "unknown who <7>"},
  };
  // The knowledge traces tell that the knowledge was reached; North declares.
  set_monitor_entry(CH_BID_KNOW, 1, true, false, false);
  set_monitor_entry(CH_PLAY_KNOW, 2, true, false, false);
  set_monitor_entry(CH_PLAY_CHECK, 1, true, false, false);
  set_declarer(NORTH);
  for (const route_case& c : cases) {
    set_seat_kind(EAST, c.kind, 'T');
    sink.clear();
    EXPECT_EQ(send_player_msg(EAST, c.msg, c.text), c.answer) << c.kind << " " << c.msg;
    if (c.trace[0]) {
      EXPECT_TRUE(sink.monitor_has(c.trace)) << c.trace;
    }
  }
  // The Computer seat's answer comes after the pending text is shown.
  set_seat_kind(EAST, SK_COMPUTER, 'T');
  sink.clear();
  send_player_msg(EAST, 43, "");
  EXPECT_EQ(sink.count("pending_text"), 1);

  // Message 40 does not reach the knowledge in the Mini form.
  set_gmode(GM_MINI);
  sink.clear();
  EXPECT_EQ(send_player_msg(EAST, 40, ""), 'Y');
  EXPECT_FALSE(sink.monitor_has("AFTER DUMMY"));

  // A seat outside the table has no player.
  EXPECT_EQ(send_player_msg(NO_SEAT, 20, ""), '^');
  send_player_msg_all(20, "");
  EXPECT_EQ(receivers(20), "NESW");
}

TEST_F(DealFlow, AnExternSeatInTheTournamentFormHandlesNoMessage) {
  set_gmode(GM_TOURNAMENT);
  set_seat_kind(WEST, SK_EXTERN, 'I');
  give_deal(FLOW_DEAL);
  sink.clear();
  for (int msg : {20, 24, 26, 30, 40, 41, 42, 43, 44, 49, 77})
    EXPECT_EQ(adv_player_msg(WEST, msg, "P"), ' ') << msg;
  EXPECT_FALSE(sink.monitor_has("pending:"));
  EXPECT_FALSE(sink.monitor_has("unknown"));
  EXPECT_EQ(get_last_call_index(), -1);
  // Through its filter the seat is done with the message, and nothing happens.
  EXPECT_EQ(send_player_msg(WEST, 20, ""), 'Y');
  EXPECT_FALSE(sink.monitor_has("pending:"));
  // In the Play form the Extern seat is served.
  set_gmode(GM_PLAY);
  set_monitor_entry(CH_BID_KNOW, 1, true, false, false);
  EXPECT_EQ(adv_player_msg(WEST, 20, ""), 'Y');
  EXPECT_TRUE(sink.monitor_has("fill_adv_know : p West"));
}

TEST_F(DealFlow, MessageFortyFourPlaysTheCardInEnglishOrRefusesIt) {
  give_deal(FLOW_DEAL);
  set_ui_language(LANG_GERMAN);  // German reads neither 's' nor 'Q' as in English
  set_contract_level(2);
  set_contract_strain(SPADES);
  set_declarer(NORTH);
  set_gstat(GS_OPENING_LEAD);
  set_trick_leader(EAST);
  advance_play(false);

  // East on turn does not hold the ace of spades: refused, nothing changed.
  EXPECT_EQ(send_player_msg(EAST, 44, "sA"), 'N');
  EXPECT_EQ(get_card_status(card_of("sA")), 'H');
  EXPECT_EQ(get_trick_card(EAST), NO_CARD);
  EXPECT_EQ(send_player_msg(EAST, 44, "zz"), 'N');
  EXPECT_EQ(send_player_msg(EAST, 44, nullptr), 'N');

  // Its queen of spades, written in English, is played.
  EXPECT_EQ(send_player_msg(EAST, 44, "sQ"), 'Y');
  EXPECT_EQ(get_trick_card(EAST), card_of("sQ"));
  EXPECT_EQ(get_ui_language(), LANG_GERMAN);

  // A Human seat's refused card is reported too, not taken as played.
  advance_play(false);
  ASSERT_EQ(get_seat_kind(SOUTH), SK_HUMAN);
  EXPECT_EQ(send_player_msg(SOUTH, 44, "hA"), 'N');
  EXPECT_EQ(send_player_msg(SOUTH, 44, "s8"), 'Y');
  EXPECT_EQ(get_trick_card(SOUTH), card_of("s8"));
}

// ---- prepared auctions ----------------------------------------------------

TEST_F(DealFlow, APreparedAuctionGoesCallByCallToTheSeatToCall) {
  give_deal(FLOW_DEAL);
  set_gstat(GS_BIDDING);
  set_ui_language(LANG_GERMAN);
  sink.clear();
  enter_calls_text("1C P 1H P P P");
  EXPECT_EQ(auction(), (std::vector<int>{0x10, CALL_PASS, 0x12, CALL_PASS, CALL_PASS, CALL_PASS}));
  EXPECT_TRUE(is_auction_over());
  EXPECT_EQ(get_declarer(), SOUTH);
  EXPECT_EQ(get_contract_level(), 1);
  EXPECT_EQ(get_contract_strain(), HEARTS);
  EXPECT_EQ(get_ui_language(), LANG_GERMAN);
  // Each call went as message 26 to the seat to call, dealer first; after
  // each, the other three heard of it.
  EXPECT_EQ(receivers(26), "NESWNE");
  EXPECT_EQ(receivers(24).size(), 18u);
  EXPECT_EQ(receivers(24).substr(0, 3), "SEW");  // partner, left, right of North
  EXPECT_FALSE(sink.monitor_has("pending:"));
}

TEST_F(DealFlow, PreparedCallsAreCutRefusedAndWrittenBack) {
  give_deal(FLOW_DEAL);
  set_gstat(GS_BIDDING);
  // A long word is cut to 15 characters; blanks and tabs separate words.
  const std::string longword = "1NT" + std::string(200, '!');
  enter_calls_text(("  " + longword + " \t X  XX 2S").c_str());
  EXPECT_EQ(auction(), (std::vector<int>{0x14, CALL_DOUBLE, CALL_REDOUBLE, 0x23}));
  EXPECT_TRUE(call_has_alert(0));
  // An illegal call is refused with its reason; the auction goes on.
  sink.clear();
  enter_calls_text("1C");
  EXPECT_TRUE(sink.monitor_has("bid level 1 is not sufficient for this suit"));
  EXPECT_EQ(get_last_call_index(), 3);
  enter_calls_text(nullptr);
  enter_calls_text("");
  EXPECT_EQ(get_last_call_index(), 3);

  // The auction as text enters the same calls again.
  char text[301];
  auction_to_text(text, sizeof text, 3);
  EXPECT_STREQ(text, "1nt~  x    xx  2s   ");
  reset_auction();
  enter_calls_text(text);
  EXPECT_EQ(auction(), (std::vector<int>{0x14, CALL_DOUBLE, CALL_REDOUBLE, 0x23}));
  EXPECT_TRUE(call_has_alert(0));
  // A small buffer holds whole calls only; an index beyond the auction
  // stops at its last call.
  char small[12];
  EXPECT_STREQ(auction_to_text(small, sizeof small, 3), "1nt~  x   ");
  EXPECT_STREQ(auction_to_text(text, sizeof text, 40), "1nt~  x    xx  2s   ");
  EXPECT_STREQ(auction_to_text(text, sizeof text, -1), "");
}

// ---- the end of the auction -----------------------------------------------

TEST_F(DealFlow, AContractOpensThePlayWithDeclarersLeftHandOpponent) {
  driver_deal_hands(FLOW_DEAL);
  sink.clear();
  enter_calls_text("1S P 2S P P P");
  end_bidding('Y');
  EXPECT_EQ(get_gstat(), GS_OPENING_LEAD);
  EXPECT_EQ(receivers(30), "NESW");
  EXPECT_NE(get_upi(), nullptr);
  EXPECT_EQ(get_current_player(), EAST);
  EXPECT_EQ(get_trick_leader(), EAST);
  EXPECT_EQ(sink.with_prefix("turn_marker").back(), "turn_marker 1");
  EXPECT_EQ(sink.count("contract_box"), 1);
  EXPECT_EQ(sink.count("trump_first"), 1);
  EXPECT_EQ(sink.count("relayout"), 1);
  EXPECT_FALSE(sink.monitor_has("write_play_and_result"));
}

TEST_F(DealFlow, APassedOutDealIsScoredZeroAndLogged) {
  driver_deal_hands(FLOW_DEAL);
  sink.clear();
  EXPECT_TRUE(driver_bid("P P P P"));
  EXPECT_EQ(get_gstat(), GS_DEAL_OVER);
  EXPECT_TRUE(sink.monitor_has("--> score_deal v 0 t 0 n 0"));
  const match_table* m = get_match_table();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->deal_count, 1);
  EXPECT_STREQ(m->deals[0].results[0].summary, "255 7 0 1 0");
  EXPECT_EQ(m->deals[0].results[0].score_ns, 0);
  EXPECT_EQ(sink.monitor_count("--> write_play_and_result"), 1);
  EXPECT_EQ(get_upi(), nullptr);  // no seat was told that play begins
  EXPECT_EQ(sink.with_prefix("turn_marker").back(), "turn_marker 0");  // the dealer
  // Every hand is shown with its 13 cards.
  EXPECT_EQ(sink.count("suit_cards"), 16);

  // Asked for a contract without a declarer, the deal is passed out too.
  driver_deal_hands(FLOW_DEAL);
  enter_calls_text("P P P P");
  sink.clear();
  end_bidding('Y');
  EXPECT_EQ(get_gstat(), GS_DEAL_OVER);
  EXPECT_TRUE(sink.monitor_has("end_bidding: no declarer"));
}

// ---- dummy and the swap of seat kinds -------------------------------------

TEST_F(DealFlow, AHumanDummyPlaysForAComputerDeclarer) {
  driver_deal_hands(FLOW_DEAL);
  ASSERT_TRUE(driver_bid("1S P P P"));
  ASSERT_EQ(get_declarer(), NORTH);
  set_monitor_entry(CH_BID_KNOW, 1, true, false, false);
  sink.clear();
  ASSERT_TRUE(driver_play(card_of("cQ")));  // East's opening lead
  EXPECT_EQ(get_gstat(), GS_PLAY);
  EXPECT_EQ(current_kinds(), (std::vector<int>{SK_HUMAN, SK_COMPUTER, SK_HUMAN, SK_COMPUTER}));
  EXPECT_TRUE(is_declarer_kind_swapped());
  EXPECT_EQ(get_swapped_declarer(), NORTH);
  EXPECT_EQ(receivers(40), "NEW");
  EXPECT_EQ(sink.monitor_count("AFTER DUMMY: Knowledge "), 3);
  EXPECT_EQ(receivers(43), "NEW");

  // North stays Human until the deal ends, then it is Computer again.
  EXPECT_EQ(driver_play_out(), 51);
  EXPECT_EQ(get_gstat(), GS_DEAL_OVER);
  EXPECT_EQ(current_kinds(), (std::vector<int>{SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER}));
  EXPECT_FALSE(is_declarer_kind_swapped());
  EXPECT_EQ(get_swapped_declarer(), NO_SEAT);
}

TEST_F(DealFlow, TheDeclarersPlayerPlaysDummysCards) {
  struct swap_case {
    int kinds[4];
    const char* auction;  // dealer North
    std::vector<int> in_play;
    bool declarer_swapped;
  };
  const swap_case cases[] = {
      // Human declarer South, Computer dummy North: North is Human.
      {{SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER}, "P P 1S P P P",
       {SK_HUMAN, SK_COMPUTER, SK_HUMAN, SK_COMPUTER}, false},
      // Computer declarer and dummy: nothing changes.
      {{SK_COMPUTER, SK_HUMAN, SK_COMPUTER, SK_COMPUTER}, "P P 1S P P P",
       {SK_COMPUTER, SK_HUMAN, SK_COMPUTER, SK_COMPUTER}, false},
      // Computer declarer North, Extern dummy South: North is Extern.
      {{SK_COMPUTER, SK_COMPUTER, SK_EXTERN, SK_COMPUTER}, "1S P P P",
       {SK_EXTERN, SK_COMPUTER, SK_EXTERN, SK_COMPUTER}, true},
  };
  for (const swap_case& c : cases) {
    set_seat_kinds(c.kinds[0], c.kinds[1], c.kinds[2], c.kinds[3]);
    driver_deal_hands(FLOW_DEAL);
    ASSERT_TRUE(driver_bid(c.auction));
    const int lead = get_declarer() == SOUTH ? card_of("s9") : card_of("cQ");
    ASSERT_TRUE(driver_play(lead));
    EXPECT_EQ(current_kinds(), c.in_play) << c.auction;
    EXPECT_EQ(is_declarer_kind_swapped(), c.declarer_swapped);
    // A new deal gives every seat its own kind back.
    reset_deal(false, false, false);
    EXPECT_EQ(current_kinds(), std::vector<int>(c.kinds, c.kinds + 4));
  }
  // In the Tournament form dummy always takes declarer's kind.
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  driver_deal_hands(FLOW_DEAL);
  set_gmode(GM_TOURNAMENT);
  ASSERT_TRUE(driver_bid("1S P P P"));
  ASSERT_TRUE(driver_play(card_of("cQ")));
  EXPECT_EQ(current_kinds(), (std::vector<int>{SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER}));
  // Exposing dummy again keeps the seats' own kinds to give back.
  expose_dummy();
  restore_play_kinds();
  EXPECT_EQ(current_kinds(), (std::vector<int>{SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER}));
}

// ---- taking cards back ------------------------------------------------------

TEST_F(DealFlow, AnUndoAtTheStartOfTrickTwoTakesBackAllOfTrickOne) {
  driver_deal_hands(FLOW_DEAL);
  ASSERT_TRUE(driver_bid("1S P P P"));
  switch_goal_check(true);
  ASSERT_EQ(driver_play_cards("cQ c6 cA c9"), 4);  // West wins trick 1
  ASSERT_EQ(get_trick_nr(), 1);
  ASSERT_EQ(get_current_player(), WEST);
  // A search run stored a position: the undo prints its statistics.
  set_monitor_entry(CH_PLAY_GENER, 1, true, false, false);
  push_search_positions();
  init_phand_tab();
  insert_hand(WEST, 0, 1, 0, PHAND_ANY_BOUND, 0, 0, 1);
  pop_search_positions();
  sink.clear();
  undo_play_step();
  EXPECT_TRUE(all_in_hand({"cQ", "c6", "c9", "cA"}));
  EXPECT_EQ(card_owner(card_of("cA")), WEST);
  EXPECT_EQ(get_trick_nr(), 0);
  EXPECT_EQ(get_gstat(), GS_OPENING_LEAD);
  EXPECT_EQ(get_current_player(), EAST);
  EXPECT_EQ(current_kinds(), (std::vector<int>{SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER}));
  EXPECT_FALSE(switch_goal_check(true));  // the undo switched it off
  EXPECT_FALSE(sink.monitor_has("player_msg 49"));
  EXPECT_TRUE(sink.monitor_has("- phand statist: store 1 find 0 search 0 found 0\n"));
  EXPECT_EQ(sink.with_prefix("turn_marker").back(), "turn_marker 1");
  EXPECT_EQ(sink.count("result_box 255"), 1);

  // The opening lead again exposes dummy again.
  ASSERT_TRUE(driver_play(card_of("cQ")));
  EXPECT_EQ(get_gstat(), GS_PLAY);
  EXPECT_TRUE(is_declarer_kind_swapped());
}

TEST_F(DealFlow, AnUndoInALaterTrickTellsTheSeats) {
  driver_deal_hands(FLOW_DEAL);
  ASSERT_TRUE(driver_bid("1S P P P"));
  ASSERT_EQ(driver_play_cards("cQ c6 cA c9  h3 h2 hA h8  s5"), 9);
  ASSERT_EQ(get_trick_nr(), 2);
  sink.clear();
  undo_play_step();
  EXPECT_TRUE(all_in_hand({"s5"}));
  EXPECT_EQ(get_card_status(card_of("hA")), 'T');
  EXPECT_EQ(get_trick_nr(), 2);
  EXPECT_EQ(get_current_player(), EAST);
  EXPECT_EQ(get_gstat(), GS_PLAY);
  EXPECT_EQ(receivers(49), "NESW");
  EXPECT_TRUE(is_declarer_kind_swapped());  // the swap lasts
}

TEST_F(DealFlow, AnUndoBeforeAnyCardOfTrickOneReturnsToTheOpeningLead) {
  driver_deal_hands(FLOW_DEAL);
  ASSERT_TRUE(driver_bid("1S P P P"));
  ASSERT_EQ(get_trick_nr(), 0);
  undo_play_step();
  EXPECT_EQ(get_gstat(), GS_OPENING_LEAD);
  EXPECT_EQ(get_trick_nr(), 0);
  EXPECT_EQ(get_current_player(), EAST);
  EXPECT_TRUE(driver_play(card_of("cQ")));

  // Before the first trick is even opened there is nothing to take back.
  driver_deal_hands(FLOW_DEAL);
  enter_calls_text("1S P P P");
  end_bidding('Y');
  ASSERT_EQ(get_trick_nr(), -1);
  undo_play_step();
  EXPECT_EQ(get_gstat(), GS_OPENING_LEAD);
  EXPECT_EQ(get_trick_nr(), -1);
  EXPECT_EQ(get_current_player(), EAST);
  EXPECT_TRUE(driver_play(card_of("cQ")));
  EXPECT_EQ(get_trick_card(EAST), card_of("cQ"));
}

// ---- the reset and the automatic play -------------------------------------

TEST_F(DealFlow, TheResetLogsAnUnfinishedAuctionAndMovesTheBoardOn) {
  driver_deal_hands(FLOW_DEAL);
  enter_calls_text("1S P");
  get_game_log_state()->deal_open = true;
  sink.clear();
  reset_deal(true, true, true);
  EXPECT_TRUE(sink.monitor_has("--> log_auction"));
  EXPECT_TRUE(sink.monitor_has("--> write_play_and_result"));
  EXPECT_FALSE(get_game_log_state()->deal_open);
  EXPECT_EQ(get_gstat(), GS_DEALT);
  EXPECT_EQ(get_last_call_index(), -1);
  EXPECT_EQ(get_dealer(), EAST);
  EXPECT_EQ(get_bidder(), EAST);
  EXPECT_EQ(get_vulnerability(), 1);
  EXPECT_EQ(sink.count("clear_record"), 1);
  EXPECT_EQ(sink.with_prefix("turn_marker").back(), "turn_marker 1");
  EXPECT_EQ(card_owner(card_of("sA")), NO_SEAT);
  EXPECT_EQ(get_card_status(card_of("sA")), 'D');

  // Before anything is dealt the board stays; without reset-cards the
  // owners stay.
  reset_engine_for_test();
  set_window_sink(&sink);
  set_dealer(NORTH);
  give_deal(FLOW_DEAL);
  reset_deal(false, true, false);
  EXPECT_EQ(get_gstat(), GS_NOTHING);
  EXPECT_EQ(get_dealer(), NORTH);
  EXPECT_EQ(card_owner(card_of("sA")), NORTH);
  EXPECT_EQ(get_card_status(card_of("sA")), 'D');
}

TEST_F(DealFlow, TheAutomaticPlayGivesTheKindsBack) {
  set_seat_kinds(SK_COMPUTER, SK_EXTERN, SK_HUMAN, SK_COMPUTER);
  set_all_seats_computer();
  EXPECT_EQ(current_kinds(), std::vector<int>(4, SK_COMPUTER));
  restore_seats_after_auto();
  EXPECT_EQ(current_kinds(), (std::vector<int>{SK_COMPUTER, SK_EXTERN, SK_HUMAN, SK_COMPUTER}));
  // The memory is cleared: a second restore changes nothing.
  set_seat_kind(SOUTH, SK_COMPUTER, 'U');
  restore_seats_after_auto();
  EXPECT_EQ(get_seat_kind(SOUTH), SK_COMPUTER);
}

// ---- whole deals ---------------------------------------------------------------

TEST_F(DealFlow, AWholeDealRunsFromTheResetToTheScore) {
  driver_deal(30000);
  EXPECT_EQ(get_gstat(), GS_BIDDING);
  EXPECT_EQ(card_owner(card_of("sA")), NORTH);
  EXPECT_EQ(card_owner(card_of("sK")), EAST);
  EXPECT_EQ(card_owner(card_of("dQ")), SOUTH);
  EXPECT_EQ(card_owner(card_of("cA")), WEST);
  EXPECT_TRUE(all_hands_complete());
  EXPECT_EQ(receivers(20), "NESW");

  ASSERT_TRUE(driver_bid("1S P 2S P P P"));
  EXPECT_EQ(get_declarer(), NORTH);
  EXPECT_EQ(driver_play_out(), 52);
  EXPECT_EQ(get_gstat(), GS_DEAL_OVER);
  for (int c = 0; c < 52; ++c) EXPECT_EQ(get_card_status(c), 'T') << c;
  const int tricks = get_declarer_tricks();
  EXPECT_EQ(tricks + get_defender_tricks(), 13);
  EXPECT_EQ(tricks, 7);
  EXPECT_EQ(score_deal(false, tricks, false), -50);  // 2S one down, not vulnerable
  const match_table* m = get_match_table();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->deal_count, 1);
  EXPECT_STREQ(m->deals[0].results[0].summary, "0 3 2 1 7");
  EXPECT_EQ(m->deals[0].results[0].score_ns, -50);
  EXPECT_EQ(m->deals[0].results[0].lead, card_of("c2") + 1);  // East's lowest card
  EXPECT_EQ(sink.monitor_count("--> write_play_and_result"), 1);
  EXPECT_EQ(receivers(43).size(), 52u * 3);
  EXPECT_FALSE(sink.monitor_has("old trick incomplete"));
  EXPECT_EQ(current_kinds(), (std::vector<int>{SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER}));

  // The next board: East deals, North-South vulnerable.
  reset_deal(true, true, true);
  driver_deal(30001);
  EXPECT_EQ(get_dealer(), EAST);
  EXPECT_TRUE(all_hands_complete());
  EXPECT_EQ(get_last_call_index(), -1);
}

TEST_F(DealFlow, AClaimEndsTheDeal) {
  driver_deal(30000);
  ASSERT_TRUE(driver_bid("1S P 2S P P P"));
  ASSERT_EQ(driver_play_cards("cQ c5 cA c9"), 4);  // West wins trick 1
  sink.clear();
  driver_claim(8);
  EXPECT_EQ(get_gstat(), GS_DEAL_OVER);
  EXPECT_EQ(get_declarer_tricks(), 8);
  for (int c = 0; c < 52; ++c) EXPECT_EQ(get_card_status(c), 'T') << c;
  const match_table* m = get_match_table();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->deals[0].results[0].score_ns, 110);
  EXPECT_EQ(sink.monitor_count("--> write_play_and_result"), 1);
  EXPECT_EQ(sink.count("clear_trick"), 1);
  EXPECT_EQ(sink.count("result_box 255"), 1);
  EXPECT_EQ(current_kinds(), (std::vector<int>{SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER}));
  EXPECT_FALSE(is_declarer_kind_swapped());
  // A played deal takes no more cards.
  EXPECT_FALSE(driver_play(card_of("sA")));
  EXPECT_FALSE(sink.monitor_has("log_full_deal"));

  // In the Tournament form the whole deal follows in the log and the hands
  // are shown again.
  driver_deal(30000);
  set_gmode(GM_TOURNAMENT);
  ASSERT_TRUE(driver_bid("1S P 2S P P P"));
  sink.clear();
  driver_claim(13);
  EXPECT_EQ(m->deals[0].results[1].score_ns, 260);  // 2S with five overtricks
  EXPECT_TRUE(sink.monitor_has("--> log_full_deal"));
  EXPECT_EQ(sink.count("init_player_positions"), 1);
}

}  // namespace
