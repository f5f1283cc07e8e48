// The bridge to the windows.
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/bridge.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/tricks.h"
#include "core/types.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// North runs twelve spades, then leads the two of hearts to East's ace.
// West declares 1NT; North leads.
const char* const RUN_DEAL = "N:AKQJT9876543.2.. 2.AKQJT9876543.. ..AKQJT98765432. ...AKQJT98765432";

// Fixture for the calls the engine makes to the windows. A test brings the game into a known
// state, clears sink, makes its bridge calls and compares the recorded lines. The clearing comes
// after the set-up because many comparisons cover the whole list, so a line left over from dealing
// or playing would break them.
class Bridge : public EngineTest {
 protected:
  // Plays the first tricks of RUN_DEAL, from none up to 13. North keeps the lead through trick 11,
  // since in notrump no other seat has a spade left once East's two is gone. It returns void
  // because the ASSERT macros need that, and a failed one leaves this helper but not the test that
  // called it.
  void play_run_deal(int tricks) {
    give_deal(RUN_DEAL);
    set_declarer(WEST);
    set_contract_strain(NOTRUMP);
    set_contract_level(1);
    set_trick_leader(NORTH);
    static const char* ranks = "23456789TJQKA";
    for (int t = 0; t < tricks; ++t) {
      if (t == 0) {
        // The two is East's one spade and has to follow suit here, so the first trick cannot come
        // from the pattern below.
        ASSERT_TRUE(play("sA") && play("s2") && play("d2") && play("c2"));
      } else if (t < 12) {
        // North's spades go down while the other cards go up. At t = 1 ranks[11] gives sK against
        // h3, d3 and c3; at t = 11 ranks[1] gives s3 against hK, dK and cK.
        const std::string north = std::string("s") + ranks[12 - t];
        const std::string east = std::string("h") + ranks[t];
        const std::string low = std::string(1, ranks[t]);
        ASSERT_TRUE(play(north) && play(east) && play("d" + low) && play("c" + low)) << t;
      } else {
        // One card is left in each hand. North must lead its heart, and East's ace is the one
        // trick North does not win.
        ASSERT_TRUE(play("h2") && play("hA") && play("dA") && play("cA"));
      }
    }
  }
  // The line the hand window receives: cards as "sA/1" pairs, highest first.
  static std::string suit_line(int seat, int suit, const std::vector<std::pair<std::string, int>>& cards) {
    // An empty list gives a line that ends in the colon, which is what a void suit must send. In
    // the tests below state 0 is an unmarked card, 1 a card that won its trick and 2 a card of the
    // trick being looked at.
    std::string line = "suit_cards " + std::to_string(seat) + " " + std::to_string(suit) + ":";
    for (const auto& [card, state] : cards) line += " " + std::to_string(card_of(card)) + "/" + std::to_string(state);
    return line;
  }
};

// Every bridge call, once.
void call_every_bridge_function() {
  // Results are dropped here; the caller judges the calls by the sink and by the state they leave
  // behind. A bridge function without a line in this list is not covered by the test without a
  // window.
  show_played_card(NORTH, 51, true, true);
  reset_table_trick_cards();
  clear_table_trick();
  redraw_seat(NORTH);
  redraw_seat_tabs();
  show_suit(13, NORTH, SPADES, true);
  show_hand(13, EAST, true);
  show_hand_on_request(13, SOUTH);
  hide_hand_on_request(SOUTH);
  refresh_hand_window(WEST);
  show_all_hands(13, true);
  show_player_to_play(NORTH);
  show_auction_after(-1, true);
  show_alerted_call(0);
  redraw_table();
  refresh_table();
  show_trick_record(0);
  show_full_play_record();
  redraw_play_info();
  show_contract();
  show_trick_counts();
  refresh_result_text();
  show_pending_text();
  clear_deal_display();
  show_deal_hands(true);
  show_deal_hands(false);
  relayout_hands_now();
  reorder_suits_trump_first();
  rebuild_control_line(1);
  note_card_position(NORTH, 51);
  set_proposed_card(51);
  set_proposed_bid(0x14);
  read_color_file("dark");
  show_card_message(51, NORTH);
  show_hand_count_message(NORTH, 12);
  show_file_message("x.cfg");
  update_status_bar();
  start_progress();
  clear_progress();
  show_search_progress(42, 1, 0);
}

// With no sink installed the calls must neither crash nor change the state checked below. The sink
// object itself lives on, so its empty call list shows that nothing reached it after it was taken
// out.
TEST_F(Bridge, WithoutAWindowEveryCallDoesNothing) {
  set_seat_kind(NORTH, SK_HUMAN, 'I');
  set_seat_kind(SOUTH, SK_HUMAN, 'I');  // South's hand is shown on request
  set_gstat(GS_DEALT);
  give_deal(RUN_DEAL);
  sink.clear();
  set_window_sink(nullptr);
  call_every_bridge_function();
  EXPECT_TRUE(sink.calls.empty());
  EXPECT_FALSE(is_autoplay_on());
  // A yes/no question is answered with IDX_OK when there is nobody to ask, so a caller must not
  // expect a yes or a no here.
  EXPECT_EQ(message_box(2, MBX_YESNO, 0, "sure?", nullptr), IDX_OK);
  EXPECT_STREQ(get_color_file(), "");  // no such scheme: it does not become current
  // The return value does not depend on a window: it is still the number of North's spades, twelve
  // in RUN_DEAL.
  EXPECT_EQ(show_suit(13, NORTH, SPADES, true), 12);
}

// Here the sink stays installed and reports no windows, so a call that failed to ask for the play
// window first would leave a line in the list.
TEST_F(Bridge, WithoutThePlayWindowItsPartsAreLeftAlone) {
  give_deal(RUN_DEAL);
  sink.windows = false;
  show_played_card(NORTH, 51, true, true);
  clear_table_trick();
  redraw_seat(NORTH);
  redraw_seat_tabs();
  show_hand(13, EAST, true);
  refresh_hand_window(WEST);
  show_player_to_play(NORTH);
  redraw_table();
  refresh_table();
  redraw_play_info();
  show_contract();
  show_trick_counts();
  refresh_result_text();
  relayout_hands_now();
  reorder_suits_trump_first();
  note_card_position(NORTH, 51);
  EXPECT_TRUE(sink.calls.empty());
  show_auction_after(3, true);  // the record window is not the play window's
  // The whole list is compared, so this also shows that nothing from the calls above arrived late.
  EXPECT_EQ(sink.calls, std::vector<std::string>{"auction_record 3"});
}

// The percentage is passed on, but the other two arguments are not: 42, 7, 10 must give "progress
// 42 1 0". The values 7 and 10 differ from the fixed 1 and 0, so that passing them through would
// be noticed.
TEST_F(Bridge, SearchProgressGoesToTheBarAsStars) {
  for (int percent : {42, 0, 100}) {
    sink.clear();
    show_search_progress(percent, 7, 10);
    EXPECT_EQ(sink.calls, std::vector<std::string>{"progress " + std::to_string(percent) + " 1 0"}) << percent;
  }
  sink.clear();
  start_progress();
  clear_progress();
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"progress stars", "progress blank"}));
}

// After two tricks North has played sA and sK, which leaves ten spades from the queen down to the
// three. East has played its single spade, yet a line with no cards is still sent, so that the
// window can empty that row.
TEST_F(Bridge, DuringThePlayPlayedCardsAreNotShown) {
  play_run_deal(2);
  set_gstat(GS_PLAY);
  sink.clear();
  EXPECT_EQ(show_suit(13, NORTH, SPADES, true), 10);
  EXPECT_EQ(show_suit(13, EAST, SPADES, true), 0);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{
                            suit_line(NORTH, SPADES, {{"sQ", 0}, {"sJ", 0}, {"sT", 0}, {"s9", 0}, {"s8", 0},
                                                      {"s7", 0}, {"s6", 0}, {"s5", 0}, {"s4", 0}, {"s3", 0}}),
                            suit_line(EAST, SPADES, {})}));
}

// Once the deal is over, trick 255 brings back the full hands of 13 cards. North's twelve spades
// each won a trick and carry 1, while h2 lost to hA in the last trick and carries 0. Each hand
// sends four lines, spades first, even for the void suits.
TEST_F(Bridge, AfterTheDealThePlayedCardsAreShownWithTheWinnersMarked) {
  play_run_deal(13);
  set_gstat(GS_DEAL_OVER);
  sink.clear();
  show_hand(255, NORTH, true);
  show_hand(255, EAST, true);
  std::vector<std::pair<std::string, int>> north_spades;
  for (const char* c : {"sA", "sK", "sQ", "sJ", "sT", "s9", "s8", "s7", "s6", "s5", "s4", "s3"})
    north_spades.push_back({c, 1});
  EXPECT_EQ(sink.calls, (std::vector<std::string>{
                            suit_line(NORTH, SPADES, north_spades),
                            suit_line(NORTH, HEARTS, {{"h2", 0}}),
                            suit_line(NORTH, DIAMONDS, {}),
                            suit_line(NORTH, CLUBS, {}),
                            suit_line(EAST, SPADES, {{"s2", 0}}),
                            suit_line(EAST, HEARTS, {{"hA", 1}, {"hK", 0}, {"hQ", 0}, {"hJ", 0}, {"hT", 0},
                                                     {"h9", 0}, {"h8", 0}, {"h7", 0}, {"h6", 0}, {"h5", 0},
                                                     {"h4", 0}, {"h3", 0}}),
                            suit_line(EAST, DIAMONDS, {}),
                            suit_line(EAST, CLUBS, {})}));
}

// Tricks count from 0, so trick 5 has five tricks before it. North led the ace down to the ten in
// those, and now leads ranks[12 - 5], the nine, which is marked 2. East adds h7 and South d7 from
// ranks[5]. Cards played later, such as h2 in trick 12, are shown as still in the hand.
TEST_F(Bridge, ReviewingATrickShowsTheHandsAsTheyWereThen) {
  play_run_deal(13);
  set_gstat(GS_DEAL_OVER);
  sink.clear();
  show_all_hands(5, true);  // the sixth trick: sA-sT, h3-h6 and the twos to sixes are gone
  const std::vector<std::string> north = sink.with_prefix("suit_cards 0 ");
  const std::vector<std::string> east = sink.with_prefix("suit_cards 1 ");
  const std::vector<std::string> south = sink.with_prefix("suit_cards 2 ");
  ASSERT_EQ(north.size(), 4u);
  // A card of the trick looked at stays in the list and gets the mark 2, also when it won that
  // trick; the 1 for a winner is not used here.
  EXPECT_EQ(north[0], suit_line(NORTH, SPADES,
                                {{"s9", 2}, {"s8", 0}, {"s7", 0}, {"s6", 0}, {"s5", 0}, {"s4", 0}, {"s3", 0}}));
  EXPECT_EQ(north[1], suit_line(NORTH, HEARTS, {{"h2", 0}}));
  ASSERT_EQ(east.size(), 4u);
  EXPECT_EQ(east[0], suit_line(EAST, SPADES, {}));
  EXPECT_EQ(east[1], suit_line(EAST, HEARTS, {{"hA", 0}, {"hK", 0}, {"hQ", 0}, {"hJ", 0}, {"hT", 0},
                                               {"h9", 0}, {"h8", 0}, {"h7", 2}}));
  ASSERT_EQ(south.size(), 4u);
  EXPECT_EQ(south[2], suit_line(SOUTH, DIAMONDS, {{"dA", 0}, {"dK", 0}, {"dQ", 0}, {"dJ", 0}, {"dT", 0},
                                                   {"d9", 0}, {"d8", 0}, {"d7", 2}}));
  EXPECT_EQ(sink.count("seat_tab "), 4);
  // Without the show flag nothing is marked.
  sink.clear();
  show_suit(5, NORTH, SPADES, false);
  // The state follows the slash and the card number stands before it, so "/2" can match nothing
  // but a state of 2.
  EXPECT_EQ(sink.calls.at(0).find("/2"), std::string::npos);
}

// Walks through one request from start to end. The request records the open seat, puts up a box
// and then sends the four suits; a repeat while the hand is open sends nothing, and hiding it
// clears the seat and has that hand drawn again.
TEST_F(Bridge, AHandShownOnRequest) {
  set_seat_kind(NORTH, SK_COMPUTER, 'I');
  set_seat_kind(EAST, SK_HUMAN, 'I');
  set_seat_kind(SOUTH, SK_HUMAN, 'I');
  set_seat_kind(WEST, SK_COMPUTER, 'I');
  set_gstat(GS_DEALT);
  sink.clear();
  show_hand_on_request(13, WEST);  // hidden, not shown on request
  EXPECT_TRUE(sink.calls.empty());
  show_hand_on_request(13, SOUTH);
  EXPECT_EQ(get_demand_open_seat(), SOUTH);
  ASSERT_EQ(sink.count("message_box 1 Action|"), 1);
  // rfind with start position 0 tests for a prefix. The box has to be the first call, ahead of the
  // cards, so that it is up before the hand can be seen.
  EXPECT_EQ(sink.calls.at(0).rfind("message_box 1 Action|", 0), 0u);
  EXPECT_EQ(sink.count("suit_cards 2 "), 4);
  EXPECT_EQ(get_hand_view(SOUTH), 0);
  sink.clear();
  show_hand_on_request(13, SOUTH);  // now face up: nothing more
  EXPECT_TRUE(sink.calls.empty());
  hide_hand_on_request(SOUTH);
  EXPECT_EQ(get_demand_open_seat(), NO_SEAT);
  EXPECT_EQ(sink.calls, std::vector<std::string>{"invalidate_hand 2"});
}

// North declares, so South is dummy. A request for South must open North's hand, and the request
// to hide South must be turned to North in the same way, or the open seat would stay set.
TEST_F(Bridge, InThePlayDummysRequestGoesToDeclarer) {
  set_seat_kind(NORTH, SK_HUMAN, 'I');
  set_seat_kind(EAST, SK_HUMAN, 'I');
  set_seat_kind(SOUTH, SK_COMPUTER, 'I');
  set_seat_kind(WEST, SK_COMPUTER, 'I');
  set_declarer(NORTH);
  set_gstat(GS_PLAY);
  sink.clear();
  show_hand_on_request(13, SOUTH);
  EXPECT_EQ(get_demand_open_seat(), NORTH);
  EXPECT_EQ(sink.count("suit_cards 0 "), 4);
  EXPECT_EQ(sink.count("suit_cards 2 "), 0);
  sink.clear();
  hide_hand_on_request(SOUTH);
  EXPECT_EQ(get_demand_open_seat(), NO_SEAT);
  EXPECT_EQ(sink.calls, std::vector<std::string>{"invalidate_hand 0"});
}

// A full redraw sends 4 seats times 4 suits, 16 lines, and each must carry the deferred mark so
// that the windows are not painted sixteen times. The flag has to be off again on return, which
// the single show_suit at the end confirms from the outside.
TEST_F(Bridge, ShowingTheDealDefersEachRedrawToTheEnd) {
  give_deal(RUN_DEAL);
  set_gstat(GS_DEALT);
  sink.clear();
  show_deal_hands(false);
  EXPECT_FALSE(get_defer_redraw());
  ASSERT_EQ(sink.count("suit_cards "), 16);
  for (const std::string& line : sink.with_prefix("suit_cards "))
    EXPECT_NE(line.find(" deferred"), std::string::npos) << line;
  EXPECT_EQ(sink.calls.front(), "init_player_positions");
  EXPECT_EQ(sink.calls.back(), "clear_play_window_info");

  sink.clear();
  show_deal_hands(true);
  // With true the list ends in one redraw of all hands; with false it ended in clearing the
  // information of the play window.
  EXPECT_EQ(sink.calls.back(), "redraw_all_hands");
  sink.clear();
  show_suit(13, NORTH, SPADES, true);
  EXPECT_EQ(sink.calls.at(0).find(" deferred"), std::string::npos);
}

// Each row pairs a call with the complete list of lines it must send, in order.
TEST_F(Bridge, ForwardingCalls) {
  struct row {
    // A plain function pointer takes lambdas without captures, so a row cannot reach the fixture's
    // members; that is why the loop below clears and compares the sink.
    void (*call)();
    std::vector<std::string> expected;
  } rows[] = {
      {[] { clear_deal_display(); },
       {"clear_trick", "invalidate_hand 0", "invalidate_hand 1", "invalidate_hand 2", "invalidate_hand 3",
        "table_refresh", "clear_record", "contract_box_if_dirty", "clear_result_and_centre", "monitor_clear"}},
      {[] { redraw_play_info(); }, {"info_boxes", "seat_tabs", "update_score"}},
      {[] {
         // This state stays set for the rows that follow, so their order matters. Compared with
         // the row above, the end of the deal adds the control line in front and the centre text
         // behind.
         set_gstat(GS_DEAL_OVER);
         redraw_play_info();
       },
       {"control_line IS 0", "info_boxes", "seat_tabs", "update_score", "centre_text"}},
      {[] { show_played_card(WEST, 12, false, true); }, {}},
      {[] { show_played_card(WEST, 12, true, true); }, {"animate 3 12", "played_card 3 12 win"}},
      {[] { show_alerted_call(4); }, {"alerted_call 4", "auction_record 4"}},
      {[] { show_auction_after(2, false); }, {"auction_record 2"}},
      {[] { show_full_play_record(); }, {"play_record 13"}},
      {[] { show_player_to_play(NO_SEAT); }, {"turn_marker 255 remove"}},
      {[] { rebuild_control_line(1); }, {"control_line IS 1"}},
      {[] { show_trick_counts(); }, {"result_box 255"}},
      {[] { relayout_hands_now(); }, {"relayout 0"}},
      {[] { EXPECT_TRUE(read_color_file("dark")); }, {"color dark"}},
      {[] { show_file_message("x.cfg"); }, {"message_box 4 Error|cannot open the file x.cfg"}},
  };
  for (const row& r : rows) {
    sink.clear();
    r.call();
    // The first expected line serves as the label of a failure. front() on an empty vector is
    // undefined, hence the test for the row that expects nothing.
    EXPECT_EQ(sink.calls, r.expected) << (r.expected.empty() ? "" : r.expected.front());
  }
  // read_color_file returned true in the table, so its result does not say that the scheme has
  // become current.
  EXPECT_STREQ(get_color_file(), "") << "a scheme that did not load is not kept";
}

// Kind 5 must show its box first and then end the program with 8.
TEST_F(Bridge, AMessageBoxOfKindFiveEndsTheProgram) {
  EXPECT_FATAL_EXIT(message_box(5, MBX_OK, 0, "broken", nullptr), 8);
  // The box is looked up in this test's own sink after the exit was caught, which shows that it
  // was sent before the program ended.
  EXPECT_EQ(sink.count("message_box 5 Breakdown|broken"), 1);
}

// Kind 6 shares the caption Breakdown with kind 5 but returns to the caller. Without a caption of
// its own a box gets one by its kind, as Info for 0, while a given caption wins, as for kind 3. A
// null text counts as empty.
TEST_F(Bridge, OnlyKindFiveStopsAndTextsStayInTheBuffer) {
  EXPECT_EQ(message_box(6, MBX_OK, 0, "odd", nullptr), IDX_OK);
  EXPECT_EQ(sink.count("message_box 6 Breakdown|odd"), 1);
  EXPECT_FALSE(sink.monitor_has("fatal error"));
  message_box(0, MBX_OK, 0, nullptr, nullptr);
  EXPECT_EQ(sink.count("message_box 0 Info|"), 1);
  message_box(3, MBX_OK, 0, "%s", "Given", {"x"});
  EXPECT_EQ(sink.count("message_box 3 Given|x"), 1);
  const std::string long_text(5000, 'a');
  sink.clear();
  message_box(0, MBX_OK, 0, "<%s>", nullptr, {long_text.c_str()});
  ASSERT_EQ(sink.calls.size(), 1u);
  // The 5000 letters do not fit: the recorded line has to stay below 2100 characters, its caption
  // included, and the cut must leave the beginning of the text as it was.
  EXPECT_LT(sink.calls[0].size(), 2100u);
  EXPECT_EQ(sink.calls[0].rfind("message_box 0 Info|<aaaa", 0), 0u);
}

}  // namespace
