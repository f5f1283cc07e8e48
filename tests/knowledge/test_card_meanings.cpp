// What each card of a holding would show: opening leads, later leads,
// following suit and discarding under the lead and signal agreements, and
// the texts of the meaning codes.
#include <string>

#include "core/auction.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/types.h"
#include "knowledge/card_meanings.h"
#include "knowledge/conventions.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// Turns the marks for one holding into a string that a table row can state. A test first sets a
// contract or plays cards, since the marks depend on that state, and then asks for a seat, suit,
// trick and position. The holding is passed separately and need not be what the seat was dealt, so
// one position serves for many holdings.
class CardMeanings : public EngineTest {
 protected:
  // West on lead against the contract, South declaring.
  static void contract(int strain, int level) {
    set_declarer(SOUTH);
    set_contract_strain(strain);
    set_contract_level(level);
  }
  // "A K 7 3" -> the marks of the held cards, highest first: "A 34/90 7 -33/-1";
  // a weight of 0 is left out.
  static std::string marks(int seat, int suit, int trick, int position, const std::string& holding,
                           signal_limits* limits = nullptr) {
    // Entries 0 to 12 are flags by rank, from the two up to the ace; entry 13 is the number of
    // cards held.
    uint8_t held[14] = {};
    for (char c : holding) {
      if (c == ' ') continue;
      const int rank = rank_from_letter(c);
      held[rank] = 1;
      held[13]++;
    }
    // Left uninitialised: the loop below reads all 13 entries of both arrays, so mark_suit_conv
    // has to write every one, also for ranks not held.
    int16_t codes[13], weights[13];
    mark_suit_conv(seat, suit, trick, position, held, codes, weights, limits);
    std::string out;
    for (int r = 12; r >= 0; --r) {
      // A card is skipped only if both numbers are 0, so "A 0/90" still appears. A mark on a card
      // outside the holding returns a text that no row expects, which fails the test.
      if (codes[r] == 0 && weights[r] == 0) continue;
      if (!held[r]) return "unheld card marked";
      if (!out.empty()) out += " ";
      out += std::string(1, rank_letter(r)) + " " + std::to_string(codes[r]);
      if (weights[r] != 0) out += "/" + std::to_string(weights[r]);
    }
    return out;
  }
  static std::string opening(const std::string& holding, int suit = SPADES) { return marks(WEST, suit, 0, 0, holding); }
  static std::string later(const std::string& holding, int suit = SPADES) { return marks(WEST, suit, 1, 0, holding); }

  struct lead_row {
    const char* holding;
    const char* want;
  };
  static void expect_leads(const lead_row* rows, size_t n, bool later_lead, const char* what, int suit = SPADES) {
    for (size_t i = 0; i < n; ++i)
      EXPECT_EQ(later_lead ? later(rows[i].holding, suit) : opening(rows[i].holding, suit), rows[i].want)
          << what << ": " << rows[i].holding;
  }
};

TEST_F(CardMeanings, OpeningLeadsInASideSuit) {
  contract(HEARTS, 4);
  // Each row has one card at weight 90, the preferred lead; 45 marks a further choice, and -1
  // after the slash goes with a negative code, which says what the card is not. From "A 7" the ace
  // gets 16, the higher of two cards, and the 7 gets -16/-1. Without a slash the number is a code
  // alone: in "K 7 3" the 7 has code -1 and weight 0.
  const lead_row rows[] = {
      {"A", "A 0/90"},
      {"A K", "K 35/90"},
      {"A K 7 3", "A 34/90 7 -33/-1 3 -33/-1"},
      {"A 7", "A 16/90 7 -16/-1"},
      {"A 7 3", "A 0/90 7 -36/-1 3 -36/-1"},
      {"A 7 6 3", "A 0/90 7 -36/-1 6 80/45 3 -36/-1"},
      {"A 8 7 6 3", "A 0/90 8 -36/-1 7 -36/-1 6 -36/-1 3 83/45"},
      {"K 7", "K 16/90"},
      {"K 7 3", "7 -1 3 0/90"},
      {"K 7 6 3", "7 -80/-1 6 80/90 3 -80/-1"},
      {"K Q 7 3", "K 32/90 Q -32/-1 7 -34/-1 3 -34/-1"},
      {"K Q T 7", "K 32/90 Q -32/-1 T -34/-1 7 -34/-1"},
      {"Q J 7", "Q 32/90 J -32/-1 7 -34/-1"},
      {"Q J 7 3", "Q 32/90 J -32/-1 7 80/45 3 -80/-1"},
      {"Q J 9 7", "Q 32/90 J -32/-1 7 5/45"},
      {"K J T 7", "K -35/-1 J 32/90 T -32/-1 7 -34/-1"},
      {"A Q J 7", "A 0/90 Q 0/45 J -32/-1 7 -34/-1"},
      {"K J 9 7", "7 5/90"},
      {"9 7", "9 16/90 7 -16/-1"},
      {"9 7 3", "9 -64/-1 7 -64/-1 3 64/90"},
      {"T 7 3", "7 -64/-1 3 64/90"},
      {"9 7 6 3", "9 -80/-1 7 70/90 6 80/45 3 -80/-1"},
      {"9 7 6 3 2", "9 -83/-1 7 70/90 6 -83/-1 3 -83/-1 2 83/45"},
      {"7 6 3 2", "7 69/90 6 -80/-1 3 80/45 2 -80/-1"},
      {"A Q T 9 3", "A 0/45 T 32/90 9 -32/-1 3 -34/-1"},
      {"T 7 3 2", "7 -80/-1 3 80/90 2 -80/-1"},
  };
  expect_leads(rows, std::size(rows), false, "suit contract");
}

TEST_F(CardMeanings, OpeningLeadsInNotrump) {
  // Long suits are led differently here. From "A 8 7 6 3" the fourth card, the 6, gets 81/90 and
  // the other small ones -82, "not 4. from length"; against hearts the ace had 90 and the fifth
  // card, the 3, had 83/45.
  contract(NOTRUMP, 3);
  const lead_row rows[] = {
      {"A K", "K 35/90"},
      {"A K 7 3", "A 34/90 7 -33/-1 3 -33/-1"},
      {"A 7", "A 16/90 7 -16/-1"},
      {"A 7 3", "7 -1 3 0/90"},
      {"A 7 6 3", "7 -82/-1 6 -82/-1 3 81/90"},
      {"A 8 7 6 3", "8 -82/-1 7 -82/-1 6 81/90 3 -82/-1"},
      {"K 7 3", "7 -1 3 0/90"},
      {"K 7 6 3", "7 -82/-1 6 -82/-1 3 81/90"},
      {"K Q 7 3", "K 32/45 Q -32/-1 7 -82/-1 3 81/90"},
      {"K Q T 7", "K 32/90 Q -32/-1 7 81/45"},
      {"Q J 7", "Q 32/90 J -32/-1 7 -34/-1"},
      {"Q J 7 3", "Q 32/45 J -32/-1 7 -82/-1 3 81/90"},
      {"Q J 9 7", "Q 32/90 J -32/-1 9 -82/-1 7 81/45"},
      {"K J T 7", "K -35/-1 J 32/90 T -32/-1 7 -34/-1"},
      {"A Q J 7", "A 0/45 Q 32/90 J -32/-1 7 -34/-1"},
      {"K J 9 7", "9 -82/-1 7 81/90"},
      {"9 7 3", "9 66/90 7 -66/-1 3 -66/-1"},
      {"T 7 3", "T 5 7 5/90 3 5"},
      {"9 7 6 3", "9 -82/-1 7 70/90 6 -82/-1 3 81/45"},
      {"9 7 6 3 2", "9 -82/-1 7 70/90 6 -82/-1 3 81/45 2 -82/-1"},
      {"7 6 3 2", "7 69/90 6 -82/-1 3 -82/-1 2 81/45"},
      {"A Q T 9 3", "A 0/45 T 32/90 9 -32/-1 3 -34/-1"},
  };
  expect_leads(rows, std::size(rows), false, "notrump");
  // The level counts too: against 3 notrump "K Q 7 3" prefers the 3 and gives the king 45, against
  // 6 the king takes 90.
  contract(NOTRUMP, 6);
  EXPECT_EQ(opening("K Q 7 3"), "K 32/90 Q -32/-1 7 -34/-1 3 -34/-1");
}

TEST_F(CardMeanings, OpeningLeadsInTrumps) {
  // Spades, the default suit of the helpers, are now trumps. From "K 7" the 7 is preferred with
  // code 17, where a side suit prefers the king.
  contract(SPADES, 4);
  const lead_row rows[] = {
      {"K 7", "7 17/90"},
      {"K 7 6 3", "3 17/90"},
      {"Q J 7 3", "J -32/-1 3 17/90"},
      {"Q J T", "Q 32/90 J -32/-1 T -32/-1"},
      {"K Q 7 3", "K 32/90 Q -32/-1 7 -34/-1 3 -34/-1"},
      {"A 7 6 3", "7 -36/-1 6 -36/-1 3 17/90"},
      {"A 7 3", "A 0/90 7 -36/-1 3 -36/-1"},
      {"A K 7", "A 34/90 7 -33/-1"},
      {"Q J", "Q 32/90"},
  };
  expect_leads(rows, std::size(rows), false, "trumps");
}

TEST_F(CardMeanings, OtherLeadAgreementsChangeSingleMarks) {
  contract(HEARTS, 4);
  struct row {
    const char* code;
    const char* holding;
    const char* want;
  };
  // Most rows can be read against the suit table above. "A K 7 3" there prefers the ace with 34,
  // under "hiK" the king with 33; "A 7 6 3" there gives 45 to the third card, the 6, under "ln4"
  // to the fourth, the 3.
  const row rows[] = {
      {"-hiK-lo2-ln5-lwN-3cL-", "A K 7 3", "K 33/90 7 -33/-1 3 -33/-1"},
      {"-hiK-lo2-ln5-lwN-3cL-", "A K", "A 36/90"},
      {"-hiC-lo2-ln5-lwN-3cL-", "A K 7 3", "A 34/90 K 0/45 7 -33/-1 3 -33/-1"},
      {"-hiA-lo1-ln5-lwN-3cL-", "9 7 6 3", "9 69/90 7 -80/-1 6 80/45 3 -80/-1"},
      {"-hiA-lo1-ln5-lwN-3cL-", "T 7 6 3", "7 -80/-1 6 80/90 3 -80/-1"},
      {"-hiA-lo2-ln4-lwN-3cL-", "A 7 6 3", "A 0/90 7 -36/-1 6 -36/-1 3 81/45"},
      {"-hiA-lo2-ln2-lwN-3cL-", "K 7 6 3", "3 5/90"},
      {"-hiA-lo2-lnX-lwN-3cL-", "K 7 6 3", "3 0/90"},
      {"-hiA-lo2-ln5-lwN-3cH-", "9 7 3", "9 66/90 7 -66/-1 3 -66/-1"},
      {"-hiA-lo2-ln5-lwN-3cM-", "9 7 3", "9 -65/-1 7 65/90 3 -65/-1"},
      {"-hiA-lo2-ln5-lwY-3cL-", "K Q 7 3", "K 32/90 Q -32/-1 7 -34/-1 3 -34/-1"},
  };
  for (const row& r : rows) {
    // Side 1 is West and East: West's marks follow the agreement set here.
    set_lead_conv_from_code(1, CONTRACT_SUIT, r.code);
    EXPECT_EQ(opening(r.holding), r.want) << r.code << " " << r.holding;
  }
}

TEST_F(CardMeanings, LaterLeads) {
  contract(HEARTS, 4);
  // After the first trick no card gets 90 or 45; most marks are a code alone, and the only weight
  // is -5. A singleton gives an empty string, since nothing is marked.
  const lead_row suit_rows[] = {
      {"7", ""},
      {"A K 7", "A 34 K -1"},
      {"A K", "A -1 K 35"},
      {"A K 7 3", "A 34 K -1 7 -71 3 71"},
      {"K Q 7 3", "K 32 Q -32 7 -71 3 71"},
      {"Q J 7 3", "Q 32 J -32 7 -71 3 71"},
      {"T 9 7", "T 32 9 -32 7 64"},
      {"K 7 3", "7 -1"},
      {"7 2", "7 16 2 -16"},
      {"9 7 3", "9 -64 7 -64 3 64"},
      {"9 7 6 3", "9 -71/-5 7 70 6 -71/-5 3 71/-5"},
      {"9 7 6 3 2", "9 -83/-5 7 70 6 -83/-5 3 -83/-5 2 83/-5"},
      {"7 6 3 2", "7 69 6 -80/-5 3 80/-5 2 -80/-5"},
      {"Q 7 6 3", "7 -71 6 -71 3 71"},
      {"Q 8 7 6 3", "8 -83 7 -83 6 -83 3 83"},
      {"A 7 6 3", "7 -71 6 -71 3 71"},
      {"Q J T", "Q 32 J -32"},
      {"T 7 3 2", "7 70 3 80/-5 2 -80/-5"},
  };
  expect_leads(suit_rows, std::size(suit_rows), true, "suit contract");
  // Must run while hearts are still trumps, before the contract changes to notrump.
  EXPECT_EQ(later("K 7 3", HEARTS), "3 17");
  contract(NOTRUMP, 3);
  const lead_row notrump_rows[] = {
      {"A K 7 3", "A 34 K -1 7 -82 3 81"},
      {"Q 8 7 6 3", "8 -71 7 -71 6 -71 3 71"},
      {"9 7 3", "9 66 7 -66 3 -66"},
      {"T 9 7", "T 5 9 5 7 -66"},
  };
  expect_leads(notrump_rows, std::size(notrump_rows), true, "notrump");
}

TEST_F(CardMeanings, FollowingSuitThirdHand) {
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  set_dealer(SOUTH);
  driver_deal_hands("N:862.5432.AKQ.K43 KQ4.87.JT87654.2 T9.AKQJT9.9.AQJT AJ753.6.32.98765");
  ASSERT_TRUE(driver_bid("4H P P P"));
  // South declares, so West leads, North plays second and East is third hand, position 2. The
  // count returned shows that both cards were played.
  ASSERT_EQ(driver_play_cards("s5 s2"), 2);
  EXPECT_EQ(marks(EAST, SPADES, 0, 2, "K Q 4"), "K -112 Q 112");

  // The second deal starts from a reset engine, so the sink, seat kinds and dealer are set again
  // before dealing.
  reset_engine_for_test();
  set_window_sink(&sink);
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  set_dealer(SOUTH);
  driver_deal_hands("N:K63.5432.AKQ.K43 852.87.JT87654.2 974.AKQJT9.9.AQJ AQJT.6.32.T98765");
  ASSERT_TRUE(driver_bid("4H P P P"));
  ASSERT_EQ(driver_play_cards("sQ s3"), 2);
  signal_limits limits{};
  // Codes 256 and 257 belong to the attitude group. Ranks count from 0 for the two, so 8, 5 and 2
  // are 6, 3 and 0. This agrees with the limits: 5 and 2 are not above 3 and share 257, the 8 is
  // not below 4 and gets 256.
  EXPECT_EQ(marks(EAST, SPADES, 0, 2, "8 5 2", &limits), "8 256/7 5 257/3 2 257/9");
  EXPECT_EQ(limits.low_limit, 3);
  EXPECT_EQ(limits.high_limit, 4);
  // With "ldC" the same cards move to the count group, 274 and 275, at unchanged weights.
  set_signal_conv_from_code(1, "-ldC-lwN-paA-pwN-dcC-maH-mcL-pcY-dsN-dnN-");
  EXPECT_EQ(marks(EAST, SPADES, 0, 2, "8 5 2"), "8 274/7 5 275/3 2 275/9");
}

TEST_F(CardMeanings, ALaterLeadOfPartnersSuitShowsPresentCount) {
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  set_dealer(SOUTH);
  driver_deal_hands("N:862.5432.AKQ.K43 KQ4.87.JT87654.2 T9.AKQJT9.9.AQJT AJ753.6.32.98765");
  ASSERT_TRUE(driver_bid("4H P P P"));
  ASSERT_EQ(driver_play_cards("s5 s2 s4 sT"), 4);
  // West led spades once: East's return shows its count.
  EXPECT_EQ(marks(EAST, SPADES, 1, 0, "K Q 7"), "K 32 Q -32 7 96");
  // Four cards put 97 on the highest and -97 on the rest; three cards, as in "9 8 7", put 96 on
  // the lowest. Neither is what East was dealt.
  EXPECT_EQ(marks(EAST, SPADES, 1, 0, "8 7 3 2"), "8 97 7 -97 3 -97 2 -97");
  EXPECT_EQ(marks(EAST, SPADES, 1, 0, "9 8"), "8 -97");
  EXPECT_EQ(marks(EAST, SPADES, 1, 0, "9 8 7"), "8 -96 7 96");
  set_signal_conv_from_code(1, "-ldA-lwN-paA-pwN-dcC-maH-mcH-pcN-dsN-dnN-");
  EXPECT_EQ(marks(EAST, SPADES, 1, 0, "K Q 7"), "K 32 Q -32");
  // A suit nobody led: the small-card and length rules.
  EXPECT_EQ(marks(EAST, DIAMONDS, 1, 0, "8 7 3 2"), "8 69 7 -80/-5 3 80/-5 2 -80/-5");
  // Once declarer has led the suit only the honours are read.
  ASSERT_EQ(driver_play_cards("s9 s3 s6 sQ"), 4);
  EXPECT_EQ(marks(EAST, SPADES, 2, 0, "K Q 7"), "K 32 Q -32");
  EXPECT_EQ(marks(EAST, SPADES, 2, 0, "8 7 3 2"), "");
}

TEST_F(CardMeanings, DiscardingMarksTheAttitudeCards) {
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  set_dealer(SOUTH);
  driver_deal_hands("N:863.5432.AKQ.K43 K972.87.JT87654. T5.AKQJT9.9.AQJ2 AQJ4.6.32.T98765");
  ASSERT_TRUE(driver_bid("4H P P P"));
  // East holds no club, so asking about diamonds at position 2 asks about a discard.
  ASSERT_EQ(driver_play_cards("cT c3"), 2);
  set_signal_conv_from_code(1, "-ldA-lwN-paA-pwN-dcC-maO-mcH-pcY-dsN-dnN-");
  // Here 260 falls on the even cards 8 and 2, and 261 on the odd 7. The next agreement gives suit
  // preference codes instead, 288 to 291.
  EXPECT_EQ(marks(EAST, DIAMONDS, 0, 2, "8 7 2"), "8 260/4 7 261/6 2 260/2");
  set_signal_conv_from_code(1, "-ldA-lwN-paA-pwN-dcC-maH-mcH-pcY-dsV-dnN-");
  EXPECT_EQ(marks(EAST, DIAMONDS, 0, 2, "9 7 2"), "9 288/9 7 288/5 2 291/9");
  // Equal honours: the lower shows it holds the higher.
  EXPECT_EQ(marks(EAST, DIAMONDS, 0, 2, "K Q 2"), "K 113 Q -113 2 291/9");
}

TEST_F(CardMeanings, TextsInFiveLanguages) {
  EXPECT_STREQ(card_meaning_text(0), "-");
  EXPECT_STREQ(card_meaning_text(999), "?m?");
  // A negative code needs a text of its own: -82 has one, while -81 gives the same "?m?" as an
  // unknown code.
  EXPECT_STREQ(card_meaning_text(-82), "not 4. from length");
  EXPECT_STREQ(card_meaning_text(-81), "?m?");
  struct row {
    int language;
    const char* under_ace;
    const char* wrong;
    const char* correct;
  };
  const row rows[] = {
      {0, "under ace", "wrong", "correct"},   {1, "unter Ass", "falsch", "korrekt"},
      {2, "sous l'As", "faux", "correct"},    {3, "sotto asso", "errato", "correto"},
      {4, "fra es", "forkert", "korrekt"},    {5, "under ace", "wrong", "correct"},
  };
  // Language 5 gives the English texts of language 0.
  for (const row& r : rows) {
    set_ui_language(r.language);
    EXPECT_STREQ(card_meaning_text(-36), r.under_ace) << r.language;
    EXPECT_STREQ(correct_wrong_text(2), r.wrong) << r.language;
    EXPECT_STREQ(correct_wrong_text(1), r.correct) << r.language;
    EXPECT_STREQ(correct_wrong_text(0), "-") << r.language;
    EXPECT_STREQ(correct_wrong_text(3), "?mo?") << r.language;
  }
  set_ui_language(1);
  // The German umlaut is one byte, F6; the escape ends there because the following h is no hex
  // digit.
  EXPECT_STREQ(card_meaning_text(16), "die h\xF6here von 2 Karten");
  set_ui_language(0);
}

TEST_F(CardMeanings, MeaningGroups) {
  // The range runs past both ends of each group, so the gaps 262 to 271 and 276 to 287 are checked
  // as belonging to none.
  for (int code = 250; code <= 300; ++code) {
    EXPECT_EQ(is_attitude_meaning(code), code >= 256 && code <= 261) << code;
    EXPECT_EQ(is_count_meaning(code), code >= 272 && code <= 275) << code;
    EXPECT_EQ(is_suit_pref_meaning(code), code >= 288 && code <= 291) << code;
  }
}

}  // namespace
