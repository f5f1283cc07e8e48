// The discard evaluation: rule groups, costs and the memo of simulated
// answers.
#include <string>

#include "core/memory.h"
#include "playengine/engine.h"
#include "tests/playengine/suit_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

class Discard : public EngineTest {
 protected:
  static discard_request north(uint8_t w = NO_SEAT) {
    discard_request r{};
    r.seat = NORTH;
    r.w = w;
    return r;
  }
  // Evaluates the request on a position built from the holdings.
  static std::string ask(const suit_holdings& s, discard_request& r) {
    suit_position p = position_of(CLUBS, s);
    lohi_result l;
    eval_lohi(p, l);
    discard_memo memo{};
    eval_discards(p, l, memo, r);
    return last_discard_reason();
  }
};

TEST_F(Discard, ASingleTopCard) {
  suit_holdings s("A", "54", "", "3");
  discard_request r = north();
  EXPECT_EQ(ask(s, r), "throw tt ");
  EXPECT_EQ(r.card, 0);
  EXPECT_EQ(r.second, NO_ORDER);
  EXPECT_EQ(r.cost, 2004);

  r = north();
  r.no[NORTH] = 1;
  ask(s, r);
  EXPECT_EQ(r.cost, 1004);

  r = north(WEST);  // the opponents' short hand
  r.no[NORTH] = 1;
  r.no[EAST] = 1;
  EXPECT_EQ(ask(s, r), "throw tt dead + opp dead ");
  EXPECT_EQ(r.cost, 934);
}

TEST_F(Discard, ALongSuitWithoutOpposingWinners) {
  suit_holdings s("AKQ52", "4", "", "3");
  struct row {
    uint8_t a, o;
    const char* reason;
    int cost;
  } rows[] = {
      {9, 0, "my tt - no opp win ", 241},
      {2, 0, "my tt - no opp win many ", 61},
      {9, 1, "my tt - no opp win ", 881},
  };
  for (const row& x : rows) {
    discard_request r = north();
    r.a = x.a;
    r.o = x.o;
    EXPECT_EQ(ask(s, r), x.reason) << int(x.a) << " " << int(x.o);
    EXPECT_EQ(r.card, 6);
    EXPECT_EQ(r.cost, x.cost) << int(x.a) << " " << int(x.o);
  }
}

TEST_F(Discard, SimulatedAnswersAreKeptInTheMemo) {
  start_psuit_table(1);
  // A small card beside a winner: the simulation decides.
  suit_holdings s("K32", "AQ4", "765", "JT98");
  uint16_t i = psuit_from_hands(CLUBS, s.rows, nullptr, false);
  discard_request r = north();
  r.a = 3;
  discard(i, r);
  EXPECT_EQ(get_psuit(i).memo.count, 1);
  uint16_t cost = r.cost;
  uint8_t card = r.card;

  // Differing only in a and m: the stored answer.
  discard_request again = north();
  again.a = 1;
  again.m = 7;
  discard(i, again);
  EXPECT_EQ(get_psuit(i).memo.count, 1);
  EXPECT_EQ(again.cost, cost);
  EXPECT_EQ(again.card, card);

  // Four more distinct requests: the oldest entry is replaced.
  for (uint8_t dd = 1; dd <= 4; ++dd) {
    discard_request other = north();
    other.dd[0] = dd;
    discard(i, other);
  }
  const discard_memo& memo = get_psuit(i).memo;
  EXPECT_EQ(memo.count, MEMO_ENTRIES);
  EXPECT_EQ(memo.newest, 1);  // the first entry was the oldest and is reused
  EXPECT_EQ(memo.entries[0].key[5 - 2], 4);
  EXPECT_EQ(get_psuit(i).flags & PS_TRUMP, PS_TRUMP);
  discard_request clean{};
  EXPECT_FATAL_EXIT(discard(static_cast<uint16_t>(i + 1), clean), 18);
  release_psuit(i);
  purge_psuits_when_due();
}

}  // namespace
