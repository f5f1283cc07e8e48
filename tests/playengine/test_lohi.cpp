// The quick trick estimate of a suit.
#include "core/auction.h"
#include "core/memory.h"
#include "playengine/engine.h"
#include "tests/playengine/suit_fixture.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks the quick trick estimate of one suit: the tricks listed for each half, the boundary and
// the excess counts. Most tests build a position straight from four holdings and pass it to
// eval_lohi, without a suit table. The last one goes through a table entry instead, where the
// estimate is made on the first request and then kept with the entry.
class Lohi : public EngineTest {};

TEST_F(Lohi, ListedTricksAndTheBoundary) {
  // Rows three and four give North-South the same cards and exchange the opponents' hands. With
  // the king in West, before the ace-queen, North is listed twice and the boundary is 2; with it
  // in East, behind them, East gets an entry and the boundary is 1. An empty list does not imply a
  // zero boundary, as the lone AKQJ shows with 3.
  struct row {
    const char *north, *east, *south, *west;
    const char *half0, *half1;
    int boundary, partner_excess, long_excess;
  } rows[] = {
      {"AKQ", "JT", "32", "98", "0:N 1:N", "0:N 1:N", 2, 0, 1},
      {"AKQJ", "", "", "", "", "", 3, 0, 4},
      {"AQ", "65", "43", "K2", "0:N/S 2:N", "0:N 2:N", 2, 0, 0},
      {"AQ", "K2", "43", "65", "0:N 1:E", "0:N 1:E", 1, 0, 0},
      {"K32", "AT", "654", "987", "0:E 2:E 4:W", "0:E/W 2:E 4:W", 5, 0, 0},
      {"A", "K", "Q", "J", "0:N", "0:N", 0, 0, 0},
      {"Q", "J54", "AK32", "T96", "2:N 0:S 1:S", "2:N 0:S 1:S", 2, 0, 1},  // the singleton queen first
      {"", "", "", "", "", "", 0, 0, 0},
  };
  for (const row& r : rows) {
    suit_holdings s(r.north, r.east, r.south, r.west);
    suit_position p = position_of(SPADES, s);
    lohi_result l;
    eval_lohi(p, l);
    std::string name = std::string(r.north) + " " + r.east + " " + r.south + " " + r.west;
    EXPECT_EQ(listed(l.half[0]), r.half0) << name;
    EXPECT_EQ(listed(l.half[1]), r.half1) << name;
    EXPECT_EQ(l.boundary, r.boundary) << name;
    EXPECT_EQ(l.partner_excess, r.partner_excess) << name;
    EXPECT_EQ(l.long_excess, r.long_excess) << name;
  }
}

TEST_F(Lohi, TricksBySeat) {
  suit_holdings s("K32", "AT", "654", "987");
  lohi_result l;
  eval_lohi(position_of(SPADES, s), l);
  // This is the fifth holding of the table above. Its second half lists the first trick as E/W,
  // yet East still has 2 and West 1, so a shared entry is counted for one seat only.
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(l.half[k].tricks[EAST], 2);
    EXPECT_EQ(l.half[k].tricks[WEST], 1);
    EXPECT_EQ(l.half[k].tricks[NORTH], 0);
  }
}

TEST_F(Lohi, TheFinesseForm) {
  // The king sits over the ace, the queen opposite: the first two rounds.
  struct row {
    const char *north, *east, *south, *west, *half0, *half1;
    int boundary;
  } rows[] = {
      {"A43", "76", "Q52", "K8", "0:N 1:W", "0:N/E 1:W", 3},
      {"A43", "76", "QJ2", "K5", "0:N/S 2:S", "0:N/S 2:S", 3},
  };
  // South's jack makes the difference: with Q52 West is listed for a trick, with QJ2 only North
  // and South are. The boundary is 3 either way.
  for (const row& r : rows) {
    suit_holdings s(r.north, r.east, r.south, r.west);
    lohi_result l;
    eval_lohi(position_of(SPADES, s), l);
    EXPECT_EQ(listed(l.half[0]), r.half0) << r.south;
    EXPECT_EQ(listed(l.half[1]), r.half1) << r.south;
    EXPECT_EQ(l.boundary, r.boundary) << r.south;
  }
}

TEST_F(Lohi, ATrickInProgressMovesTheBoundary) {
  // North has led the ace; East is next.
  suit_holdings before("AK2", "Q3", "J4", "T5"), after_lead("K2", "Q3", "J4", "T5");
  lohi_result l;
  eval_lohi(position_of(SPADES, before), l);
  EXPECT_EQ(l.boundary, 1);
  trick_record led{{card_of("sA"), NO_CARD, NO_CARD, NO_CARD}, NORTH, NORTH, 1};
  // The ace is left out of North's holding because it is now in the trick record; the boundary
  // goes from 1 to 2.
  suit_position p = position_of(SPADES, after_lead, &led, true);
  ASSERT_NE(p.trick, nullptr);
  eval_lohi(p, l);
  EXPECT_EQ(l.boundary, 2);
  // The position's trick is a pool element that the test has to give back, after the last
  // evaluation that uses it.
  free_play_elem(p.trick, sizeof(simtr));
}

TEST_F(Lohi, AnEntryIsEstimatedOnFirstUse) {
  start_psuit_table(1);
  suit_holdings s("AKQ", "JT", "32", "98");
  uint16_t i = psuit_from_hands(SPADES, s.rows, nullptr, false);
  // This has to be checked before get_lohi_tricks, which runs the estimate and leaves PS_LOHI in
  // place of PS_NEW.
  EXPECT_EQ(get_psuit(i).flags, PS_NEW);
  EXPECT_EQ(get_lohi_tricks(i), 2);
  EXPECT_EQ(get_psuit(i).flags, PS_LOHI);
  EXPECT_EQ(listed(get_lohi_side(i, 1)), "0:N 1:N");
  // No entry was made at the next index, so asking for its estimate must end the program with code
  // 18.
  EXPECT_FATAL_EXIT(get_lohi(static_cast<uint16_t>(i + 1)), 18);
  release_psuit(i);
  purge_psuits_when_due();
}

}  // namespace
