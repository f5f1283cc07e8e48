// Suit scenarios: the lines of one trick, the first scenario of a deal with
// its lines in other suits, the static answer, and the lead choices.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/language.h"
#include "core/monitor.h"
#include "playengine/engine.h"
#include "tests/playengine/suit_fixture.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

class Scenarios : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    start_psuit_table(1);
    set_scen_choice_counts(1, 1, 0);
  }
  void TearDown() override {
    for (int suit = 0; suit < 4; ++suit)
      while (psuit_stack_depth(suit) > 0) release_psuit(pop_psuit(suit));
    purge_psuits_when_due();
    EXPECT_EQ(psuit_used_count(), 0);
    set_scen_choice_counts(1, 1, 0);
    EngineTest::TearDown();
  }
  static uint16_t put(int suit, const suit_holdings& s, const trick_record* trick = nullptr) {
    uint16_t i = psuit_from_hands(suit, s.rows, trick, false);
    push_psuit(i);
    return i;
  }
  static scen_request request(int kind, int me) {
    scen_request r{};
    r.key[0] = static_cast<uint8_t>(kind);
    r.key[1] = static_cast<uint8_t>(me);
    return r;
  }
  // A trick move or scenario line (T) of the seat's lead of the card alone.
  template <typename T>
  static T lead(int seat, int card) {
    T m{};
    std::fill(std::begin(m.card), std::end(m.card), NO_CARD);
    m.card[seat] = static_cast<uint8_t>(card);
    m.leader = m.winner = static_cast<uint8_t>(seat);
    m.count = 1;
    return m;
  }
  static std::string line_text(const scen& l) {
    std::string text;
    for (int seat = 0; seat < 4; ++seat) text += l.card[seat] == NO_CARD ? "--" : card_text(l.card[seat]), text += ' ';
    return text + seat_letter_en(l.winner);
  }
  // The lead of a scenario as "seat card".
  static std::string lead_of(int kind, int me, int side) {
    scen_request r = request(kind, me);
    start_scen(r, peek_psuit(SPADES), side);
    std::string text = std::string(1, seat_letter_en(r.list->leader)) + " " + card_text(r.list->card[r.list->leader]);
    free_scen(r);
    return text;
  }
};

TEST_F(Scenarios, OneChoiceEverywhereMakesOneLineWithItsPositionAfter) {
  suit_holdings s("AK", "Q2", "J3", "T4"), after("K", "Q", "J", "T");
  uint16_t i = put(SPADES, s);
  uint16_t expected = psuit_from_hands(SPADES, after.rows, nullptr, false);
  scen_request r = request(1, NORTH);
  start_scen(r, i, 0);
  ASSERT_EQ(r.lines, 1);
  const scen& l = *r.list;
  EXPECT_EQ(line_text(l), "sA s2 s3 sT N");  // West's T 4 are equal cards
  EXPECT_EQ(l.count, 4);
  EXPECT_EQ(l.win_side, 0);
  EXPECT_EQ(l.suit_after, expected);
  EXPECT_EQ(l.trump_after, 0);
  EXPECT_EQ(l.next, nullptr);
  // The leader won with mark 2 ("equal"): only the second byte names it.
  EXPECT_EQ(l.mark[NORTH], 2);
  EXPECT_EQ(l.second, NO_SEAT);
  EXPECT_EQ(l.third, NORTH);
  EXPECT_EQ(l.lead_mark_seat, NO_SEAT);
  EXPECT_EQ(get_psuit(expected).refs, 2);
  free_scen(r);
  EXPECT_EQ(r.list, nullptr);
  EXPECT_EQ(r.key[0], 0);
  EXPECT_EQ(get_psuit(expected).refs, 1);
  release_psuit(expected);
}

TEST_F(Scenarios, AnEvaluationHoldsItsTrumpPositionAndGivesItBack) {
  suit_holdings s("AK", "Q2", "J3", "T4"), t("A2", "K", "Q3", "J");
  uint16_t i = put(SPADES, s);
  uint16_t tp = put(HEARTS, t);
  scen_request r = request(1, NORTH);
  suit_eval* e = eval_tm(i, tp, 0, r);
  EXPECT_EQ(e->head[0], 1);
  ASSERT_NE(e->scenarios, nullptr);
  EXPECT_EQ(e->scen_count, 1);
  EXPECT_EQ(e->scenarios->trump_after, tp);
  EXPECT_EQ(get_psuit(tp).refs, 3);  // the stack, the element, the line
}

// A first scenario: North has led the spade ace and East and West cannot
// follow; with every distinct card listed East has three discards and West
// two, six lines in all, each with its positions in the other suits.
TEST_F(Scenarios, TheFirstScenarioRecordsTheDiscardsOfEachLine) {
  set_scen_choice_counts(1, 13, 0);
  trick_record t{{card_of("sA"), NO_CARD, NO_CARD, NO_CARD}, NORTH, NORTH, 1};
  suit_holdings spades("2", "", "3", ""), hearts("", "KQ5", "", "J9"), diamonds("", "7", "", ""),
      clubs("", "", "", "2");
  put(CLUBS, clubs);
  put(DIAMONDS, diamonds);
  put(HEARTS, hearts);
  put(SPADES, spades, &t);
  trick_move m = lead<trick_move>(NORTH, card_of("sA"));
  first_scen_request first{};
  first.move = &m;
  scen_request r{};
  start_first_scen(r, first, SPADES, NOTRUMP, 0);
  ASSERT_EQ(r.lines, 6);
  EXPECT_EQ(first.lines, 6);
  std::vector<std::string> lines;
  for (const scen* l = r.list; l; l = l->next) lines.push_back(line_text(*l));
  EXPECT_EQ(lines, (std::vector<std::string>{"sA h5 s3 h9 N", "sA h5 s3 c2 N", "sA hQ s3 h9 N", "sA hQ s3 c2 N",
                                             "sA d7 s3 h9 N", "sA d7 s3 c2 N"}));
  // The first line took two hearts: the first position is superseded.
  const fscen& f = *first.list;
  EXPECT_EQ(f.branch_mask, (1 << 1) | (1 << 3));
  EXPECT_TRUE(f.took[HEARTS]);
  EXPECT_EQ(f.superseded_count, 1);
  EXPECT_EQ(get_suit_position(f.suit_pos[HEARTS]).n, 3);
  int diamond_lines = 0;
  for (const fscen* x = first.list; x; x = x->next)
    if (x->suit_pos[DIAMONDS]) {
      ++diamond_lines;
      EXPECT_EQ(get_suit_position(x->suit_pos[DIAMONDS]).n, 0);
    }
  EXPECT_EQ(diamond_lines, 2);
  EXPECT_EQ(first.list->next->branch_pos, 3);
  // The stacks are as they were.
  EXPECT_EQ(psuit_stack_depth(HEARTS), 1);
  free_first_scen(r, first);
  EXPECT_EQ(first.list, nullptr);
}

TEST_F(Scenarios, AFirstScenarioWithoutItsTrickIsFatal) {
  suit_holdings spades("A2", "K", "3", "Q");
  put(SPADES, spades);
  first_scen_request first{};
  scen_request r{};
  EXPECT_FATAL_EXIT(start_first_scen(r, first, SPADES, NOTRUMP, 0), 77);
  free_first_scen(r, first);
}

TEST_F(Scenarios, TheStaticAnswerListsTheRuffingOpponents) {
  // North-South cash three spades; East ruffs short, West long.
  suit_holdings s("AKQJ", "", "T98", ""), t("", "2", "", "543");
  uint16_t i = put(SPADES, s);
  uint16_t tp = put(HEARTS, t);
  suit_eval e{};
  fill_trump_request(i, get_suit_position(i), 0, e);
  int tricks = e.head[3];
  ASSERT_GT(tricks, 0);
  EXPECT_EQ(e.head[1], 0);
  EXPECT_EQ(e.head[2], NORTH);
  EXPECT_EQ(e.head[4], NO_SEAT);
  EXPECT_EQ(e.head[5], NORTH);
  for (int k = 6; k < 12; ++k) EXPECT_EQ(e.head[k], NO_SEAT);
  fill_trump_request(i, get_suit_position(i), tp, e);
  EXPECT_EQ(e.head[6], EAST);
  for (int k = 1; k < std::min(tricks, 4); ++k) EXPECT_EQ(e.head[6 + k], WEST) << k;
  // Nothing listed when the long hand has no excess.
  suit_holdings none("A", "K", "Q", "J");
  uint16_t j = psuit_from_hands(SPADES, none.rows, nullptr, false);
  suit_eval z{};
  fill_trump_request(j, get_suit_position(j), tp, z);
  EXPECT_EQ(z.head[3], 0);
  EXPECT_EQ(z.head[6], 0);
  release_psuit(j);
}

// ---- the lead choices ---------------------------------------------------------

TEST_F(Scenarios, OneHandLeads) {
  struct {
    const char *n, *e, *s, *w;
    int leader;
    const char* card;
  } cases[] = {
      {"", "AKQ", "32", "54", EAST, "sA"},        // all same
      {"J", "KQT2", "543", "A9", EAST, "sK"},     // fish high
      {"AK", "42", "QJ", "53", EAST, "s2"},       // one must high: every card below the opponents'
      {"KQ2", "", "", "AJ3", NORTH, "sK"},        // high sequence
      {"K82", "AJ3", "", "QT4", NORTH, "s2"},     // hope
  };
  for (const auto& c : cases) {
    suit_holdings s(c.n, c.e, c.s, c.w);
    uint16_t i = put(SPADES, s);
    scen_request r = request(1, c.leader);
    start_scen(r, i, side_of(c.leader));
    uint8_t card = 0, mark = 0;
    one_hand_lead(&card, &mark, c.leader);
    EXPECT_STREQ(card_text(card), c.card) << c.n << "/" << c.e << "/" << c.s << "/" << c.w;
    EXPECT_EQ(mark, 1);
    EXPECT_EQ(scen_ctx.leader, c.leader);
    free_scen(r);
    release_psuit(pop_psuit(SPADES));
  }
}

TEST_F(Scenarios, TheTransferCheckUnblocksADoubleton) {
  // South K 3 facing North A Q J T 9, the opponents' six cards 3-3: the
  // three moves to the king.
  suit_holdings s("AQJT9", "876", "K3", "542");
  uint16_t i = put(SPADES, s);
  scen_request r = request(1, SOUTH);
  start_scen(r, i, 0);
  int index = get_suit_position(i).order_by_rank[card_rank(card_of("s3"))];
  EXPECT_TRUE(check_for_lead(SOUTH, &index, nullptr));
  EXPECT_EQ(index, 1);
  free_scen(r);
}

TEST_F(Scenarios, TwoHandLeadsByKindAndMe) {
  struct {
    const char *n, *s;
    int kind, me;
    const char* lead;
  } cases[] = {
      {"AK", "QJT", 1, NORTH, "N sA"},   // all same: the shorter hand's highest
      {"AK", "QJT", 2, NORTH, "S sQ"},   // the other kinds: the longer hand's
      {"AK", "QJT", 1, SOUTH, "S sQ"},   // exchanged when the longer hand is me
      {"AKQ", "742", 1, NORTH, "N sA"},  // higher must
      {"AKQ", "742", 2, NORTH, "S s2"},
      {"AKQ", "742", 1, SOUTH, "S s2"},  // exchanged: the alternate hand is me
  };
  for (const auto& c : cases) {
    suit_holdings s(c.n, "6", c.s, "5");
    put(SPADES, s);
    EXPECT_EQ(lead_of(c.kind, c.me, 0), c.lead) << c.n << "/" << c.s << " kind " << c.kind;
    release_psuit(pop_psuit(SPADES));
  }
}

TEST_F(Scenarios, ALeadingSideWithoutTheSuitIsFatal) {
  suit_holdings s("", "AK", "", "Q");
  uint16_t i = put(SPADES, s);
  scen_request r = request(1, NORTH);
  EXPECT_FATAL_EXIT(start_scen(r, i, 0), 18);
  free_scen(r);
}

// ---- seeded deals ---------------------------------------------------------------

class ScenarioStress : public Scenarios {
 protected:
  std::mt19937 rng{4711};
  uint8_t h[4][4][14];

  void deal() {
    std::vector<int> cards(52);
    for (int c = 0; c < 52; ++c) cards[c] = c;
    std::shuffle(cards.begin(), cards.end(), rng);
    std::memset(h, 0, sizeof h);
    // Some cards already gone: every seat keeps the same number.
    int gone = static_cast<int>(rng() % 10);
    for (int i = 0; i < 52; ++i) {
      int seat = i / 13, c = cards[i];
      if (i % 13 < gone) continue;
      h[seat][card_suit(c)][card_rank(c)] = 1;
      ++h[seat][card_suit(c)][13];
    }
  }
  uint16_t push_suit(int suit, const trick_record* t = nullptr) {
    const uint8_t* rows[4] = {h[0][suit], h[1][suit], h[2][suit], h[3][suit]};
    uint16_t i = psuit_from_hands(suit, rows, t, false);
    push_psuit(i);
    return i;
  }
  // The references held on all positions of the table.
  static int held_refs() {
    int n = 0;
    for (int i = 1; i < psuit_entry_count(); ++i)
      if (get_psuit(static_cast<uint16_t>(i)).flags != PS_FREE) n += get_psuit(static_cast<uint16_t>(i)).refs;
    return n;
  }
  static int lowest(const uint8_t* row) {
    for (int r = 0; r < 13; ++r)
      if (row[r]) return r;
    return -1;
  }
};

TEST_F(ScenarioStress, ThousandDealsGiveEveryReferenceBack) {
  int first_scenarios = 0, first_lines = 0;
  for (int d = 0; d < 1000; ++d) {
    init_psuit_tab();
    deal();
    int trump_suit = static_cast<int>(rng() % 5);
    static const int follow[] = {1, 2, 3, 13};
    set_scen_choice_counts(follow[rng() % 4], rng() % 2 ? 13 : static_cast<int>(1 + rng() % 3),
                           static_cast<int>(rng() % 2));
    clear_scen_flag();
    uint16_t idx[4];
    for (int suit = 0; suit < 4; ++suit) idx[suit] = push_suit(suit);
    for (int suit = 0; suit < 4; ++suit)
      for (int side = 0; side < 2; ++side) {
        const suit_position& p = get_suit_position(idx[suit]);
        if (p.hand[side].count + p.hand[side + 2].count == 0) continue;
        scen_request r = request(1 + static_cast<int>(rng() % 4), static_cast<int>(rng() % 4));
        r.trump_pos = trump_suit < 4 && trump_suit != suit ? idx[trump_suit] : 0;
        int used = held_refs();
        start_scen(r, idx[suit], side);
        ASSERT_GE(r.lines, 1);
        for (const scen* l = r.list; l; l = l->next) ASSERT_EQ(l->count, 4);
        free_scen(r);
        ASSERT_EQ(held_refs(), used) << "deal " << d;
        suit_eval* e = eval_tm(idx[suit], r.trump_pos, side, request(1, side));
        ASSERT_NE(e, nullptr);
        if (HasFatalFailure()) return;
      }
    // A first scenario: a seat leads its lowest card of a suit it holds, the
    // next follows when it can.
    int leader = static_cast<int>(rng() % 4), suit = -1;
    for (int k = 0; k < 4 && suit < 0; ++k)
      if (h[leader][(d + k) & 3][13] > 0) suit = (d + k) & 3;
    if (suit >= 0) {
      trick_record t{{NO_CARD, NO_CARD, NO_CARD, NO_CARD}, leader, leader, 1};
      t.card[leader] = make_card(lowest(h[leader][suit]), suit);
      trick_move m = lead<trick_move>(leader, t.card[leader]);
      int next = (leader + 1) & 3;
      if (rng() % 2 && h[next][suit][13] > 0) {
        t.card[next] = make_card(lowest(h[next][suit]), suit);
        t.position = 2;
        m.card[next] = static_cast<uint8_t>(t.card[next]);
        m.count = 2;
        if (card_rank(t.card[next]) > card_rank(t.card[leader])) t.winner = m.winner = static_cast<uint8_t>(next);
      }
      uint8_t rows[4][14];
      const uint8_t* row_ptrs[4];
      for (int seat = 0; seat < 4; ++seat) {
        std::memcpy(rows[seat], h[seat][suit], 14);
        if (is_card(t.card[seat])) {
          rows[seat][card_rank(t.card[seat])] = 0;
          --rows[seat][13];
        }
        row_ptrs[seat] = rows[seat];
      }
      push_psuit(psuit_from_hands(suit, row_ptrs, &t, false));
      first_scen_request first{};
      first.move = &m;
      scen_request r = request(5, leader);
      int used = held_refs();
      start_first_scen(r, first, suit, trump_suit, side_of(leader));
      ASSERT_GE(r.lines, 1);
      ++first_scenarios;
      first_lines += r.lines;
      free_first_scen(r, first);
      ASSERT_EQ(held_refs(), used) << "deal " << d;
      release_psuit(pop_psuit(suit));
    }
    for (int s = 3; s >= 0; --s) release_psuit(pop_psuit(s));
    purge_psuits_when_due();
    ASSERT_EQ(psuit_used_count(), 0) << "deal " << d;
  }
  // The settings that list several cards made lines branch.
  EXPECT_GT(first_lines, first_scenarios);
}

}  // namespace

namespace {

// ---- a seat that cannot follow ----------------------------------------------

TEST_F(Scenarios, AVoidSeatWithOnlyTrumpsRuffsLow) {
  // North leads a heart; East holds nothing but trumps.
  suit_holdings hearts("A2", "", "3", "4"), spades("", "K82", "", "A");
  put(HEARTS, hearts);
  uint16_t tp = put(SPADES, spades);
  scen_request r = request(1, NORTH);
  r.trump_pos = tp;
  start_scen(r, peek_psuit(HEARTS), 0);
  ASSERT_EQ(r.lines, 1);
  EXPECT_STREQ(card_text(r.list->card[EAST]), "s2");
  EXPECT_EQ(r.list->winner, EAST);
  EXPECT_EQ(get_suit_position(r.list->trump_after).hand[EAST].count, 2);
  free_scen(r);
}

TEST_F(Scenarios, NoRuffWhilePartnerWinsWithTheTopCard) {
  // North leads a heart, East wins with the ace, South follows: West, last
  // to play, lets partner's ace stand.
  suit_holdings hearts("2", "A", "3", ""), spades("", "", "", "32");
  uint16_t led = put(HEARTS, hearts);
  uint16_t tp = put(SPADES, spades);
  scen line{};
  std::fill(std::begin(line.card), std::end(line.card), NO_CARD);
  line.card[NORTH] = static_cast<uint8_t>(card_of("h2"));
  line.card[EAST] = static_cast<uint8_t>(card_of("hA"));
  line.card[SOUTH] = static_cast<uint8_t>(card_of("h3"));
  line.leader = NORTH;
  line.winner = EAST;
  line.count = 3;
  uint8_t card = 0, mark = 0;
  uint16_t cost = 0;
  EXPECT_FALSE(decide_ruff(WEST, led, tp, line, false, false, &card, &mark, &cost));
  // With nothing else to play the ruff is forced.
  EXPECT_TRUE(decide_ruff(WEST, led, tp, line, true, false, &card, &mark, &cost));
  EXPECT_STREQ(card_text(card), "s2");
}

TEST(OtherChoices, TheCheapestAreKept) {
  struct {
    std::vector<int> costs;
    bool ruff;
    int others;
    std::vector<int> kept;
  } cases[] = {
      {{10, 300, 90}, true, 3, {10, 90, 300}},    // a ruff among them: all up to 899
      {{110, 50, 130}, false, 2, {50, 110}},      // discards only: up to 120
      {{50, 130, 400}, false, 3, {50, 130, 400}}, // three allowed: up to 500
      {{200, 950, 300}, false, 3, {200, 300}},    // the cheapest above 100: up to 899
      {{950, 990}, false, 2, {950, 990}},         // all above 899: all
      {{40, 40, 40}, false, 2, {40, 40}},
  };
  for (const auto& c : cases) {
    int n = static_cast<int>(c.costs.size());
    uint8_t cards[MAX_CANDIDATES], marks[MAX_CANDIDATES] = {};
    uint16_t costs[MAX_CANDIDATES];
    for (int k = 0; k < n; ++k) {
      cards[k] = static_cast<uint8_t>(k);
      costs[k] = static_cast<uint16_t>(c.costs[k]);
    }
    int kept = keep_other_choices(cards, marks, costs, n, c.ruff, c.others);
    std::vector<int> got(costs, costs + kept);
    EXPECT_EQ(got, c.kept) << c.costs[0] << " " << c.others;
  }
  // Equal costs keep their listed order.
  uint8_t cards[3] = {7, 3, 5}, marks[3] = {};
  uint16_t costs[3] = {60, 40, 40};
  ASSERT_EQ(keep_other_choices(cards, marks, costs, 3, false, 2), 2);
  EXPECT_EQ(cards[0], 3);
  EXPECT_EQ(cards[1], 5);
}

TEST_F(Scenarios, ARoleOutsideTheTableIsFatal) {
  suit_holdings spades("A2", "K", "3", "Q");
  uint16_t tp = put(SPADES, spades);
  uint16_t led = put(HEARTS, suit_holdings("A", "", "2", "3"));
  trump(tp, 0);
  trump(tp, 1);
  for (trump_record& rec : get_psuit(tp).trump) std::fill(std::begin(rec.role), std::end(rec.role), 9);
  scen line = lead<scen>(NORTH, card_of("hA"));
  uint8_t card = 0, mark = 0;
  uint16_t cost = 0;
  EXPECT_FATAL_EXIT(decide_ruff(EAST, led, tp, line, true, false, &card, &mark, &cost), 77);
}

}  // namespace

namespace {

// ---- follow choices -------------------------------------------------------------

class Follow : public Scenarios {
 protected:
  // The choices of seat X after the played cards (from the leader on) in a
  // spade scenario of the given kind, as card texts.
  std::string choices(const suit_holdings& s, int leader, const std::vector<std::string>& played, int X, int kind) {
    uint16_t i = put(SPADES, s);
    scen_request r = request(kind == 5 ? 1 : kind, leader);
    start_scen(r, i, side_of(leader));
    scen line{};
    std::fill(std::begin(line.card), std::end(line.card), NO_CARD);
    line.leader = line.winner = static_cast<uint8_t>(leader);
    for (const std::string& c : played) {
      int seat = (leader + line.count) & 3;
      line.card[seat] = static_cast<uint8_t>(card_of(c));
      if (line.count > 0 && card_rank(line.card[seat]) > card_rank(line.card[line.winner])) line.winner = static_cast<uint8_t>(seat);
      ++line.count;
    }
    scen_ctx.line = &line;
    scen_ctx.kind = static_cast<uint8_t>(kind);
    uint8_t cards[MAX_CANDIDATES], marks[MAX_CANDIDATES];
    int n = find_follow_choice(X, cards, marks);
    std::string text;
    for (int k = 0; k < n; ++k) text += (k ? " " : "") + std::string(card_text(cards[k]));
    free_scen(r);
    release_psuit(pop_psuit(SPADES));
    return text;
  }
};

TEST_F(Follow, OneCardOrAFewByTheSeatsPlace) {
  struct {
    const char *n, *e, *s, *w;
    int leader;
    std::vector<std::string> played;
    int X;
    const char* expected;
  } cases[] = {
      {"A73", "Q86", "5", "K42", NORTH, {"s3", "sQ", "s5"}, WEST, "s2"},  // partner already won
      {"A73", "Q86", "5", "KJ4", NORTH, {"s7", "s6", "s5"}, WEST, "sJ"},  // cash cheaply
      {"A73", "QJT", "5", "K42", NORTH, {"s3"}, EAST, "sQ"},              // equal cards: the highest
      {"AK", "Q82", "5", "J43", NORTH, {"sA"}, EAST, "s2"},               // cannot cover
      {"3", "J82", "AKQ", "T54", NORTH, {"s3"}, EAST, "s2"},              // one must high
  };
  for (const auto& c : cases) {
    suit_holdings s(c.n, c.e, c.s, c.w);
    EXPECT_EQ(choices(s, c.leader, c.played, c.X, 1), c.expected) << c.n << "/" << c.e << "/" << c.s << "/" << c.w;
  }
}

TEST_F(Follow, AFirstScenarioListingAllGivesAtMostThreeDistinctCards) {
  set_scen_choice_counts(13, 1, 0);
  suit_holdings s("A3", "KT86", "72", "QJ94");
  std::string text = choices(s, NORTH, {"s3"}, EAST, 5);
  int words = text.empty() ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.end(), ' '));
  EXPECT_GE(words, 2);
  EXPECT_LE(words, 3);
  // One setting back: a single card.
  set_scen_choice_counts(1, 1, 0);
  suit_holdings t("A3", "KT86", "72", "QJ94");
  EXPECT_EQ(choices(t, NORTH, {"s3"}, EAST, 5).find(' '), std::string::npos);
}

}  // namespace

namespace {

TEST_F(Scenarios, BranchesInSecondAndFourthHandMakeALineEachWithItsOwnPosition) {
  set_scen_choice_counts(13, 1, 0);
  trick_record t{{card_of("s3"), NO_CARD, NO_CARD, NO_CARD}, NORTH, NORTH, 1};
  suit_holdings spades("A", "K96", "72", "QJ4");
  put(SPADES, spades, &t);
  trick_move m = lead<trick_move>(NORTH, card_of("s3"));
  first_scen_request first{};
  first.move = &m;
  scen_request r{};
  start_first_scen(r, first, SPADES, NOTRUMP, 0);
  ASSERT_GE(r.lines, 4);
  std::vector<uint16_t> after;
  std::vector<std::string> seen;
  for (const scen* l = r.list; l; l = l->next) {
    std::string text = line_text(*l);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0) << text;
    seen.push_back(text);
    after.push_back(l->suit_after);
    EXPECT_EQ(get_suit_position(l->suit_after).n, 6);
  }
  // Lines that differ in East's card leave different positions.
  EXPECT_NE(after.front(), after.back());
  free_first_scen(r, first);
}

}  // namespace

namespace {

TEST_F(Scenarios, TheSimulationsDiscardsAreCheapestFirstAndCut) {
  // North leads a heart; East, void, holds clubs, diamonds and a trump.
  suit_holdings hearts("A2", "", "3", "4"), spades("", "2", "", "A"), diamonds("", "7", "", "8"),
      clubs("", "95", "", "T");
  put(CLUBS, clubs);
  put(DIAMONDS, diamonds);
  put(HEARTS, hearts);
  put(SPADES, spades);
  scen line = lead<scen>(NORTH, card_of("hA"));
  best_discard_request req{};
  req.seat = EAST;
  req.led_suit = HEARTS;
  req.trump_suit = SPADES;
  req.trick = &line;
  req.allowed = 13;
  uint8_t cards[MAX_CANDIDATES], marks[MAX_CANDIDATES];
  uint16_t costs[MAX_CANDIDATES];
  int n = find_best_discard(req, cards, marks, costs);
  EXPECT_EQ(n, 3);  // the ruff and a card of each plain suit
  for (int k = 1; k < n; ++k) EXPECT_LE(costs[k - 1], costs[k]);
  req.allowed = 1;
  EXPECT_EQ(find_best_discard(req, cards, marks, costs), 1);
  // A seat with nothing outside the led suit and no trumps is inconsistent.
  req.seat = SOUTH;
  EXPECT_FATAL_EXIT(find_best_discard(req, cards, marks, costs), 18);
}

}  // namespace
