// The ruff, discard and signal rules on a real deal: East, void in hearts,
// discards or ruffs West's heart lead; the card meanings the conventions
// would give are set by hand where a test needs particular ones.
#include "knowledge/card_meanings.h"
#include "tests/playengine/rules_fixture.h"

namespace {

// East third hand with A83 after West's hK and dummy's h2.
const char* const PARTNER_LED = "N:5432.72.AKQ2.432 QJT.A83.JT9.QJT9 AK6.J54.8765.AK8 987.KQT96.43.765";
// West on lead with AQJ6 of hearts.
const char* const WEST_LEADS = "N:5432.72.AKQ2.432 QJT.K93.JT98.QJT AK6.T854.76.AK87 987.AQJ6.543.965";

// East holds six spades, J98 of diamonds (odd) and 9765 of clubs (even).
const char* const RUFF_EAST_VOID = "N:5432.AK2.AKQ.432 QJT987..J98.9765 AK6.QJ54.765.AKQ .T98763.T432.JT8";

class RuffSignalRules : public RulesTest {
 protected:
  void start_at(const char* deal, const char* cards) {
    start(deal, "P P 1N P P P", cards);
    choose();
    upi_ = user_play_info{};
    get_plausi().upi = &upi_;
  }
  void start_void(const char* calls) {
    start(RUFF_EAST_VOID, calls, "h7 h2");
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

TEST_F(RuffSignalRules, AttitudeOnPartnersLeadFollowsTheHonoursIHold) {
  struct row {
    int my_high;    // 15: as analysed (the ace)
    int eight, three;  // verdicts
  };
  for (const row& r : {row{15, 1, 2}, row{8, 2, 1}}) {
    start_at(PARTNER_LED, "hK h2");
    ASSERT_EQ(cur_play.seat, EAST);
    meaning("h8", 256, 20);  // high = positive
    meaning("h3", 257, 20);  // low = negative
    if (r.my_high != 15) get_plausi().suit[HEARTS].my_high = r.my_high;
    follow_signal_rules();
    EXPECT_TRUE(get_plausi().suit[HEARTS].signal_possible);
    EXPECT_EQ(verdict("h8"), r.eight) << r.my_high;
    EXPECT_EQ(verdict("h3"), r.three) << r.my_high;
    EXPECT_EQ(loc_mod(r.eight == 1 ? "h8" : "h3", card_meaning_text(r.eight == 1 ? 256 : 257)), 480);
  }
  // The declaring side gives no signals.
  start_at(PARTNER_LED, "hK h2");
  meaning("h3", 257, 20);
  cur_play.declares = 1;
  follow_signal_rules();
  EXPECT_EQ(mod_count(), 0);
  EXPECT_FALSE(get_plausi().suit[HEARTS].signal_possible);
}

TEST_F(RuffSignalRules, TheLeadersCardShowsItsMeaningWithTheTopCardRaised) {
  start_at(WEST_LEADS, "");
  ASSERT_EQ(cur_play.seat, WEST);
  plausi& p = get_plausi();
  ASSERT_EQ(p.suit[HEARTS].my_second, 10);
  // Before dummy is seen the king counts as gone; place it with partner.
  p.suit[HEARTS].top[1] = plausi_top{RANK_KING, EAST, NO_SEAT, 1};
  cand_table.c[at("hJ")].equivalence = 1;  // the jack goes with the queen
  meaning("h6", 81, 90);                   // fourth best
  defender_lead_card_rules();
  EXPECT_EQ(loc_mod("h6", card_meaning_text(81)), 90 * 24);
  EXPECT_EQ(sum_mod("h6", card_meaning_text(81)), 90 * 24);
  EXPECT_EQ(loc_mod("hA", "adjust top"), 90 * 24);  // the ace is never worse than the suit's best card
  EXPECT_EQ(sum_mod("hA", "adjust top"), 90 * 24);
  EXPECT_EQ(sum_mod("hJ", "high from seq"), -20 * 24);
  EXPECT_EQ(sum_mod("hQ", "high from seq"), 0);
}

}  // namespace
