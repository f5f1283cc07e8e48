// The ruff, discard and signal rules on a real deal: East, void in hearts,
// discards or ruffs West's heart lead; the card meanings the conventions
// would give are set by hand where a test needs particular ones.
#include "tests/playengine/rules_fixture.h"

namespace {

// East holds six spades, J98 of diamonds (odd) and 9765 of clubs (even).
const char* const EAST_VOID = "N:5432.AK2.AKQ.432 QJT987..J98.9765 AK6.QJ54.765.AKQ .T98763.T432.JT8";

class RuffSignalRules : public RulesTest {
 protected:
  void start_void(const char* calls) {
    start(EAST_VOID, calls, "h7 h2");
    choose();
    ASSERT_EQ(cur_play.seat, EAST);
    ASSERT_FALSE(cur_play.must_follow);
    upi_ = user_play_info{};
    get_plausi().upi = &upi_;
  }
  static void meaning(const char* card, int code, int weight) {
    const int c = card_of(card);
    get_plausi().suit[card_suit(c)].codes[card_rank(c)] = static_cast<int16_t>(code);
    get_plausi().suit[card_suit(c)].weights[card_rank(c)] = static_cast<int16_t>(weight);
  }
  int verdict(const char* card) const { return upi_.ok[at(card)]; }
  user_play_info upi_{};
};

TEST_F(RuffSignalRules, CountSignalsFollowTheDealtLength) {
  start_void("P P 1N P P P");
  // Clubs, four dealt: high-even and low-even are right.
  meaning("c9", 272, 20);
  meaning("c7", 274, 20);
  meaning("c6", 273, 20);
  meaning("c5", 275, 20);
  // Diamonds, three dealt: the eight (my lowest) shows odd high while the
  // jack shows it too, and the nine shows even.
  meaning("dJ", 273, 20);
  meaning("d9", 272, 20);
  meaning("d8", 274, 20);
  discard_signal_marks(true);  // before the suit is chosen: the flags only
  EXPECT_EQ(mod_count(), 0);
  EXPECT_TRUE(get_plausi().suit[CLUBS].signal_possible);
  EXPECT_FALSE(get_plausi().suit[CLUBS].no_correct_signal);
  for (const char* c : {"c9", "c5", "dJ"}) EXPECT_EQ(verdict(c), 0) << c;
  discard_signal_marks(false);
  struct row {
    const char* card;
    int verdict;
    int loc;
    int sum;
  };
  const row rows[] = {
      {"c9", 1, 480, 0},    {"c5", 1, 480, 0},    {"c7", 2, -960, -960}, {"c6", 2, -960, -960},
      {"dJ", 1, 480, 0},    {"d9", 2, -960, -960}, {"d8", 2, 480 - 960, -960},
  };
  for (const row& r : rows) {
    EXPECT_EQ(verdict(r.card), r.verdict) << r.card;
    EXPECT_EQ(cand_table.c[at(r.card)].terms[TERM_LOC1], r.loc) << r.card;
    EXPECT_EQ(cand_table.c[at(r.card)].terms[TERM_SUM1], r.sum) << r.card;
  }
}

TEST_F(RuffSignalRules, NoCardShowingTheSignalPenalisesTheWholeSuit) {
  start_void("P P 1N P P P");
  meaning("c9", 274, 20);  // odd codes in an even suit
  meaning("c7", 273, 20);
  meaning("c6", 273, 20);
  meaning("c5", 273, 20);
  discard_signal_marks(true);
  EXPECT_TRUE(get_plausi().suit[CLUBS].no_correct_signal);
  void_rules();
  for (const char* c : {"c9", "c7", "c6", "c5"}) EXPECT_EQ(sum_mod(c, "no signal card"), -240) << c;
  EXPECT_EQ(sum_mod("dJ", "no signal card"), 0);
  for (const char* c : {"c9", "c5"}) EXPECT_EQ(verdict(c), 0) << c;
}

TEST_F(RuffSignalRules, RuffingIsWeighedByWhoWinsWithoutIt) {
  struct row {
    bool declares;
    int partner_share;  // with my discards
    bool equal_tricks;  // the ruff's trick average equals open x 100
    int ruff_share;
    bool overruffed;    // a higher trump wins the trick
    const char* label;
    int value;          // on each trump
  };
  const row rows[] = {
      {false, 100, false, 100, false, "avoid ruff", -144},
      {false, 100, true, 100, false, "avoid ruff", -72},
      {false, 0, false, 100, false, "opp ruff", 120},
      {false, 0, false, 99, false, "opp ruff", 0},
      {true, 0, false, 100, false, "decl ruff", 48},
      {false, 0, false, 100, true, "underruff", -720},
      {true, 0, false, 100, true, "underruff", -240},
      {false, 100, false, 100, true, "underruff", 0},  // partner wins: "avoid ruff" instead
  };
  for (const row& r : rows) {
    start_void("P P 1S P P P");
    cur_play.declares = r.declares;
    plausi& p = get_plausi();
    for (int i = 0; i < cand_table.count; ++i) {
      card_candidate& c = cand_table.c[i];
      if (card_suit(c.card) != SPADES) c.percent[WEST] = static_cast<int16_t>(r.partner_share);
      else c.result.sum[1] = r.equal_tricks ? p.open * 100 : 500;
    }
    get_search_stats().sum.ruff_plus[EAST] = r.ruff_share;
    if (r.overruffed) cur_play.win_card = card_of("sA");
    void_rules();
    for (const char* c : {"sQ", "s7"}) EXPECT_EQ(sum_mod(c, r.label), r.value) << r.label << " " << c;
    EXPECT_EQ(sum_mod("c5", r.label), 0);
  }
}

TEST_F(RuffSignalRules, DeclaringSideDiscardsFromSuitsWithoutHonoursEarly) {
  start_void("P P 1N P P P");
  cur_play.declares = 1;  // East in the declarer's seat
  struct row {
    int trick;
    int clubs;   // "no honors" on the nine of clubs
    int spades;  // "from honors" on the queen of spades (QJT under the ace-king)
  };
  for (const row& r : {row{0, 144, -144}, row{4, 72, -72}, row{8, 0, 0}}) {
    cur_play.trick = r.trick;
    clear_mods();
    void_rules();
    EXPECT_EQ(sum_mod("c9", "no honors"), r.clubs) << r.trick;
    EXPECT_EQ(sum_mod("sQ", "from honors"), r.spades) << r.trick;
    EXPECT_EQ(sum_mod("dJ", "no honors") + sum_mod("dJ", "from honors"), 0);  // one honour: neither
  }
}

TEST_F(RuffSignalRules, DiscardsGoLowAndCountInTheSumUnlessTheyNeverWin) {
  start_void("P P 1N P P P");
  cur_play.trick = 0;
  card_order_rules();
  // Discarding: "low" in the loc list, nine tenths of it in the sum list at trick 1.
  EXPECT_EQ(loc_mod("c9", "low"), -7 * 24);
  EXPECT_EQ(sum_mod("c9", "low"), (10 * -7 * 24 + 5) / 10);
  EXPECT_EQ(sum_mod("c5", "low"), (10 * -3 * 24 + 5) / 10);
  // A card that almost never wins keeps its sum as it is.
  clear_mods();
  cand_table.c[at("d9")].percent[4] = 95;
  card_order_rules();
  EXPECT_EQ(sum_mod("d9", "low"), 0);
  EXPECT_EQ(loc_mod("d9", "low"), -7 * 24);
}

}  // namespace
