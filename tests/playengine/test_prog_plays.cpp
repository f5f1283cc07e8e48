// The programmed plays of lessons: the engine's list of items, and the
// weight they give the candidates they name in the situations they name.
#include <cstring>

#include "core/playcond.h"
#include "core/types.h"
#include "playengine/engine.h"
#include "playengine/prog_play.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

class ProgPlays : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    cur_play = play_context{};
    cur_play.seat = WEST;
    cur_play.side = 1;
    for (int& c : cur_play.current.card) c = NO_CARD;
    cand_table = candidate_table{};
    cand_table.count = 2;
    cand_table.c[0].card = card_of("hK");
    cand_table.c[1].card = card_of("h4");
    plausi& p = get_plausi();
    std::memset(&p, 0, sizeof p);
    p.n = 24;
  }
  // West's place in the trick: the cards before it; following or not.
  static void at_position(int position, bool follows) {
    for (int& c : cur_play.current.card) c = NO_CARD;
    const char* cards[] = {"h2", "h3", "h5"};
    for (int k = 0; k < position; ++k) cur_play.current.card[(WEST + 4 - position + k) & 3] = card_of(cards[k]);
    cur_play.must_follow = follows;
  }
  static prog_play item(const uint16_t* cards, int weight, int kind = 0, int position = 0) {
    prog_play p{};
    p.cards = cards;
    p.weight = weight;
    p.kind = static_cast<int16_t>(kind);
    p.position = static_cast<int16_t>(position);
    return p;
  }
  static int32_t term(int place) { return cand_table.c[place].terms[TERM_SUM1]; }
};

const uint16_t KING[] = {static_cast<uint16_t>(card_of("hK")), PROG_PLAY_CARDS_END};
const uint16_t OTHERS[] = {static_cast<uint16_t>(card_of("sA")), static_cast<uint16_t>(card_of("h5")),
                           PROG_PLAY_CARDS_END};

TEST_F(ProgPlays, TheListKeepsItsOrderTakesAnItemOnceAndEmptiesOnNull) {
  prog_play a = item(KING, 10), b = item(KING, 20);
  add_prog_play(&a);
  add_prog_play(&b);
  add_prog_play(&a);
  ASSERT_EQ(prog_play_list(), &a);
  EXPECT_EQ(a.next, &b);
  EXPECT_EQ(b.next, nullptr);
  add_prog_play(nullptr);
  EXPECT_EQ(prog_play_list(), nullptr);
  add_prog_play(&b);  // a fresh list: b's old link is cut
  EXPECT_EQ(prog_play_list(), &b);
  EXPECT_EQ(b.next, nullptr);
}

TEST_F(ProgPlays, AWeightCountsPerDealUpToTheCapAndALargeOneLetsTricksDecide) {
  struct row {
    int deals, weight;
    int32_t value;
    int mode;
  };
  const row rows[] = {
      {24, 100, 2400, 1}, {24, -100, -2400, 1}, {24, 99, 2376, 0}, {24, -99, -2376, 0},
      {40, 1000, 32000, 1}, {40, -1000, -32000, 1},
  };
  for (const row& r : rows) {
    SetUp();
    get_plausi().n = r.deals;
    prog_play a = item(KING, r.weight);
    add_prog_play(nullptr);
    add_prog_play(&a);
    prog_play_rules();
    EXPECT_EQ(term(0), r.value) << r.weight;
    EXPECT_EQ(term(1), 0);
    EXPECT_EQ(get_plausi().sel_mode, r.mode) << r.weight;
    ASSERT_EQ(get_plausi().sum_mods[0].count, 1);
    EXPECT_STREQ(get_plausi().sum_mods[0].mods[0].label, "spec");
    EXPECT_EQ(get_plausi().sum_mods[0].mods[0].value, r.value);
  }
}

TEST_F(ProgPlays, AnItemAppliesOnlyInItsSituation) {
  struct row {
    int kind, position;  // of the item
    int at;              // West's place in the trick (0 leading)
    bool follows;
    bool applies;
  };
  const row rows[] = {
      {1, 0, 0, false, true},  {1, 0, 1, true, false},   // at the lead only
      {2, 0, 2, true, true},   {2, 0, 2, false, false},  // following suit
      {2, 3, 2, true, true},   {2, 3, 1, true, false},   // ... as third hand
      {3, 4, 3, false, true},  {3, 4, 2, false, false},  // fourth hand without the led suit
      {3, 4, 3, true, false},  {3, 0, 0, false, false},
      {0, 4, 0, false, true},  {7, 2, 3, true, true},    // other kinds always
  };
  for (const row& r : rows) {
    SetUp();
    at_position(r.at, r.follows);
    prog_play a = item(KING, 10, r.kind, r.position);
    add_prog_play(nullptr);
    add_prog_play(&a);
    prog_play_rules();
    EXPECT_EQ(term(0), r.applies ? 240 : 0) << r.kind << " pos " << r.position << " at " << r.at << " f "
                                            << r.follows;
  }
}

TEST_F(ProgPlays, AlternativesConditionsAndUnnamedCards) {
  // An alternative names the king; the first line names other cards.
  prog_play second = item(KING, 50);
  prog_play first = item(OTHERS, -50);
  first.alternative = &second;
  add_prog_play(&first);
  prog_play_rules();
  EXPECT_EQ(term(0), 1200);
  EXPECT_EQ(term(1), 0);
  // A condition that does not hold leaves the candidates alone.
  SetUp();
  prog_play held = item(KING, 50);
  static const int16_t ace[] = {static_cast<int16_t>(card_of("sA")), PLAY_COND_GROUP_END};
  static const int16_t* const in_hand[] = {ace, nullptr};
  held.condition.hand = in_hand;  // the spade ace in a hand: no card is dealt here
  add_prog_play(nullptr);
  add_prog_play(&held);
  prog_play_rules();
  EXPECT_EQ(term(0), 0);
  // No candidate named, or no item at all: nothing changes.
  SetUp();
  prog_play none = item(OTHERS, 500);
  add_prog_play(nullptr);
  add_prog_play(&none);
  prog_play_rules();
  add_prog_play(nullptr);
  prog_play_rules();
  EXPECT_EQ(term(0) | term(1), 0);
  EXPECT_EQ(get_plausi().sel_mode, 0);
  EXPECT_EQ(get_plausi().sum_mods[0].count + get_plausi().sum_mods[1].count, 0);
}

}  // namespace
