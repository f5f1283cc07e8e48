// Dealing: known and random cards, the deal lines of lesson files, and a
// new deal started and shown.
#include <string>
#include <utility>
#include <vector>

#include "core/cards.h"
#include "core/dealing.h"
#include "core/gamestate.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/types.h"
#include "platform/platform.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// The hand of a seat as "spades.hearts.diamonds.clubs", ranks from the ace down.
std::string hand_of(int seat) {
  static const char* ranks = "23456789TJQKA";
  std::string text;
  for (int suit = SPADES; suit >= CLUBS; --suit) {
    if (suit != SPADES) text += '.';
    for (int r = 12; r >= 0; --r)
      if (card_owner(make_card(r, suit)) == seat) text += ranks[r];
  }
  return text;
}

int hand_size(int seat) {
  int n = 0;
  for (int c = 0; c < 52; ++c)
    if (card_owner(c) == seat) ++n;
  return n;
}

std::vector<std::pair<int, int>> g_reported;
void record_card(int mark_or_seat, int card) { g_reported.emplace_back(mark_or_seat, card); }

// Starts the tokenizer on the line, as the lesson reader does before it
// hands the rest of the line to a scanner.
void begin_line(const char* line) {
  int mode = TM_NEW_LINE;
  get_next_token(line, nullptr, &mode);
}

class Dealing : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_reported.clear();
    set_dealer(NORTH);
  }
};

TEST_F(Dealing, TheTimeInSecondsSeedsTheDeal) {
  plat_fake_set_time(30000);  // seed 0
  deal_unknown_cards();
  EXPECT_EQ(hand_of(NORTH), "A6432.Q962.AT7.9");
  EXPECT_EQ(hand_of(EAST), "KQT5.A5.J65.Q872");
  EXPECT_EQ(hand_of(SOUTH), "8.KT8.Q9842.KT65");
  EXPECT_EQ(hand_of(WEST), "J97.J743.K3.AJ43");
  EXPECT_TRUE(all_hands_complete());
  EXPECT_EQ(sink.count("message_box"), 0);

  // The seed repeats with the time modulo 30000 and within one second.
  const std::string first[4] = {hand_of(0), hand_of(1), hand_of(2), hand_of(3)};
  for (int64_t t : {int64_t{60000}, int64_t{0}}) {
    reset_card_records(false, NO_SEAT);
    plat_fake_set_time(t);
    deal_unknown_cards();
    for (int s = 0; s < 4; ++s) EXPECT_EQ(hand_of(s), first[s]) << "time " << t;
  }
  reset_card_records(false, NO_SEAT);
  plat_fake_set_time(30001);
  deal_unknown_cards();
  EXPECT_NE(hand_of(NORTH), first[NORTH]);
  EXPECT_TRUE(all_hands_complete());
}

// The scripted test build's deal step holds the calendar time alone, its
// timers on the real tick count: the same seconds deal the same cards.
TEST_F(Dealing, AHeldTimeSeedsTheDealWithTheRealClockOn) {
  plat_fake_clock(false);
  const auto deal_at = [](int64_t seconds) {
    reset_card_records(false, NO_SEAT);
    plat_fake_set_time(seconds);
    plat_fake_hold_time(true);
    deal_unknown_cards();
    plat_fake_hold_time(false);
    return std::vector<std::string>{hand_of(NORTH), hand_of(EAST), hand_of(SOUTH), hand_of(WEST)};
  };
  const std::vector<std::string> seed_zero{"A6432.Q962.AT7.9", "KQT5.A5.J65.Q872", "8.KT8.Q9842.KT65",
                                           "J97.J743.K3.AJ43"};
  EXPECT_EQ(deal_at(30000), seed_zero);
  EXPECT_EQ(deal_at(30000), seed_zero);
  EXPECT_EQ(deal_at(12345), deal_at(12345));
  EXPECT_NE(deal_at(12345), seed_zero);
  // Sleeps are real: none is counted as the test clock counts them.
  plat_fake_hold_time(true);
  plat_sleep_ms(1);
  EXPECT_EQ(plat_fake_slept_ms(), 0u);
  plat_fake_hold_time(false);
}

TEST_F(Dealing, TheFirstCardGoesToTheDealersLeft) {
  // With the dealer West, North takes the first card, so North gets what
  // East got with the dealer North.
  plat_fake_set_time(30000);
  set_dealer(WEST);
  deal_unknown_cards();
  EXPECT_EQ(hand_of(NORTH), "KQT5.A5.J65.Q872");
  EXPECT_EQ(hand_of(WEST), "A6432.Q962.AT7.9");
}

TEST_F(Dealing, FixedHandsKeepTheirCardsAndTheOthersAreDealt) {
  give_deal("N:AKQJ.AKQ.AKQ.AKQ ... ... ...");
  plat_fake_set_time(12345);
  deal_unknown_cards();
  EXPECT_EQ(hand_of(NORTH), "AKQJ.AKQ.AKQ.AKQ");
  for (int s : {EAST, SOUTH, WEST}) EXPECT_EQ(hand_size(s), 13) << s;
  EXPECT_TRUE(all_hands_complete());

  // Two fixed hands: the other two share the remaining 26.
  reset_card_records(false, NO_SEAT);
  give_deal("N:AKQJ.AKQ.AKQ.AKQ ... T987.JT9.JT9.JT9 ...");
  deal_unknown_cards();
  EXPECT_EQ(hand_of(SOUTH), "T987.JT9.JT9.JT9");
  EXPECT_EQ(hand_size(EAST), 13);
  EXPECT_EQ(hand_size(WEST), 13);
}

TEST_F(Dealing, AShortFixedHandIsReportedAndNotCompleted) {
  give_deal("N:AKQJT.... ... ... ...");  // North holds 5 cards
  deal_unknown_cards();
  EXPECT_EQ(hand_size(NORTH), 5);
  for (int s : {EAST, SOUTH, WEST}) EXPECT_EQ(hand_size(s), 13);
  auto boxes = sink.with_prefix("message_box 3 ");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("98"), std::string::npos) << boxes[0];  // text 98: the count and the seat

  // All four hands hold cards: nothing is dealt.
  sink.clear();
  reset_card_records(false, NO_SEAT);
  give_deal("N:A... K... Q... J...");
  deal_unknown_cards();
  for (int s = 0; s < 4; ++s) EXPECT_EQ(hand_size(s), 1);
}

TEST_F(Dealing, HandsAreCheckedOnceAfterDealing) {
  // A new deal as the lesson runner makes it: the known cards placed, the
  // open hands dealt. Only a hand still short after dealing is reported.
  struct row {
    const char* fixed;  // "" for a random deal
    int short_seat;     // the one hand reported, or NO_SEAT
  } rows[] = {
      {"", NO_SEAT},
      {"N:A6432.Q962.AT7.9 ... ... ...", NO_SEAT},
      {"S:8.KT8.Q9842.KT65 ... ... ...", NO_SEAT},
      {"N:A6432.Q962.AT7. ... ... ...", NORTH},  // 12 cards
      {"N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT6 J97.J743.K3.AJ43", SOUTH},  // all fixed
  };
  for (const row& r : rows) {
    reset_card_records(false, NO_SEAT);
    if (r.fixed[0]) give_deal(r.fixed);
    sink.clear();
    plat_fake_set_time(30000);
    start_new_deal();
    deal_unknown_cards();
    EXPECT_EQ(sink.count("message_box 3 "), is_seat(r.short_seat) ? 1 : 0) << r.fixed;
    for (int s = 0; s < 4; ++s) EXPECT_EQ(hand_size(s), s == r.short_seat ? 12 : 13) << r.fixed;
  }
}

TEST_F(Dealing, AnOverfullFixedHandLeavesNoCardUndealt) {
  // North holds 14 cards: the three open hands share the 38 left, and every
  // card of the pack ends in a hand.
  give_deal("N:AKQJT98765432.A.. ... ... ...");
  deal_unknown_cards();
  for (int c = 0; c < 52; ++c) EXPECT_TRUE(is_seat(card_owner(c))) << c;
  EXPECT_EQ(hand_size(EAST) + hand_size(SOUTH) + hand_size(WEST), 38);
  EXPECT_GE(sink.count("message_box 3 "), 2);  // North and one short hand
}

TEST_F(Dealing, TheTournamentFormMarksTheExternHandsAsPossible) {
  set_gmode(GM_TOURNAMENT);
  set_seat_kind(EAST, SK_EXTERN, 'U');
  set_seat_kind(WEST, SK_EXTERN, 'U');
  give_deal("N:AKQJ.AKQ.AKQ.AKQ ... T987.JT9.JT9.JT9 ...");
  deal_unknown_cards();
  int unknown = 0;
  for (int c = 0; c < 52; ++c) {
    const card_status* r = get_card_record(c);
    EXPECT_EQ(r->state, 'H') << c;
    if (card_owner(c) == NO_SEAT) {
      ++unknown;
      EXPECT_TRUE(may_hold_card(EAST, c) && may_hold_card(WEST, c)) << c;
    }
  }
  EXPECT_EQ(unknown, 26);
  EXPECT_EQ(sink.count("message_box"), 0);
}

TEST_F(Dealing, KnownCardsArePlacedAgainForTheSameDeal) {
  give_deal("N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43");
  set_gstat(GS_PLAY);
  start_new_deal();
  EXPECT_EQ(get_gstat(), GS_DEALT);
  EXPECT_EQ(hand_of(EAST), "KQT5.A5.J65.Q872");
  for (int c = 0; c < 52; ++c) EXPECT_EQ(get_card_status(c), 'H');
  EXPECT_EQ(sink.count("message_box"), 0);

  // In the Tournament form the Extern hands are not checked; their unknown
  // cards are marked as possible.
  reset_card_records(false, NO_SEAT);
  set_gmode(GM_TOURNAMENT);
  set_seat_kind(EAST, SK_EXTERN, 'U');
  give_deal("N:A6432.Q962.AT7.9 ... 8.KT8.Q9842.KT65 J97.J743.K3.AJ43");
  place_known_cards();
  EXPECT_EQ(sink.count("message_box"), 0);
  EXPECT_EQ(get_card_status(card_of("sK")), 'H');
  EXPECT_TRUE(may_hold_card(EAST, card_of("sK")));
}

TEST_F(Dealing, ShowingANewDealRecreatesTheHands) {
  plat_fake_set_time(30000);
  deal_unknown_cards();
  set_gstat(GS_NOTHING);
  sink.clear();
  show_new_deal();
  EXPECT_EQ(get_gstat(), GS_DEALT);
  EXPECT_EQ(sink.count("init_player_positions"), 1);
  EXPECT_EQ(sink.count("suit_cards 0 3: 51/0 19/0 11/0 7/0 3/0"), 2);  // North's spades, shown twice
}

TEST_F(Dealing, SuitLinesReportTheirCardsWithMarks) {
  const int sA = card_of("sA"), sK = card_of("sK"), s3 = card_of("s3"), s2 = card_of("s2");
  struct row {
    int form;
    const char* rest;
    std::vector<std::pair<int, int>> expected;
  } rows[] = {
      {4, "AK-32", {{3, sA}, {3, sK}, {1, s3}, {1, s2}}},
      {4, "AK  32", {{3, sA}, {3, sK}, {1, s3}, {1, s2}}},
      {4, "AK\t 32", {{3, sA}, {3, sK}, {1, s3}, {1, s2}}},
      {4, "A K 3", {{3, sA}, {3, sK}, {3, s3}}},  // one blank changes nothing
      {5, "QJ-T", {{3, card_of("hQ")}, {3, card_of("hJ")}, {1, card_of("hT")}}},
      {7, "a2\r\n", {{3, card_of("cA")}, {3, card_of("c2")}}},
      {0, "A -K 3", {{0, sA}, {0, s3}}},  // a word with '-' is skipped
      {2, "Kx Q", {{0, card_of("dK")}, {0, card_of("dQ")}}},  // the first letter of a word
      {9, "J 9", {{2, card_of("hJ")}, {2, card_of("h9")}}},
      // Z is no rank and Y the unknown card: reported with ranks 15 and 13
      // for the reader to refuse.
      {4, "AZY-2", {{3, sA}, {3, SPADES + 4 * 15}, {3, SPADES + 4 * 13}, {1, s2}}},
      {1, "Z 7", {{0, HEARTS + 4 * 15}, {0, card_of("h7")}}},
  };
  for (const row& r : rows) {
    g_reported.clear();
    begin_line(r.rest);
    scan_suit_cards(r.form, record_card);
    EXPECT_EQ(g_reported, r.expected) << r.form << " " << r.rest;
  }
}

TEST_F(Dealing, HandLinesReportTheirCardsWithTheSeat) {
  struct row {
    const char* line;
    bool continue_line;
    std::vector<std::pair<int, int>> expected;
  } rows[] = {
      {"S S:AK2 H:J", false,
       {{SOUTH, card_of("sA")}, {SOUTH, card_of("sK")}, {SOUTH, card_of("s2")}, {SOUTH, card_of("hJ")}}},
      {"N S:AK S H:Q", false, {{NORTH, card_of("sA")}, {NORTH, card_of("sK")}, {SOUTH, card_of("hQ")}}},
      {"W C:A D:K,3", false, {{WEST, card_of("cA")}, {WEST, card_of("dK")}, {WEST, card_of("d3")}}},
      {"Q", true, {{WEST, card_of("dQ")}}},  // seat and suit go on from the line before
      {"Q", false, {}},                        // no suit yet: no card
      // Ranks before any suit give nothing; X is no rank.
      {"E AK H:X9", false, {{EAST, HEARTS + 4 * 15}, {EAST, card_of("h9")}}},
      {"N S:AY", false, {{NORTH, card_of("sA")}, {NORTH, SPADES + 4 * 13}}},
      {"H:AK", false, {}},                     // no seat yet: no card
      {"H:AK N H:Q", false, {{NORTH, card_of("hQ")}}},
  };
  for (const row& r : rows) {
    g_reported.clear();
    begin_line(r.line);
    scan_hand_cards(r.continue_line, record_card);
    EXPECT_EQ(g_reported, r.expected) << r.line;
  }
}

TEST_F(Dealing, ThePolishJackIsARankWithinASuit) {
  // Polish letters: seats N E S W, spades P, diamonds K, jack W, queen D.
  set_ui_language(LANG_POLISH);
  struct row {
    const char* line;
    std::vector<std::pair<int, int>> expected;
  } rows[] = {
      {"N P:AKW2", {{NORTH, card_of("sA")}, {NORTH, card_of("sK")}, {NORTH, card_of("sJ")}, {NORTH, card_of("s2")}}},
      {"W P:AKD2", {{WEST, card_of("sA")}, {WEST, card_of("sK")}, {WEST, card_of("sQ")}, {WEST, card_of("s2")}}},
      {"N P:W K:W3", {{NORTH, card_of("sJ")}, {NORTH, card_of("dJ")}, {NORTH, card_of("d3")}}},
  };
  for (const row& r : rows) {
    g_reported.clear();
    begin_line(r.line);
    scan_hand_cards(false, record_card);
    EXPECT_EQ(g_reported, r.expected) << r.line;
  }
}

TEST_F(Dealing, TheScannersReadTheRestOfTheLessonLine) {
  // The lesson reader has read the keyword; the scanner gets what follows.
  int mode = TM_NEW_LINE;
  get_next_token("hand  N S:A", nullptr, &mode);
  mode = TM_NEXT;
  get_next_token(nullptr, nullptr, &mode);
  scan_hand_cards(false, record_card);
  EXPECT_EQ(g_reported, (std::vector<std::pair<int, int>>{{NORTH, card_of("sA")}}));

  g_reported.clear();
  mode = TM_NEW_LINE;
  get_next_token("spades A K", nullptr, &mode);
  mode = TM_NEXT;
  get_next_token(nullptr, nullptr, &mode);
  scan_suit_cards(0, record_card);
  scan_suit_cards(0, record_card);  // the line is used up
  EXPECT_EQ(g_reported, (std::vector<std::pair<int, int>>{{0, card_of("sA")}, {0, card_of("sK")}}));
}

}  // namespace
