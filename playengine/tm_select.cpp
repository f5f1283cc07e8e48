// The trick-move selection stack: per level the bound of each side (the
// best line it is sure of, and through the other side's bound the most it
// can still reach), with which the search cuts off lines that cannot
// change a choice.
#include <cstring>

#include "core/language.h"
#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

// Keeps one shared stack of bounds with which the search narrows what each side may still gain.
// start_tm_select sets up level 0, push_tm_select copies the current bounds for a new choosing
// side, set_tm_min replaces that side's bound, and pop_tm_select returns to the level below.
// get_tm_bounds turns the bounds into a window and remembers it; check_mm tests lines against that
// remembered window, so it must be called after it.
struct tm_select_stack {
  trick_tally bounds[TM_LEVELS][2];
  // The suit-estimate pair of each side's best line. Kept on every level:
  // the scenario search reaches levels above the fourth as well.
  trick_tally est[TM_LEVELS][2];
  // Set while saved_bound holds a value still to be put back.
  uint8_t local_mod[2];
  trick_tally saved_bound[2];  // a side's bound before its local modification
  uint16_t sides[TM_LEVELS];
  // Mirrors sides[top]; NO_SEAT at level 0, where nobody chooses.
  int32_t cur_side;
  int16_t top;
  uint16_t last_marks;
  int32_t last_alpha, last_beta;
};

tm_select_stack g_tm;

const char* side_text(int side) { return side == 0 || side == 1 ? side_name(side) : "-"; }

bool has_side(int side) { return side == 0 || side == 1; }

}  // namespace

void start_tm_select(int n) {
  // Each side starts sure of nothing, with all n tricks going to the other, so the window is the
  // full 0 to n.
  g_tm = tm_select_stack{};
  g_tm.sides[0] = NO_SEAT;
  g_tm.cur_side = NO_SEAT;
  g_tm.bounds[0][0] = make_tally(0, n);
  g_tm.bounds[0][1] = make_tally(n, 0);
}

void push_tm_select(int side) {
  if (g_tm.top >= TM_LEVELS - 1) {
    monitor_print(CH_SYSERR, "push_tm_select >= MAX, fatal\n");
    fatal_exit(18);
  }
  // The new level starts from copies, so later changes there leave the level below as it was.
  int below = g_tm.top++;
  g_tm.sides[g_tm.top] = static_cast<uint16_t>(side);
  g_tm.cur_side = side;
  std::memcpy(g_tm.bounds[g_tm.top], g_tm.bounds[below], sizeof g_tm.bounds[0]);
  std::memcpy(g_tm.est[g_tm.top], g_tm.est[below], sizeof g_tm.est[0]);
}

void pop_tm_select() {
  if (g_tm.top <= 0) {
    monitor_print(CH_SYSERR, "pop_tm_select <= 0, fatal\n");
    fatal_exit(18);
  }
  if (trace_on.gener[8])
    monitor_print(CH_PLAY_GENER, "%spop %d %s\n", trace_indent(), g_tm.top, side_text(g_tm.cur_side));
  --g_tm.top;
  // The popped entries are not cleared; the next push overwrites them.
  g_tm.cur_side = g_tm.sides[g_tm.top];
}

void set_tm_min(trick_tally first, trick_tally second) {
  int s = g_tm.cur_side;
  if (!has_side(s)) return;  // nothing is being chosen at level 0
  trick_tally& bound = g_tm.bounds[g_tm.top][s];
  // The old bound is replaced without a comparison, so the caller decides whether the line is
  // better.
  bound = add_tallies(first, second);
  if (trace_on.gener[8])
    monitor_print(CH_PLAY_GENER, "%smin %d %s: %s\n", trace_indent(), g_tm.top, side_text(s),
                  tally_text(bound).c_str());
}

int tm_max_for_side(int side) {
  int s = side & 1;
  // The other side will not accept less than its best line, so what that line leaves to this side
  // is its limit.
  return tally_tricks(g_tm.bounds[g_tm.top][s ^ 1], s);
}

void set_tm_est(trick_tally pair) {
  if (has_side(g_tm.cur_side)) g_tm.est[g_tm.top][g_tm.cur_side] = pair;
}

// Loosens the bound of a side on the stack by one trick when the line's local result beats its
// estimate: 7-6 becomes 6-7. The undo must come at the same level and before another call, which
// would otherwise save the changed bound.
void apply_local_modification(const line_result& line) {
  for (int s = 0; s < 2; ++s) {
    bool pushed = false;
    for (int level = 0; level <= g_tm.top && !pushed; ++level) pushed = g_tm.sides[level] == s;
    if (!pushed || line.loc[s] <= tally_tricks(g_tm.est[g_tm.top][s], s)) continue;
    trick_tally& bound = g_tm.bounds[g_tm.top][s];
    g_tm.saved_bound[s] = bound;
    int own = tally_tricks(bound, s), other = tally_tricks(bound, s ^ 1);
    if (own > 0) --own;
    ++other;
    bound = s == 0 ? make_tally(own, other, tally_marks(bound)) : make_tally(other, own, tally_marks(bound));
    g_tm.local_mod[s] = 1;
    if (trace_on.gener[8])
      monitor_print(CH_PLAY_GENER, "\tlocal modification at %d for %s: %s\n", g_tm.top, side_text(s),
                    tally_text(bound).c_str());
  }
}

void undo_local_modification() {
  for (int s = 0; s < 2; ++s) {
    if (!g_tm.local_mod[s]) continue;
    g_tm.bounds[g_tm.top][s] = g_tm.saved_bound[s];
    g_tm.local_mod[s] = 0;
  }
}

void get_tm_bounds(int* side, int* alpha, int* beta) {
  int s = g_tm.cur_side;
  // Level 0 gets the full window, and the remembered values stay unchanged.
  if (!has_side(s)) {
    *side = NO_SEAT;
    *alpha = 0;
    *beta = 13;
    return;
  }
  const trick_tally* b = g_tm.bounds[g_tm.top];
  g_tm.last_alpha = tally_tricks(b[s], s);
  g_tm.last_beta = tally_tricks(b[s ^ 1], s);
  g_tm.last_marks = static_cast<uint16_t>(tally_marks(b[0]) | tally_marks(b[1]));
  *side = s;
  *alpha = g_tm.last_alpha;
  *beta = g_tm.last_beta;
}

bool check_mm(int c, trick_tally line, trick_tally* result) {
  // f is what the choosing side has so far and c the tricks still open. Outside the window these
  // are split without further search, and the result carries a mark that it is only a bound.
  int s = g_tm.cur_side;
  if (!has_side(s)) return false;
  int f = tally_tricks(line, s);
  int alpha = g_tm.last_alpha, beta = g_tm.last_beta;
  int own, mark;
  char letter;
  if (alpha < beta) {
    // Even all the open tricks would not beat alpha: 4 so far and 3 open against 7. Crediting them
    // all keeps the result an upper limit.
    if (f + c <= alpha) {
      own = c;
      mark = s == 0 ? 4 : 8;
      letter = 'h';
    } else if (f >= beta) {
      // The other side already has a better choice elsewhere, so none of the open tricks need be
      // credited.
      own = 0;
      mark = s == 0 ? 1 : 2;
      letter = 'l';
    } else {
      return false;
    }
  } else {
    own = 0;
    mark = s == 0 ? 1 : 2;
    letter = 'm';
  }
  int marks = g_tm.last_marks | mark;
  *result = s == 0 ? make_tally(own, c - own, marks) : make_tally(c - own, own, marks);
  if (trace_on.gener[8]) {
    const trick_tally* b = g_tm.bounds[g_tm.top];
    monitor_print(CH_PLAY_GENER, "%smm at %d: %s p %d up %s", trace_indent(), g_tm.top, side_text(s), c,
                  tally_text(line).c_str());
    monitor_print(CH_PLAY_GENER, " min %s %s - %c!\n", tally_text(b[0]).c_str(), tally_text(b[1]).c_str(),
                  letter);
  }
  return true;
}

bool check_mm_after_est(int c, trick_tally line, trick_tally* result) {
  // Tricks already in *result are no longer open: c = 5 with 2-1 estimated leaves 2. They count
  // towards the line, and without a cut *result stays unchanged.
  int rest = c - tally_tricks(*result, 0) - tally_tricks(*result, 1);
  if (rest < 0) rest = 0;
  trick_tally cut = 0;
  if (!check_mm(rest, add_tallies(line, *result), &cut)) return false;
  *result = make_tally(tally_tricks(*result, 0) + tally_tricks(cut, 0),
                       tally_tricks(*result, 1) + tally_tricks(cut, 1), tally_marks(cut));
  return true;
}

int tm_top() { return g_tm.top; }
trick_tally tm_bound(int side) { return g_tm.bounds[g_tm.top][side & 1]; }
trick_tally tm_est(int side) { return g_tm.est[g_tm.top][side & 1]; }

void reset_tm_select_for_test() { g_tm = tm_select_stack{}; }
