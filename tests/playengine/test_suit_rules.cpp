// The suit-choice rules on hand-made plausibility records: each fixture
// sets the suit figures a rule reads, and the test checks the labels and
// values the rule gives the candidates.
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/types.h"
#include "playengine/engine.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

class SuitRules : public EngineTest {
 protected:
  // South to move for the declaring North-South side at trick 2, 24 deals.
  void SetUp() override {
    EngineTest::SetUp();
    cur_play = play_context{};
    cur_play.seat = SOUTH;
    cur_play.partner = NORTH;
    cur_play.declarer = SOUTH;
    cur_play.visible = NORTH;
    cur_play.side = 0;
    cur_play.other_side = 1;
    cur_play.declares = 1;
    cur_play.strain = SPADES;
    cur_play.trick = 2;
    for (int& c : cur_play.current.card) c = NO_CARD;
    cur_play.current.leader = SOUTH;
    cand_table = candidate_table{};
    plausi& p = get_plausi();
    std::memset(&p, 0, sizeof p);
    p.n = 24;
    for (plausi_suit& ps : p.suit) {
      for (plausi_top& t : ps.top) t = plausi_top{NO_TOP, NO_SEAT, NO_SEAT, NO_SEAT};
      ps.lead = NO_SEAT;
      ps.my_high_place = ps.my_second_place = NO_TOP;
    }
  }
  // The four lengths (tenths, by seat) with no spread, the side figures and
  // deltas seen from North-South.
  static void lengths(plausi_suit& ps, std::initializer_list<int> by_seat) {
    int s = 0;
    for (int v : by_seat) {
      ps.exp[s] = ps.low_half[s] = ps.high_half[s] = ps.low_one[s] = ps.high_one[s] = v;
      ++s;
    }
    for (int side = 0; side < 2; ++side) {
      const int a = ps.exp[side], b = ps.exp[side + 2];
      ps.side_long[side] = ps.side_high_half[side] = ps.side_high_one[side] = a > b ? a : b;
      ps.side_short[side] = ps.side_low_half[side] = ps.side_low_one[side] = a < b ? a : b;
    }
    ps.delta[0] = ps.side_long[0] - ps.side_long[1];
    ps.delta[1] = ps.side_high_half[0] - ps.side_high_half[1];
    ps.delta[2] = ps.side_high_one[0] - ps.side_high_one[1];
    ps.sum = ps.exp[0] + ps.exp[1] + ps.exp[2] + ps.exp[3];
  }
  // The k-th top card, surely held by the seat.
  static void top(plausi_suit& ps, int k, int rank, int seat) {
    ps.top[k] = plausi_top{static_cast<uint8_t>(rank), static_cast<uint8_t>(seat), static_cast<uint8_t>(seat),
                           static_cast<uint8_t>(side_of(seat))};
    ++ps.seat_tops[seat];
    ++ps.side_tops[side_of(seat)];
  }
  static int candidate(const char* card) {
    const int i = cand_table.count++;
    cand_table.c[i].card = card_of(card);
    return i;
  }
  // Whether the candidate's sum list holds the label, and its value.
  static bool has(int place, const char* label, int* value = nullptr) {
    const plausi_mod_list& l = get_plausi().sum_mods[place];
    for (int k = 0; k < l.count; ++k)
      if (std::string(l.mods[k].label) == label) {
        if (value) *value = l.mods[k].value;
        return true;
      }
    return false;
  }
};

// Hearts: South AJ.., North a singleton, East and West four each.
TEST_F(SuitRules, PartnerShortAndRuffingGetsPaMayRuffNotFirstOnly) {
  plausi_suit& h = get_plausi().suit[HEARTS];
  lengths(h, {10, 40, 40, 40});
  top(h, 0, RANK_ACE, SOUTH);
  top(h, 1, RANK_KING, WEST);
  top(h, 2, RANK_QUEEN, EAST);
  top(h, 3, RANK_JACK, SOUTH);
  top(h, 4, 8, WEST);
  const int ace = candidate("hA"), club = candidate("c2");
  struct row {
    int ruff_share;
    bool cash;
    const char* label;  // null: neither
    int value;
  };
  const row rows[] = {
      {100, false, "pa may ruff", 93},  // 5 x 24 at trick 2 of 9
      {99, false, "1. only", -93},
      {99, true, nullptr, 0},           // cash: no "1. only"
      {100, true, "pa may ruff", 93},
  };
  for (const row& r : rows) {
    get_search_stats().sum.ruff_plus[NORTH] = r.ruff_share;
    get_plausi().cash = r.cash;
    get_plausi().sum_mods[ace] = plausi_mod_list{};
    establish_rules();
    int v = 0;
    EXPECT_EQ(has(ace, "pa may ruff", &v), r.label && std::string(r.label) == "pa may ruff") << r.ruff_share;
    if (r.label && std::string(r.label) == "pa may ruff") {
      EXPECT_EQ(v, r.value);
    }
    EXPECT_EQ(has(ace, "1. only", &v), r.label && std::string(r.label) == "1. only") << r.ruff_share << r.cash;
    if (r.label && std::string(r.label) == "1. only") {
      EXPECT_EQ(v, r.value);
    }
    EXPECT_EQ(get_plausi().sum_mods[club].count, 0);
  }
}

TEST_F(SuitRules, AvoidTopTricksStaysSilentWhenCashingIsEnough) {
  cur_play.strain = NOTRUMP;
  plausi& p = get_plausi();
  p.ignore = p.no_opp = 1;
  plausi_suit& c = p.suit[CLUBS];
  lengths(c, {30, 30, 30, 40});
  top(c, 0, RANK_ACE, NORTH);
  top(c, 1, RANK_KING, NORTH);
  top(c, 2, RANK_QUEEN, EAST);
  c.tt = c.pt = 200;
  c.mine_count = 3;
  const int two = candidate("c2");
  declarer_lead_rules();
  int v = 0;
  ASSERT_TRUE(has(two, "avoid tt", &v));
  EXPECT_EQ(v, -244);  // 12 x 24 at trick 2 of 13, h 100
  p.sum_mods[two] = plausi_mod_list{};
  p.cash = 1;
  declarer_lead_rules();
  EXPECT_FALSE(has(two, "avoid tt"));
}

TEST_F(SuitRules, AShorterSuitInNotrumpIsAvoidedByBothSidesUntilTrickNine) {
  cur_play.strain = NOTRUMP;
  plausi_suit& d = get_plausi().suit[DIAMONDS];
  lengths(d, {20, 50, 20, 40});  // delta2 -30
  top(d, 0, RANK_ACE, EAST);
  const int card = candidate("d5");
  struct row {
    bool declares;
    int trick;
    int value;  // 0: no modification
  };
  const row rows[] = {{true, 2, -280}, {false, 2, -280}, {true, 8, -39}, {true, 9, 0}, {false, 12, 0}};
  for (const row& r : rows) {
    cur_play.declares = r.declares;
    cur_play.trick = r.trick;
    get_plausi().sum_mods[card] = plausi_mod_list{};
    avoid_short_rule();
    int v = 0;
    EXPECT_EQ(has(card, "avoid short", &v), r.value != 0) << r.declares << " " << r.trick;
    EXPECT_EQ(v, r.value) << r.declares << " " << r.trick;
  }
  cur_play.strain = HEARTS;  // notrump only
  cur_play.trick = 2;
  get_plausi().sum_mods[card] = plausi_mod_list{};
  avoid_short_rule();
  EXPECT_EQ(get_plausi().sum_mods[card].count, 0);
}

TEST_F(SuitRules, IsolatedAndLongSuitsNeedIgnoreWhilePreferLongDoesNot) {
  plausi& p = get_plausi();
  p.open = 11;
  plausi_suit& c = p.suit[CLUBS];
  lengths(c, {0, 20, 70, 20});  // my side longer: the deltas are positive
  c.iso = 1;
  const int ace = candidate("cA"), heart = candidate("h2");
  cand_table.c[ace].result.sum[0] = 900;
  cand_table.c[heart].result.sum[0] = 40;
  const char* const gated[] = {"isolated", "isolated abs", "shall long", "other is isolated"};
  // ignore clear
  suit_length_rules();
  for (const char* label : gated) EXPECT_FALSE(has(ace, label) || has(heart, label)) << label;
  EXPECT_TRUE(has(ace, "prefer long"));
  EXPECT_EQ(p.sel_mode, 0);
  // ignore and no_opp set: the isolated suit decides
  p.sum_mods[ace] = p.sum_mods[heart] = plausi_mod_list{};
  p.ignore = p.no_opp = 1;
  suit_length_rules();
  int v = 0;
  ASSERT_TRUE(has(ace, "isolated abs", &v));
  EXPECT_EQ(v, (1100 - 900 - 20 + RANK_ACE) * 24);
  ASSERT_TRUE(has(heart, "other is isolated", &v));
  EXPECT_EQ(v, -40 * 24);
  EXPECT_TRUE(has(ace, "shall long"));
  EXPECT_EQ(p.sel_mode, 1);
  // An all-seeing engine gets the plain weight.
  p.sum_mods[ace] = p.sum_mods[heart] = plausi_mod_list{};
  p.sel_mode = 0;
  cur_play.cheating = 1;
  suit_length_rules();
  EXPECT_TRUE(has(ace, "isolated"));
  EXPECT_FALSE(has(ace, "isolated abs"));
  EXPECT_EQ(p.sel_mode, 0);
}

TEST_F(SuitRules, LastTricksCountOnlyWhenASideExpectsAboutOneTrick) {
  cur_play.trick = 11;
  plausi& p = get_plausi();
  lengths(p.suit[HEARTS], {30, 0, 30, 0});
  const int card = candidate("h2");
  card_candidate& c = cand_table.c[card];
  struct row {
    bool declares;
    int mine, theirs;     // the trick averages of my side and the other
    int me, partner;      // win shares
    int own, opp;         // expected values; 0 none
  };
  const row rows[] = {
      {true, 100, 300, 100, 0, 200, 0},    // "last own"
      {true, 300, 100, 0, 0, 0, -160},     // "last opp", my side's short holding 3 cards
      {false, 300, 100, 0, 0, 0, -240},
      {true, 80, 120, 100, 0, 0, 0},       // outside 81 to 119 both stay silent
      {true, 120, 80, 0, 0, 0, 0},
  };
  for (const row& r : rows) {
    cur_play.declares = r.declares;
    c.result.sum[0] = r.mine;
    c.result.sum[1] = r.theirs;
    c.percent[SOUTH] = static_cast<int16_t>(r.me);
    c.percent[NORTH] = static_cast<int16_t>(r.partner);
    p.sum_mods[card] = plausi_mod_list{};
    last_trick_rules();
    int v = 0;
    EXPECT_EQ(has(card, "last own", &v), r.own != 0) << r.mine;
    if (r.own) {
      EXPECT_EQ(v, r.own);
    }
    EXPECT_EQ(has(card, "last opp", &v), r.opp != 0) << r.theirs;
    if (r.opp) {
      EXPECT_EQ(v, r.opp);
    }
  }
  // "last opp" of the declaring side by its short holding: 2 and 1 card.
  for (int len : {20, 10}) {
    lengths(p.suit[HEARTS], {len, 0, len, 0});
    cur_play.declares = 1;
    c.result.sum[0] = 300;
    c.result.sum[1] = 100;
    c.percent[SOUTH] = c.percent[NORTH] = 0;
    p.sum_mods[card] = plausi_mod_list{};
    last_trick_rules();
    int v = 0;
    ASSERT_TRUE(has(card, "last opp", &v));
    EXPECT_EQ(v, len == 20 ? -480 : -800);
  }
  // The score divides each term by the samples: with one or two the terms
  // keep about their worth per deal at 24 (-800 there is a third of a trick
  // a deal), never several tricks.
  struct few {
    int n;
    bool cheating;
    int opp;
  } fews[] = {{1, false, -37}, {2, false, -73}, {1, true, -25}, {2, true, -50}};
  for (const few& r : fews) {
    p.n = r.n;
    cur_play.cheating = r.cheating;
    p.sum_mods[card] = plausi_mod_list{};
    last_trick_rules();
    int v = 0;
    ASSERT_TRUE(has(card, "last opp", &v));
    EXPECT_EQ(v, r.opp) << r.n << " " << r.cheating;
  }
}

TEST_F(SuitRules, TrumpLeadsAreWeighedAgainstWhenTheOpponentsHoldNone) {
  plausi& p = get_plausi();
  p.open = 11;
  p.best = 1000;
  lengths(p.suit[SPADES], {30, 0, 40, 0});
  const int trump = candidate("s5"), heart = candidate("h2");
  cand_table.c[trump].percent[SOUTH] = 95;
  struct row {
    bool avoid, no_opp;
    int value;  // 0: none
  };
  // g = 100 / 10 + 10 (partner holds trumps) + 5 (my win share): 25 x 5 / 10 = 12 a deal.
  const row rows[] = {{true, true, -244}, {false, true, -244}, {false, false, 0}};
  for (const row& r : rows) {
    p.avoid = r.avoid;
    p.no_opp = r.no_opp;
    p.sum_mods[trump] = p.sum_mods[heart] = plausi_mod_list{};
    declarer_lead_rules();
    int v = 0;
    EXPECT_EQ(has(trump, "no opp trump", &v), r.value != 0) << r.avoid << r.no_opp;
    EXPECT_EQ(v, r.value);
    EXPECT_FALSE(has(heart, "no opp trump"));
  }
}

TEST_F(SuitRules, UnderleadingIsWeighedByTheTopCardsExceptOnTheHeadOfTheSuit) {
  cur_play.declares = 0;
  cur_play.declarer = EAST;
  plausi& p = get_plausi();
  plausi_suit& h = p.suit[HEARTS];
  lengths(h, {30, 30, 40, 30});
  const int head = candidate("hK"), equal = candidate("hQ"), low = candidate("h7"), lower = candidate("h6");
  cand_table.c[equal].equivalence = 1;  // no card of another seat between it and the king
  cand_table.c[lower].equivalence = 2;
  struct row {
    int place, seq;
    bool notrump;
    int value;  // on each later card; 0 none
  };
  // A level of 10 is 10 x 24 at trick 2 of 9 = 187, times 7, tenths: 130.
  const row rows[] = {{0, 1, false, -130}, {0, 2, false, -261}, {1, 2, false, -65}, {1, 2, true, 0},
                      {1, 3, true, -130},  {1, 1, false, 0},    {2, 5, false, 0}};
  for (const row& r : rows) {
    cur_play.strain = r.notrump ? NOTRUMP : SPADES;
    h.my_high_place = r.place;
    h.seq = r.seq;
    for (int i = 0; i < cand_table.count; ++i) p.sum_mods[i] = plausi_mod_list{};
    defender_lead_rules();
    EXPECT_FALSE(has(head, "avoid underlead") || has(equal, "avoid underlead")) << r.place << r.seq;
    for (int i : {low, lower}) {
      int v = 0;
      EXPECT_EQ(has(i, "avoid underlead", &v), r.value != 0) << r.place << " " << r.seq << " " << r.notrump;
      EXPECT_EQ(v, r.value);
    }
  }
}

}  // namespace
