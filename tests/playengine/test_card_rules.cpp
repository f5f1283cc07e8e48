// The card-choice rules on real deals: the follow selection mode, the
// second-, third- and fourth-hand rules, the deceptive cards and the card
// rules of every position. Each deal is played up to the card under test;
// the test then sets the figures of the search that the rule reads.
#include "tests/playengine/rules_fixture.h"

namespace {

const char* const NOTRUMP_SOUTH = "P P 1N P P P";

// South: AQJ3 of hearts fourth hand after West's h5, North's h2 and
// East's h9; the king is the opponents'.
const char* const FOURTH = "N:5432.72.AKQ2.432 QJT.T9.JT98.QJT9 AK6.AQJ3.76.AK87 987.K8654.543.65";
// North (dummy) second hand with J32 after West's h4, South holding AK5.
const char* const SECOND = "N:5432.J32.AKQ.432 QJT.QT98.JT9.QJT AK6.AK5.8765.AK8 987.764.432.9765";
// East third hand with A83 after West's hK and dummy's h2.
const char* const THIRD = "N:5432.72.AKQ2.432 QJT.A83.JT9.QJT9 AK6.J54.8765.AK8 987.KQT96.43.765";
// East third hand with AK3 after West's h4 and dummy's hQ.
const char* const THIRD_HIGH = "N:5432.Q72.AKQ.432 QJT.AK3.JT9.QJT9 AK76.J9.8765.AK8 98.T8654.432.765";
// South wins the club lead and leads the heart king: West holds T94.
const char* const T9X = "N:5432.J72.AKQ.432 QJT.Q853.JT9.QJT AK6.AK6.8765.AK8 987.T94.432.9765";

// East, void in hearts, discards third hand on West's h7 and dummy's h2.
const char* const EAST_VOID = "N:5432.AK2.AKQ.432 QJT987..J98.9765 AK6.QJ54.765.AKQ .T98763.T432.JT8";

using CardRules = RulesTest;

TEST_F(CardRules, FollowModeByPositionAndSide) {
  struct row {
    const char* deal;
    const char* cards;
    int my_high;     // 15: keep the analysed one
    int share;       // my win share on every candidate
    bool cheating;
    int mode;        // 0: the caller keeps its own
  };
  const row rows[] = {
      {FOURTH, "h5 h2 h9", 15, 0, false, 3},   // fourth hand
      {FOURTH, "h5 h2 h9", 15, 6, false, 0},   // a candidate wins for me now and then
      {FOURTH, "h5 h2 h9", 15, 0, true, 0},    // the all-seeing engine keeps its mode
      {THIRD, "hK h2", 8, 0, false, 3},        // defender third hand below the jack
      {THIRD, "hK h2", 15, 0, false, 2},       // with the ace
      {SECOND, "h4", 15, 0, false, 2},         // declarer second hand in a side suit
  };
  for (const row& r : rows) {
    start(r.deal, NOTRUMP_SOUTH, r.cards);
    choose();
    cur_play.cheating = r.cheating;
    plausi_suit& ps = get_plausi().suit[HEARTS];
    if (r.my_high != 15) ps.my_high = r.my_high;
    for (int i = 0; i < cand_table.count; ++i) cand_table.c[i].percent[cur_play.seat] = static_cast<int16_t>(r.share);
    get_plausi().sel_mode = 0;
    set_follow_mode();
    EXPECT_EQ(get_plausi().sel_mode, r.mode) << r.cards << " " << r.my_high << " " << r.share;
  }
}

TEST_F(CardRules, WinLowOnlyInTheFirstTricksOfAnUnruffedTrickWithThreeCards) {
  start(FOURTH, NOTRUMP_SOUTH, "h5 h2 h9");
  choose();
  for (const char* c : {"hA", "hQ", "hJ"}) shares(c, 100);
  shares("h3", 0);
  struct row {
    int trick;
    int length;     // my hearts in tenths
    bool ruffed;
    int value;      // on the ace; 0 none
  };
  const row rows[] = {{0, 40, false, -288}, {2, 40, false, -244}, {3, 40, false, 0},
                      {0, 20, false, 0},    {0, 40, true, 0}};
  for (const row& r : rows) {
    cur_play.trick = r.trick;
    get_plausi().suit[HEARTS].exp[SOUTH] = r.length;
    cur_play.win_card = card_of(r.ruffed ? "s2" : "h9");
    clear_mods();
    fourth_hand_rules();
    EXPECT_EQ(sum_mod("hA", "win low"), r.value) << r.trick << " " << r.length << " " << r.ruffed;
    EXPECT_EQ(sum_mod("hQ", "win low"), 0);  // the king lies above the queen
  }
}

TEST_F(CardRules, DuckingStaysSilentWhenCashingIsEnough) {
  // Fourth hand: the three never wins; the declarer ducks.
  start(FOURTH, NOTRUMP_SOUTH, "h5 h2 h9");
  choose();
  for (const char* c : {"hA", "hQ", "hJ"}) shares(c, 100);
  shares("h3", 0);
  plausi& p = get_plausi();
  plausi_suit& h = p.suit[HEARTS];
  h.side_short[1] = 40;
  h.side_long[0] = 40;
  h.side_high_half[1] = 55;
  p.loc = 0;
  for (bool cash : {false, true}) {
    p.cash = cash;
    clear_mods();
    fourth_hand_rules();
    EXPECT_EQ(sum_mod("h3", "duck4"), cash ? 0 : 384) << cash;  // 16 x 24
  }
  // Second hand: dummy's two.
  start(SECOND, NOTRUMP_SOUTH, "h4");
  choose();
  shares("hJ", 95);
  shares("h3", 0);
  shares("h2", 0);
  plausi& q = get_plausi();
  plausi_suit& s = q.suit[HEARTS];
  s.side_short[1] = 20;
  s.side_long[0] = 30;
  s.side_high_half[1] = 55;
  q.want = 0;
  cur_play.trick = 1;  // past the chance rules of the first trick
  for (bool cash : {false, true}) {
    q.cash = cash;
    clear_mods();
    second_hand_rules();
    // 16 x 24 faded to 96 per cent at trick 1 of 26
    for (const char* c : {"h3", "h2"}) EXPECT_EQ(sum_mod(c, "duck2"), cash ? 0 : 368) << c << cash;
    EXPECT_EQ(sum_mod("hJ", "duck2"), 0);
  }
}

TEST_F(CardRules, TheChanceRulesAreForTheDeclaringSideAtTheFirstTrick) {
  struct row {
    int trick;
    bool declares;
    int value;  // on dummy's jack
  };
  const row rows[] = {{0, true, 480}, {1, true, 0}, {0, false, 0}};
  for (const row& r : rows) {
    start(SECOND, NOTRUMP_SOUTH, "h4");
    choose();
    cur_play.trick = r.trick;
    cur_play.declares = r.declares;
    clear_mods();
    second_hand_rules();
    EXPECT_EQ(sum_mod("hJ", "chance-1-2-1"), r.value) << r.trick << r.declares;
    EXPECT_EQ(sum_mod("h3", "chance-1-2-1") + sum_mod("h2", "chance-1-2-1"), 0);
  }
}

TEST_F(CardRules, NotOvertakingPartnersKingWithTheAce) {
  start(THIRD, NOTRUMP_SOUTH, "hK h2");
  choose();
  ASSERT_EQ(cur_play.seat, EAST);
  third_hand_rules();
  EXPECT_EQ(sum_mod("hA", "not overtake"), -480);  // 20 x 24
  EXPECT_EQ(sum_mod("h8", "not overtake"), 0);
  clear_mods();
  cur_play.trick = 2;
  third_hand_rules();
  EXPECT_EQ(mod_count(), 0);
}

TEST_F(CardRules, ThirdHandPlaysHighOrWinsCheaplyBeforeARuff) {
  start(THIRD_HIGH, NOTRUMP_SOUTH, "h4 hQ");
  choose();
  ASSERT_EQ(cur_play.seat, EAST);
  card_choice_rules();
  EXPECT_EQ(loc_mod("hA", "third high"), 2 * RANK_ACE * 24);
  EXPECT_EQ(loc_mod("hK", "third high"), 2 * RANK_KING * 24);
  EXPECT_EQ(loc_mod("h3", "third high"), 0);
  // In spades, with declarer out of hearts but holding trumps: the cheaper
  // winner first, and no "third high".
  clear_mods();
  cur_play.strain = SPADES;
  plausi& p = get_plausi();
  p.suit[HEARTS].high_one[SOUTH] = 0;
  p.suit[SPADES].exp[SOUTH] = 40;
  card_choice_rules();
  EXPECT_EQ(loc_mod("hK", "win cheap"), 480);
  EXPECT_EQ(loc_mod("hA", "win cheap"), 384);
  EXPECT_EQ(loc_mod("hA", "third high"), 0);
}

TEST_F(CardRules, TenNineFromThreeUnderTheLedKingButNotUnderTheAllSeeingEngine) {
  start(T9X, NOTRUMP_SOUTH, "c5 c2 cQ cA hK");
  choose();
  ASSERT_EQ(cur_play.seat, WEST);
  stats({{SOUTH, "hA"}, {EAST, "hQ"}}, {70, 30});
  plausi_suit& h = get_plausi().suit[HEARTS];
  h.exp[EAST] = 30;
  ASSERT_EQ(h.sum, 130);
  false_card_rules();
  EXPECT_EQ(sum_mod("h9", "fc: T-9-x"), 432);  // 18 x 24
  EXPECT_EQ(loc_mod("h9", "fc: T-9-x"), 432);
  EXPECT_TRUE(h.false_card);
  // Partner unlikely to hold the queen: no deception.
  clear_mods();
  h.false_card = 0;
  stats({{SOUTH, "hA"}, {EAST, "hQ"}}, {70, 10});
  h.exp[EAST] = 30;
  false_card_rules();
  EXPECT_EQ(mod_count(), 0);
  // The all-seeing engine: no follow mode and no deceptive card.
  stats({{SOUTH, "hA"}, {EAST, "hQ"}}, {70, 30});
  get_plausi().suit[HEARTS].exp[EAST] = 30;
  clear_mods();
  cur_play.cheating = 1;
  plausis_with_suit();
  EXPECT_EQ(find(get_plausi().sum_mods[at("h9")], "fc: T-9-x"), 0);
  EXPECT_FALSE(get_plausi().suit[HEARTS].false_card);
  EXPECT_EQ(get_plausi().sel_mode, 0);
}

TEST_F(CardRules, DiscardingAnHonourIsAThrowButNotFromASolidRun) {
  start(EAST_VOID, NOTRUMP_SOUTH, "h7 h2");
  choose();
  ASSERT_EQ(cur_play.seat, EAST);
  avoid_throw_rule();
  // The jack of diamonds under dummy's ace-king-queen: 9 x 2 x 24 a deal,
  // a tenth of it times ten.
  EXPECT_EQ(sum_mod("dJ", "avoid throw"), -432);
  // A spot card third hand, the lowest of a suit, and a solid run of spades
  // longer than the opponents' holding are no throws.
  for (const char* c : {"d9", "d8", "c9", "c5", "sQ"}) EXPECT_EQ(sum_mod(c, "avoid throw"), 0) << c;
  // A suit with a deceptive card is left alone.
  clear_mods();
  get_plausi().suit[DIAMONDS].false_card = 1;
  avoid_throw_rule();
  EXPECT_EQ(sum_mod("dJ", "avoid throw"), 0);
}

}  // namespace
