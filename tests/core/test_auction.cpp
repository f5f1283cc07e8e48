// Auction and contract.
#include <sstream>
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/gamestate.h"
#include "core/timing.h"
#include "core/types.h"
#include "platform/platform.h"
#include "tests/support/engine_fixture.h"

namespace {

struct call_nums {
  int level, kind;
};

// "1H", "3NT", "P", "X", "XX" as the numbers make_call takes.
call_nums nums(const std::string& text) {
  if (text == "P") return {0, CALL_PASS};
  if (text == "X") return {0, CALL_DOUBLE};
  if (text == "XX") return {0, CALL_REDOUBLE};
  const std::string strain = text.substr(1);
  const int kind = strain == "NT" ? NOTRUMP : static_cast<int>(std::string("CDHS").find(strain));
  return {text[0] - '0', kind};
}

int code(const std::string& text) {
  const call_nums n = nums(text);
  return n.level * 16 + n.kind;
}

class Auction : public EngineTest {
 protected:
  // Makes each call of the blank-separated list; every one must be accepted.
  void calls(const std::string& list) {
    std::istringstream in(list);
    std::string c;
    while (in >> c) {
      const call_nums n = nums(c);
      ASSERT_TRUE(make_call(n.level, n.kind, 0)) << c << " in " << list;
    }
  }
  void points(std::initializer_list<int> announced) {
    for (int p : announced) {
      const int c = POINTS_CALL_FIRST + p;
      ASSERT_TRUE(make_call(c >> 4, c & 15, 0)) << p;
    }
  }
};

TEST_F(Auction, TheFirstNamerOfTheStrainDeclares) {
  struct row {
    int dealer;
    const char* calls;
    int declarer, strain, level, doubling;
    bool over;
  } rows[] = {
      {NORTH, "1H P 2H", NORTH, HEARTS, 2, 1, false},
      {NORTH, "1H 1S 2H 2S P P P", EAST, SPADES, 2, 1, true},
      {NORTH, "1C X XX P P P", NORTH, CLUBS, 1, 4, true},
      {EAST, "1NT P 3NT P P P", EAST, NOTRUMP, 3, 1, true},
      {WEST, "P 1D P 2D", NORTH, DIAMONDS, 2, 1, false},
      {NORTH, "P P P", NO_SEAT, 255, 0, 1, false},
      {NORTH, "P P P P", NO_SEAT, 255, 0, 1, true},
      {NORTH, "1C P P P", NORTH, CLUBS, 1, 1, true},
  };
  for (const row& r : rows) {
    reset_auction_for_test();
    set_dealer(r.dealer);
    reset_auction();
    calls(r.calls);
    EXPECT_EQ(get_declarer(), r.declarer) << r.calls;
    EXPECT_EQ(get_contract_strain(), r.strain) << r.calls;
    EXPECT_EQ(get_contract_level(), r.level) << r.calls;
    EXPECT_EQ(get_contract_doubled(), r.doubling) << r.calls;
    EXPECT_EQ(is_auction_over(), r.over) << r.calls;
  }
  // The last row: North declares 1C.
  EXPECT_EQ(get_dummy(), SOUTH);
  EXPECT_EQ(get_declaring_side(), 0);
  EXPECT_EQ(get_defending_side(), 1);
  EXPECT_EQ(get_contract_tricks(), 7);
}

TEST_F(Auction, IllegalCallsAreRefusedAndChangeNothing) {
  struct row {
    const char* before;
    const char* call;
    int level;  // used when call is null
    int kind;
    const char* message;
  } rows[] = {
      {"1NT", "1S", 0, 0, "bid level 1 is not sufficient for this suit\n"},
      {"1S", "1H", 0, 0, "bid level 1 is not sufficient for this suit\n"},
      {"1H", "1H", 0, 0, "bid level 1 is not sufficient for this suit\n"},
      {"", "X", 0, 0, "DOUBLE/REDOUBLE requires an existing bid\n"},
      {"P", "XX", 0, 0, "DOUBLE/REDOUBLE requires an existing bid\n"},
      {"1H X", "X", 0, 0, "DOUBLE not possible\n"},           // a doubled contract
      {"1H P", "X", 0, 0, "DOUBLE not possible\n"},           // partner's bid
      {"1H X P", "XX", 0, 0, "REDOUBLE not possible\n"},      // by a defender
      {"1H", "XX", 0, 0, "REDOUBLE not possible\n"},          // not doubled
      {"1H X XX", "XX", 0, 0, "REDOUBLE not possible\n"},
      {"", nullptr, 0, HEARTS, "bid level out of range\n"},
      {"", nullptr, 8, HEARTS, "invalid call: level 8, kind 2\n"},
      {"", nullptr, 1, 8, "invalid call: level 1, kind 8\n"},
      {"", nullptr, 0, -1, "invalid call: level 0, kind -1\n"},
      {"", nullptr, 13, 11, "invalid call: level 13, kind 11\n"},  // a point announcement
      // No call once the auction is over: it would reopen it.
      {"1S P P P", "2H", 0, 0, "the auction is over\n"},
      {"P P P P", "1C", 0, 0, "the auction is over\n"},
      {"1C X XX P P P", "P", 0, 0, "the auction is over\n"},
  };
  for (const row& r : rows) {
    reset_auction_for_test();
    calls(r.before);
    const int last = get_last_call_index();
    const int bidder = get_bidder();
    const int declarer = get_declarer();
    const int doubling = get_contract_doubled();
    call_nums n = r.call ? nums(r.call) : call_nums{r.level, r.kind};
    sink.clear();
    EXPECT_FALSE(check_call_legal(bidder, n.level, n.kind, false)) << r.before << " + " << r.message;
    EXPECT_EQ(sink.monitor_text, "");
    EXPECT_FALSE(make_call(n.level, n.kind, 0)) << r.before << " + " << r.message;
    EXPECT_EQ(sink.monitor_text, r.message);
    EXPECT_EQ(get_last_call_index(), last);
    EXPECT_EQ(get_bidder(), bidder);
    EXPECT_EQ(get_declarer(), declarer);
    EXPECT_EQ(get_contract_doubled(), doubling);
  }
}

TEST_F(Auction, TakingBackTheLastPassReopensTheAuction) {
  // The undo of the bidding starts the auction again and makes the kept
  // calls once more.
  calls("1S P P P");
  ASSERT_TRUE(is_auction_over());
  reset_auction();
  calls("1S P P");
  EXPECT_FALSE(is_auction_over());
  calls("2H P P P");  // West's 2H
  EXPECT_EQ(get_declarer(), WEST);
  EXPECT_EQ(get_contract_strain(), HEARTS);
  EXPECT_EQ(get_contract_level(), 2);
  EXPECT_TRUE(is_auction_over());
  EXPECT_EQ(sink.monitor_text, "");
}

TEST_F(Auction, SufficientBidsDoublesAndRedoublesAreLegal) {
  // North 1NT, East 2C doubled by South and redoubled by West, North 2D,
  // South 3C: South named clubs first for North-South.
  calls("1NT 2C X XX 2D P 3C");
  EXPECT_EQ(get_declarer(), SOUTH);
  EXPECT_EQ(get_contract_doubled(), 1);
  EXPECT_EQ(sink.monitor_text, "");
}

// Each bid doubled by the next seat and redoubled by the bidder's partner:
// the 35 bids give 105 legal calls.
std::vector<std::string> long_auction() {
  static const char* strains[] = {"C", "D", "H", "S", "NT"};
  std::vector<std::string> out;
  for (int level = 1; level <= 7; ++level)
    for (const char* s : strains) {
      out.push_back(std::to_string(level) + s);
      out.push_back("X");
      out.push_back("XX");
    }
  return out;
}

TEST_F(Auction, AFullAuctionDropsItsOldestTwentyCalls) {
  const std::vector<std::string> all = long_auction();
  for (int i = 0; i < 60; ++i) calls(all[i]);
  EXPECT_EQ(get_last_call_index(), 59);
  calls(all[60]);  // the sixty-first call: 5C by North
  EXPECT_EQ(get_last_call_index(), 40);
  EXPECT_EQ(get_call(40), code("5C"));
  EXPECT_EQ(get_call_seat(40), NORTH);
  EXPECT_EQ(get_call(0), code(all[20]));
  EXPECT_EQ(get_call(39), code(all[59]));
  EXPECT_EQ(get_call(41), NO_CALL);
  EXPECT_FALSE(is_jump_bid(40));  // its contract before (4NT redoubled) moved with it
  EXPECT_EQ(get_declarer(), NORTH);
  EXPECT_EQ(get_contract_doubled(), 1);
  EXPECT_EQ(sink.count("table_refresh"), 1);

  // Later overflows drop twenty more each time; the first namers are kept.
  for (size_t i = 61; i < all.size(); ++i) calls(all[i]);
  EXPECT_EQ(get_last_call_index(), 44);
  EXPECT_EQ(get_call(44), code("XX"));
  EXPECT_EQ(get_call(42), code("7NT"));
  EXPECT_EQ(get_declarer(), NORTH);  // North bid 1NT at the fifth bid
  EXPECT_EQ(get_contract_level(), 7);
  EXPECT_EQ(get_contract_doubled(), 4);
  EXPECT_EQ(sink.count("table_refresh"), 3);
}

TEST_F(Auction, MiniFormAnnouncementsChooseTheDeclarer) {
  set_gmode(GM_MINI);
  struct row {
    int dealer;
    std::initializer_list<int> announced;  // dealer first
    int declarer;
  } rows[] = {
      {NORTH, {10, 8, 12, 6}, SOUTH},   // North-South 22: the partner announced more
      {NORTH, {10, 12, 8, 10}, EAST},   // East-West 22: the left-hand opponent
      {NORTH, {10, 10, 10, 5}, NORTH},  // a tie within the side goes to the dealer
      {NORTH, {5, 10, 5, 10}, EAST},    // and to the left-hand opponent
      {EAST, {5, 10, 5, 20}, NORTH},    // dealer East: North is the right-hand opponent
      {NORTH, {10, 10, 10, 10}, NO_SEAT},
      {NORTH, {0, 40, 0, 40}, EAST},
  };
  for (const row& r : rows) {
    reset_auction_for_test();
    set_dealer(r.dealer);
    points(r.announced);
    EXPECT_EQ(get_declarer(), r.declarer) << r.dealer;
    EXPECT_EQ(get_contract_level(), 0);
    EXPECT_EQ(is_auction_over(), r.declarer == NO_SEAT);
    if (r.declarer != NO_SEAT) {
      EXPECT_EQ(get_bidder(), r.declarer);
      EXPECT_EQ(get_last_caller(), prev_seat(r.dealer));
    }
  }
}

TEST_F(Auction, MiniFormDeclarerBidsTheContract) {
  set_gmode(GM_MINI);
  points({10, 8, 12, 6});
  // Dummy's hand is shown as soon as declarer is known.
  EXPECT_EQ(sink.count("suit_cards 0 "), 4);
  EXPECT_FALSE(is_auction_over());
  EXPECT_FALSE(is_jump_bid(2));
  // A point announcement is no contract, nor is a level above 7.
  EXPECT_FALSE(make_call(13, 11, 0));
  EXPECT_FALSE(make_call(9, SPADES, 0));
  EXPECT_FALSE(make_call(1, 12, 0));
  EXPECT_EQ(get_last_call_index(), 3);
  calls("4S");
  EXPECT_TRUE(is_auction_over());
  EXPECT_EQ(get_declarer(), SOUTH);
  EXPECT_EQ(get_contract_strain(), SPADES);
  EXPECT_EQ(get_contract_level(), 4);
  EXPECT_EQ(get_last_caller(), SOUTH);
}

TEST_F(Auction, ASecondSaveKeepsTheFirst) {
  set_dealer(EAST);
  reset_auction();
  calls("1H P");
  save_and_reset_auction();
  EXPECT_EQ(get_last_call_index(), -1);
  EXPECT_EQ(get_bidder(), EAST);
  EXPECT_EQ(get_declarer(), NO_SEAT);
  calls("1S");
  save_and_reset_auction();  // a save is held: this one is not kept
  EXPECT_EQ(get_last_call_index(), -1);
  restore_saved_auction();
  EXPECT_EQ(get_last_call_index(), 1);
  EXPECT_EQ(get_call(0), code("1H"));
  EXPECT_EQ(get_declarer(), EAST);
  EXPECT_EQ(get_bidder(), WEST);
  calls("2H");
  restore_saved_auction();  // nothing held any more
  EXPECT_EQ(get_last_call_index(), 2);
  save_and_reset_auction();  // after a restore the next save is kept again
  restore_saved_auction();
  EXPECT_EQ(get_call(2), code("2H"));
}

TEST_F(Auction, AlertAndStopMarks) {
  ASSERT_TRUE(make_call(1, CLUBS, ANN_ALERT));
  ASSERT_TRUE(make_call(0, CALL_PASS, ANN_STOP_N));
  EXPECT_TRUE(call_has_alert(0));
  EXPECT_FALSE(call_has_stop(0));
  EXPECT_TRUE(call_has_stop(1));
  EXPECT_TRUE(call_has_stop_n(1));
  EXPECT_FALSE(call_has_alert_n(1));
  EXPECT_FALSE(call_has_alert(-1));
  EXPECT_FALSE(call_has_alert(2));

  // The last call keeps a stop mark; an alert or no mark is replaced.
  sink.clear();
  set_last_call_mark(ANN_ALERT);
  EXPECT_FALSE(call_has_alert(1));
  calls("1D");
  set_last_call_mark(ANN_STOP);
  EXPECT_TRUE(call_has_stop(2));
  EXPECT_EQ(sink.count("alerted_call 2"), 1);
  set_last_call_mark(ANN_STOP);  // unchanged: not redrawn
  EXPECT_EQ(sink.count("alerted_call 2"), 1);

  // A seat's call among the last four; marks with an alert or stop are redrawn.
  calls("P 1S");  // North 1C, East P, South 1D, West P, North 1S
  sink.clear();
  set_call_mark_of_seat(SOUTH, ANN_ALERT_N);
  EXPECT_TRUE(call_has_alert_n(2));
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"alerted_call 2", "auction_record 2"}));
  set_call_mark_of_seat(NORTH, ANN_NONE);
  EXPECT_TRUE(call_has_alert(0));  // call 0 is not among the last four
  EXPECT_EQ(get_call(4), code("1S"));
}

TEST_F(Auction, JumpBids) {
  struct row {
    const char* calls;
    bool jump;  // of the last call
  } rows[] = {
      {"1H", false}, {"2H", true},     {"1H 2H", false}, {"1H 2S", true},  // 1S would have done
      {"1S 2H", false}, {"1H 3C", true}, {"1H X", false}, {"1H P", false},
  };
  for (const row& r : rows) {
    reset_auction_for_test();
    calls(r.calls);
    EXPECT_EQ(is_jump_bid(get_last_call_index()), r.jump) << r.calls;
  }
  EXPECT_FALSE(is_jump_bid(-1));
}

TEST_F(Auction, EarlierCallsRoundsAndCallers) {
  set_dealer(SOUTH);
  reset_auction();
  EXPECT_EQ(get_bid_round(SOUTH), 1);
  EXPECT_EQ(get_earlier_call(SOUTH, 0), NO_CALL);
  EXPECT_EQ(get_call(-1), CALL_PASS);
  calls("1C 1D 1H 1S 1NT");  // South, West, North, East, South
  EXPECT_EQ(get_bidder(), WEST);
  EXPECT_EQ(get_last_caller(), SOUTH);
  EXPECT_EQ(get_call_seat(4), SOUTH);
  // West on turn: its own last call, then its left-hand opponent's, ...
  EXPECT_EQ(get_earlier_call(WEST, 0), code("1D"));
  EXPECT_EQ(get_earlier_call(WEST, 1), code("1H"));
  EXPECT_EQ(get_earlier_call(WEST, 3), code("1NT"));
  // Another seat: one call further back.
  EXPECT_EQ(get_earlier_call(SOUTH, 0), code("1C"));
  EXPECT_EQ(get_earlier_call(SOUTH, 3), code("1S"));
  EXPECT_EQ(get_earlier_call(SOUTH, 4), NO_CALL);
  EXPECT_EQ(get_bid_round(WEST), 2);
  EXPECT_EQ(get_bid_round(NORTH), 2);
  EXPECT_EQ(get_bid_round(SOUTH), 2);
}

TEST_F(Auction, EachCallIsShownAndAComputerSeatWaits) {
  set_seat_kind(NORTH, SK_COMPUTER, 'I');
  set_seat_kind(EAST, SK_HUMAN, 'I');
  set_delay(50, 'U');
  plat_fake_reset_slept();
  sink.clear();
  calls("1C");
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"table_auction 0", "auction_record 0"}));
  EXPECT_GT(plat_fake_slept_ms(), 0u);
  plat_fake_reset_slept();
  calls("P");
  EXPECT_EQ(plat_fake_slept_ms(), 0u);
}

TEST_F(Auction, SettingTheContractWithoutAnAuction) {
  set_declarer(WEST);
  set_contract_strain(NOTRUMP);
  set_contract_level(3);
  set_contract_doubled(2);
  set_declarer(9);
  set_contract_strain(6);
  set_contract_level(8);
  set_contract_doubled(3);
  EXPECT_EQ(get_declarer(), WEST);
  EXPECT_EQ(get_dummy(), EAST);
  EXPECT_EQ(get_contract_strain(), NOTRUMP);
  EXPECT_EQ(get_contract_level(), 3);
  EXPECT_EQ(get_contract_doubled(), 2);
  EXPECT_NE(sink.monitor_text.find("invalid contract level 8"), std::string::npos);
  set_declarer(NO_SEAT);
  EXPECT_EQ(get_dummy(), NO_SEAT);
  EXPECT_EQ(get_declaring_side(), 1);
  EXPECT_EQ(get_defending_side(), 0);
}

}  // namespace
