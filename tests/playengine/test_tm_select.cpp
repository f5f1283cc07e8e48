// The trick-move selection stack: bounds per level, cut-offs and the local
// modification of a line.
#include "core/monitor.h"
#include "playengine/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

// Drives the stack through its cycle of push, set minimum, read bounds, check for a cut and pop.
// Side 0 is North-South and side 1 is East-West; a tally gives their tricks in that order, with
// marks as an optional third value. A push copies bounds and estimates up a level, and a pop
// brings back what lay below.
class TmSelect : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Each side's maximum starts from this 8 and shrinks by what the other side is sure of: 8 - 5
    // = 3 for East-West once North-South have 5.
    start_tm_select(8);
  }
  static void bounds(int* side, int* alpha, int* beta) { get_tm_bounds(side, alpha, beta); }
};

TEST_F(TmSelect, AFreshStackHasNoSideAndCutsNothing) {
  int side, alpha, beta;
  bounds(&side, &alpha, &beta);
  EXPECT_EQ(side, NO_SEAT);
  EXPECT_EQ(alpha, 0);
  // With no side choosing, the window is 0 to 13, wider than the eight tricks in play, so neither
  // check below can cut.
  EXPECT_EQ(beta, 13);
  trick_tally result = 0;
  EXPECT_FALSE(check_mm(3, make_tally(0, 0), &result));
  EXPECT_FALSE(check_mm(3, make_tally(8, 0), &result));
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(tm_max_for_side(0), 8);
  EXPECT_EQ(tm_max_for_side(1), 8);
}

TEST_F(TmSelect, LinesOutsideTheBoundsAreCut) {
  push_tm_select(0);
  set_tm_min(make_tally(0, 0), make_tally(5, 3));
  int side, alpha, beta;
  bounds(&side, &alpha, &beta);
  EXPECT_EQ(side, 0);
  EXPECT_EQ(alpha, 5);
  EXPECT_EQ(beta, 8);

  struct row {
    // The c open tricks are added to what North-South have: 2 + 3 = 5 does not beat alpha 5, 8
    // reaches beta 8, and 3 + 3 = 6 lies between.
    int c, ns_so_far;
    bool cut;
    // A cut gives the open tricks to one side and marks the reason, 4 for 'h' and 1 for 'l';
    // without a cut the result stays 0.
    trick_tally result;
  } rows[] = {
      {3, 2, true, make_tally(3, 0, 4)},   // 'h': even all three leave North-South at 5
      {3, 8, true, make_tally(0, 3, 1)},   // 'l': already at what East-West allow
      {3, 3, false, 0},                    // could still improve: searched on
  };
  for (const row& r : rows) {
    trick_tally result = 0;
    EXPECT_EQ(check_mm(r.c, make_tally(r.ns_so_far, 1), &result), r.cut) << r.ns_so_far;
    EXPECT_EQ(result, r.result) << r.ns_so_far;
  }

  // East-West choosing one level up: their bound reads from their side.
  push_tm_select(1);
  // The two tallies are added, so East-West's minimum is 1 + 3 = 4, the alpha read below.
  set_tm_min(make_tally(1, 1), make_tally(2, 3));
  bounds(&side, &alpha, &beta);
  EXPECT_EQ(side, 1);
  EXPECT_EQ(alpha, 4);
  EXPECT_EQ(beta, 3);  // North-South are sure of 5 of 8
  EXPECT_EQ(tm_max_for_side(1), 3);
  trick_tally result = 0;
  // The window is empty (4 >= 3), so no trick count could avoid the cut; both open tricks go to
  // North-South with mark 2.
  EXPECT_TRUE(check_mm(2, make_tally(0, 0), &result));  // alpha >= beta: 'm'
  EXPECT_EQ(result, make_tally(2, 0, 2));
}

TEST_F(TmSelect, TheMarksOfTheBoundsTravelWithACut) {
  push_tm_select(0);
  set_tm_min(make_tally(0, 0), make_tally(5, 3, 8));
  int side, alpha, beta;
  bounds(&side, &alpha, &beta);
  trick_tally result = 0;
  // 2 + 3 = 5 is not above alpha, so this is an 'h' cut with mark 4; the bound's own mark 8 must
  // survive beside it.
  ASSERT_TRUE(check_mm(3, make_tally(2, 0), &result));
  EXPECT_EQ(tally_marks(result), 8 | 4);
}

TEST_F(TmSelect, AnEstimateCutAddsTheSureTricks) {
  push_tm_select(0);
  set_tm_min(make_tally(0, 0), make_tally(5, 3));
  int side, alpha, beta;
  // The values are not used here, but every test that asks for a cut reads the bounds first; keep
  // that order.
  bounds(&side, &alpha, &beta);
  // One trick each is sure; of the four left only two are open.
  trick_tally result = make_tally(1, 1);
  // North-South can reach 2 + 1 + 2 = 5 at most, not above alpha 5. The result becomes their 2 so
  // far plus the sure 1-1, with the 'h' mark.
  ASSERT_TRUE(check_mm_after_est(4, make_tally(2, 0), &result));
  EXPECT_EQ(result, make_tally(3, 1, 4));
  result = make_tally(1, 1);
  // Six tricks leave four open, and 2 + 1 + 4 = 7 beats alpha, so the estimate must come back
  // untouched.
  EXPECT_FALSE(check_mm_after_est(6, make_tally(2, 0), &result));
  EXPECT_EQ(result, make_tally(1, 1));
}

TEST_F(TmSelect, PopRestoresTheLevelBelow) {
  push_tm_select(0);
  set_tm_min(make_tally(0, 0), make_tally(5, 3));
  push_tm_select(1);
  EXPECT_EQ(tm_bound(0), make_tally(5, 3));  // copied up
  set_tm_min(make_tally(0, 0), make_tally(2, 6));
  pop_tm_select();
  EXPECT_EQ(tm_top(), 1);
  // East-West's 2-6 went with the popped level; here their bound still has its starting value.
  EXPECT_EQ(tm_bound(1), make_tally(8, 0));
  int side, alpha, beta;
  bounds(&side, &alpha, &beta);
  EXPECT_EQ(side, 0);
  pop_tm_select();
  bounds(&side, &alpha, &beta);
  EXPECT_EQ(side, NO_SEAT);
}

TEST_F(TmSelect, EstimatePairsAreKeptAtEveryLevel) {
  // Sides alternate from 0, so the sixth level belongs to side 1 and the estimate set next is
  // stored for that side.
  for (int i = 0; i < 6; ++i) push_tm_select(i & 1);
  set_tm_est(make_tally(3, 0));
  push_tm_select(0);
  EXPECT_EQ(tm_est(1), make_tally(3, 0));
  pop_tm_select();
  EXPECT_EQ(tm_top(), 6);
  EXPECT_EQ(tm_est(1), make_tally(3, 0));
}

TEST_F(TmSelect, OverflowAndUnderflowEndTheProgram) {
  EXPECT_FATAL_EXIT(pop_tm_select(), 18);
  EXPECT_TRUE(sink.monitor_has("pop_tm_select <= 0, fatal\n"));
  for (int i = 0; i < TM_LEVELS - 1; ++i) push_tm_select(i & 1);
  // Reaching exactly 47 after 47 pushes also shows that the failed pop left the top at 0.
  EXPECT_EQ(tm_top(), 47);
  EXPECT_FATAL_EXIT(push_tm_select(0), 18);
  EXPECT_TRUE(sink.monitor_has("push_tm_select >= MAX, fatal\n"));
}

TEST_F(TmSelect, TracesAtTheDeepestGenerLevel) {
  set_monitor_entry(CH_PLAY_GENER, 8, true, false, false);
  set_engine_trace_flags(SOUTH, -1);
  trace_depth = 2;
  push_tm_select(0);
  set_tm_min(make_tally(1, 0), make_tally(4, 3));
  int side, alpha, beta;
  get_tm_bounds(&side, &alpha, &beta);
  trick_tally result = 0;
  check_mm(3, make_tally(2, 0), &result);
  pop_tm_select();
  // The whole text is compared, so the push and the reading of bounds must print nothing. The
  // minimum appears as the sum of both tallies, 1-0 plus 4-3.
  EXPECT_EQ(sink.monitor_text,
            "  min 1 N/S: t:5-3\n"
            "  mm at 1: N/S p 3 up t:2-0 min t:5-3 t:8-0 - h!\n"
            "  pop 1 N/S\n");
}

TEST_F(TmSelect, ALocalModificationLastsForOneLine) {
  push_tm_select(0);
  set_tm_min(make_tally(0, 0), make_tally(5, 3));
  set_tm_est(make_tally(2, 0));
  line_result line{};
  line.loc[0] = 2;  // not above the estimate: unchanged
  apply_local_modification(line);
  EXPECT_EQ(tm_bound(0), make_tally(5, 3));
  line.loc[0] = 3;
  apply_local_modification(line);
  // The line's 3 is one above the estimate of 2, so North-South's minimum drops from 5 to 4 and
  // that trick moves to the other side.
  EXPECT_EQ(tm_bound(0), make_tally(4, 4));
  EXPECT_EQ(tm_bound(1), make_tally(8, 0));  // East-West never pushed
  undo_local_modification();
  EXPECT_EQ(tm_bound(0), make_tally(5, 3));
  // With nothing left to undo, a second call must not shift the bound again.
  undo_local_modification();
  EXPECT_EQ(tm_bound(0), make_tally(5, 3));
}

}  // namespace
