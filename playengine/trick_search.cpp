// The continuation of the trick search after a completed trick: the rest
// of the deal from the possible-hands table, a cut-off of the selection
// stack, the exact search, the estimate or the simulation; the limits that
// size the search; and a suit's trick estimate for the line results.
#include <algorithm>

#include "core/auction.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "knowledge/possible_hands.h"
#include "playengine/engine.h"

// Sum of the work spent on results stored at exactly rm_alpha tricks left; decrease_trick_rm_alpha
// weighs its caller's figure against it.
uint32_t alpha_work;

namespace {

int rm_alpha = 0;           // the exact search takes over at this many tricks left
bool deep_search = false;   // the schemes' flag that comes with it
bool decreased = false;     // lowered once in this deal
// Shifts the thresholds in set_nr_choices: the larger it is, the more tricks can be left before
// the choice counts are cut.
int first_choices = 0;

const char* const side_names[2] = {"N/S", "E/W"};

}  // namespace

int get_trick_rm_alpha() { return rm_alpha; }
bool get_deep_search() { return deep_search; }

void set_trick_rm_alpha(int limit, bool deep) {
  rm_alpha = std::clamp(limit, 0, ALPHA_MAX);
  deep_search = deep;
  if (trace_on.gener[4])
    monitor_print(CH_PLAY_GENER, "- set_trick_rm_alpha: %d (q%d)\n", rm_alpha, deep ? 1 : 0);
}

// Lowers the threshold by one when the exact searches at it have cost more than the given work.
// The test for 4 means the result is never below 3, and the flag stops a second step until
// restore_trick_rm_alpha has put the first one back.
void decrease_trick_rm_alpha(uint32_t work) {
  if (decreased || rm_alpha < 4 || work >= alpha_work) return;
  --rm_alpha;
  decreased = true;
  if (trace_on.gener[4]) monitor_print(CH_PLAY_GENER, "- !have decreased trick_rm_alpha to %d\n", rm_alpha);
}

void restore_trick_rm_alpha() {
  if (decreased) ++rm_alpha;
  decreased = false;
}

void set_first_choices(int n) {
  first_choices = n;
  if (trace_on.gener[4]) monitor_print(CH_PLAY_GENER, "- set_first_choices: %d\n", n);
}
int get_first_choices() { return first_choices; }

// Sets how many cards simulated play may try, fewer as a grows. With first_choices 2, rm_alpha 4,
// a = 8 and no trick under way, other becomes 2 and follow 3, or follow 2 if one is set.
void set_nr_choices(int a, bool one) {
  const int e = first_choices;
  int follow, other;
  int one_now = 0;
  const trick_record& t = cur_play.current;
  bool in_progress = is_seat(t.leader) && is_card(t.card[t.leader & 3]);
  // One trick above the exact search the limits are lifted: 13 is as many cards as a hand can
  // hold.
  if (a <= rm_alpha + 1) {
    follow = 13;
    other = 13;
  } else if (in_progress) {
    int led = card_suit(t.card[t.leader & 3]);
    // The depth is tested first because peek_psuit needs an entry on that suit's stack.
    bool holds = psuit_stack_depth(led) > 0 && get_suit_position(peek_psuit(led)).hand[cur_play.seat & 3].count > 0;
    if (holds) {
      follow = 3;
      // With first_choices 2 this gives 3 up to a = 6, 2 for a = 7 and 8, and 1 from a = 9.
      other = a <= e + 4 ? 3 : 2 - (e + 6 < a ? 1 : 0);
    } else if (a <= e + 6) {
      follow = 3;
      other = 3;
    } else {
      follow = 1;
      other = 2;
    }
  } else {
    other = a <= e + 5 ? 3 : a <= e + 8 ? 2 : 1;
    // The one flag is the caller's for this deal: a deal analysis that
    // does not ask for it must not inherit it from the deal before.
    follow = one ? 2 : a <= e + 6 ? 3 : 1;
    one_now = one ? 1 : 0;
  }
  set_scen_choice_counts(follow, other, one_now);
  if (trace_on.gener[4])
    monitor_print(CH_PLAY_GENER, "- set_nr_choices: follow %d other %d (one %d)\n", follow, other, one_now);
}

// Fills result.loc from the suit's quick estimate. On an invalid card or an empty suit stack
// result is left as it was, so the caller must have set it before.
void suit_trick_estimate(int seat, int card, line_result& result) {
  if (!is_card(card) || psuit_stack_depth(card_suit(card)) == 0) return;
  uint16_t index = peek_psuit(card_suit(card));
  const suit_position& p = get_suit_position(index);
  const lohi_result& l = get_lohi(index);
  int ns = std::max(p.hand[NORTH].count, p.hand[SOUTH].count);
  int ew = std::max(p.hand[EAST].count, p.hand[WEST].count);
  // The row is that of the side with the longest single hand, and seat decides a tie. With hands
  // of 4 and 3 for N/S against 5 and 1 for E/W, row 1 is read.
  int row = ew > ns ? 1 : ns > ew ? 0 : side_of(seat);
  const lohi_half& h = l.half[row];
  result.loc[0] = h.tricks[NORTH] + h.tricks[SOUTH];
  result.loc[1] = h.tricks[EAST] + h.tricks[WEST];
  result.loc[p.long_side & 1] += l.partner_excess + l.long_excess;
}

// Accepts any tally with both sides within 0..c. Outside that range a sum other than c is fatal,
// while a matching sum is repaired: with c = 5, -1 and 6 become 0 and 5.
bool check_scen_result(int c, trick_tally* result) {
  // The counts are read as signed bytes so that one that ran below zero shows as negative instead
  // of as a large number.
  int ns = static_cast<int8_t>(tally_tricks(*result, 0)), ew = static_cast<int8_t>(tally_tricks(*result, 1));
  if (ns >= 0 && ns <= c && ew >= 0 && ew <= c) return true;
  char text[40];
  std::snprintf(text, sizeof text, "t:%d-%d", ns, ew);
  monitor_print(CH_SYSERR, "\n-! calc scen tricks: inv result: %s\n", text);
  if (ns + ew != c) {
    fatal_exit(13);
    return false;
  }
  if (ns < 0) ns = 0, ew = c;
  else ew = 0, ns = c;
  *result = make_tally(ns, ew, tally_marks(*result));
  return true;
}

// Values the c tricks left after a completed trick. The leader is the seat that won it, so that
// trick is first added to line. On entry *result holds tricks already credited to each side, which
// the simulation may not undercut; on return it holds the tally for the rest.
void calc_scen_tricks(int leader, int c, trick_tally line, trick_tally* result, void* node) {
  const int side = side_of(leader);
  line = add_tallies(line, make_tally(side == 0, side == 1, tally_marks(line)));
  if (c <= 0) {
    *result = 0;
    return;
  }
  // Silent while the alpha hands are filled, as this function is then being called from within the
  // exact search.
  const bool trace = trace_on.gener[4] && !alpha_hands_filled();
  {
    int ns = tally_tricks(*result, 0), ew = tally_tricks(*result, 1);
    if (side == 0) ew = std::min(ew, c);
    else ns = std::min(ns, c);
    *result = make_tally(ns, ew, tally_marks(*result));
  }
  add_search_work(static_cast<uint32_t>(c));
  if (trace)
    monitor_print(CH_PLAY_GENER, "%s=> t %d (in %s) +o %s\n", trace_indent(), c, tally_text(*result).c_str(),
                  tally_text(line).c_str());
  // Kept aside because later steps write through result, and the simulation's tally is still to be
  // compared with the entry values.
  const trick_tally prefilled = *result;
  const char* how = "";
  int tm_side = NO_SEAT, alpha = 0, beta = 13;
  bool store = false;
  uint32_t start_work = search_work;
  // A loop that runs once, so that break can leave with *result settled. The table and bound tests
  // come before the searches to spare their work.
  do {
    // A call with a node uses neither the table nor the bound cut-offs, and its result is not
    // stored below either.
    if (!node) {
      get_tm_bounds(&tm_side, &alpha, &beta);
      if (c >= rm_alpha) {
        uint32_t found = 0, work = 0;
        if (find_phand(leader, tally_tricks(line, 0), tally_tricks(line, 1), &found,
                       is_seat(tm_side) ? tm_side : PHAND_ANY_BOUND, alpha, beta, &work)) {
          // The work of the original search is charged again, so a table hit counts towards the
          // work totals just as the search itself did.
          search_work += work;
          *result = found;
          how = "sth";
          break;
        }
      }
      if (check_mm(c, line, result)) {
        how = "mm1";
        break;
      }
    }
    const int declaring = get_declaring_side();
    const int done = tally_tricks(line, declaring) + (is_seat(get_declarer()) ? get_declarer_tricks_before() : 0);
    if (c > 2 && work_exhausted()) {
      // Past the choice's ceiling every rest of a deal is estimated; such a
      // result is never stored as a searched one.
      *result = estimate_whole(leader, c, done, *result);
      how = "cap";
      break;
    }
    if (c <= rm_alpha) {
      // The outermost exact search fills the hands and clears the flag afterwards; nested calls
      // find it set and go on with the same hands.
      if (!alpha_hands_filled()) {
        do_init_alpha(c);
        set_alpha_hands_filled(true);
        *result = alpha_trick(leader, c, line, node);
        set_alpha_hands_filled(false);
      } else {
        *result = alpha_trick(leader, c, line, node);
      }
      how = "al";
      store = true;
      break;
    }
    if ((via_tt(leader, c, done, result) & 0xFF) == 1 && !node) {
      how = "est";
      store = true;
      break;
    }
    // store stays false here, as it does for the other bound cut and the capped estimate, so none
    // of these enters the table.
    if (!node && check_mm_after_est(c, line, result)) {
      how = "mm2";
      break;
    }
    trick_tally sim = 0;
    simul(leader, c, line, &sim);
    how = "rec";
    // A side may not end below its entry tally. With 3-0 on entry and 2-4 simulated, N/S are one
    // short, so the result becomes 3-3 and the sum of six is kept.
    for (int s = 0; s < 2; ++s) {
      int d = tally_tricks(prefilled, s) - tally_tricks(sim, s);
      if (d <= 0) continue;
      if (trace_on.gener[4])
        monitor_print(CH_PLAY_GENER, "%s!play missed calc for %s by %d, correcting\n", trace_indent(), side_names[s], d);
      int own = tally_tricks(sim, s) + d, other = std::max(0, tally_tricks(sim, 1 - s) - d);
      sim = s == 0 ? make_tally(own, other, tally_marks(sim)) : make_tally(other, own, tally_marks(sim));
      how = "cc";
    }
    *result = sim;
    store = true;
  } while (false);
  // Stores under the same limit on c that the lookup uses, with the bounds that were in force,
  // since a result found under them may not hold for others.
  if (store && c >= rm_alpha && !node) {
    insert_hand(leader, tally_tricks(line, 0), tally_tricks(line, 1), *result,
                is_seat(tm_side) ? tm_side : PHAND_ANY_BOUND, alpha, beta, search_work - start_work);
    if (c == rm_alpha) alpha_work += search_work - start_work;
  }
  check_scen_result(c, result);
  if (trace)
    monitor_print(CH_PLAY_GENER, "%s<= %s %s +o %s\n", trace_indent(), how, tally_text(*result).c_str(),
                  tally_text(line).c_str());
}
