// Conditions at run time.
#include "lessons/lesson_conditions.h"

#include "core/auction.h"
#include "core/bidsys.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/monitor.h"
#include "core/playcond.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/conventions.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_settings.h"

namespace {

// The side whose conventions a signal or lead test reads: the defenders'
// side during the play when it is East-West, else North-South.
int convention_side() { return get_gstat() > 3 && get_defending_side() == 1 ? 1 : 0; }

// Declarer's tricks over the contract (0 made exactly).
int contract_result() { return get_declarer_tricks() - 6 - get_contract_level(); }

// Walks the auction from its last call back to index 0, so an earlier call by South counts as much
// as the latest one. An index below 0 skips the loop and gives false.
bool south_made_call(int call) {
  for (int i = get_last_call_index(); i >= 0; --i)
    if (get_call_seat(i) == SOUTH && get_call(i) == call) return true;
  return false;
}

// The numbers 6 to 8 pick a field and other numbers fall to dn, which is how the callers' 9 works.
// Without a signal record the result is -1, so for an operand of 0 or more the "equal" kinds fail
// and the "not equal" kinds hold.
int signal_value(int which) {
  const signal_conv* s = get_signal_conv(convention_side());
  if (!s) return -1;
  switch (which) {
    case 6:
      return s->ma;
    case 7:
      return s->mc;
    case 8:
      return s->ds;
    default:
      return s->dn;
  }
}

// Index 1 asks for the notrump leads, 0 for those against a suit; a missing record gives -1, as in
// signal_value.
int lead_value(bool notrump) {
  const lead_conv* l = get_lead_conv(convention_side(), notrump ? 1 : 0);
  return l ? l->ln : -1;
}

}  // namespace

bool eval_if(const lesson_cond* c) {
  if (!c) return false;
  // The operand is a union: kinds 13 to 16 hold a card pattern pointer there and go through
  // operand.sequence, so v means nothing for them.
  const int v = c->operand.value;
  const quiz_state& q = get_quiz_state();
  bool rc = false;
  switch (c->kind) {
    case 1: rc = q.last_ok_call == v; break;
    case 2: rc = q.last_ok_call != v; break;
    case 3: rc = south_made_call(v); break;
    case 4: rc = !south_made_call(v); break;
    case 5: case 7: rc = get_conv_value(v) != 0; break;
    case 6: case 8: rc = get_conv_value(v) == 0; break;
    // Level and strain are packed into one number: level 3 with strain 2 compares as 3 * 16 + 2 =
    // 50.
    case 9: rc = get_contract_level() * 16 + get_contract_strain() == v; break;
    case 10: rc = get_declarer() == v; break;
    case 11: rc = q.last_ok_card == v; break;
    // The low byte is the card and the next byte the seat expected to own it, so 0x0205 asks
    // whether seat 2 owns card 5.
    case 12: rc = card_owner(v & 0xff) == ((v >> 8) & 0xff); break;
    case 13: rc = match_play_pattern(c->operand.sequence, false, true); break;
    case 14: rc = !match_play_pattern(c->operand.sequence, false, true); break;
    case 15: rc = match_play_pattern(c->operand.sequence, false, false); break;
    case 16: rc = !match_play_pattern(c->operand.sequence, false, false); break;
    case 17: rc = contract_result() == v; break;
    // Nine tricks in a level 4 contract give 9 - 6 - 4 = -1, so this kind holds for an operand of
    // 0 and kind 17 for -1.
    case 18: rc = contract_result() < v; break;
    case 19: rc = contract_result() > v; break;
    case 20: rc = q.play_quiz_failed; break;
    case 21: rc = !q.play_quiz_failed; break;
    case 22: rc = goal_human_reached(false, false); break;
    case 23: rc = goal_human_reached(false, true); break;
    case 24: rc = get_step_order() == 1; break;
    case 25: rc = get_step_order() != 1; break;
    case 26: rc = signal_value(6) == v; break;
    case 27: rc = signal_value(6) != v; break;
    case 28: rc = signal_value(7) == v; break;
    case 29: rc = signal_value(7) != v; break;
    case 32:
    case 33: {
      // The field depends on the contract: dn for notrump once the game state is above 3,
      // otherwise ds. Before that state the strain is not consulted.
      const bool nt = get_gstat() > 3 && get_contract_strain() == NOTRUMP;
      // The second comparison turns the result round for kind 33: a matching value gives true ==
      // true for 32, but true == false for 33.
      rc = (signal_value(nt ? 9 : 8) == v) == (c->kind == 32);
      break;
    }
    case 34: rc = signal_value(9) == v; break;
    case 35: rc = signal_value(9) != v; break;
    case 36: rc = lead_value(false) == v; break;
    case 37: rc = lead_value(false) != v; break;
    case 38: rc = lead_value(true) == v; break;
    case 39: rc = lead_value(true) != v; break;
    case 30: case 40: rc = v == 1; break;
    case 31: case 41: rc = v != 1; break;
    default:
      monitor_print(CH_SYSERR, "lesson: unexpected ifcond\n");
      rc = false;
      break;
  }
  monitor_print(CH_BID_PLAY, "-- eval_if rc %d\n", rc ? 1 : 0);
  return rc;
}

bool eval_cond_chain(const cond_alternative* chain) {
  for (const cond_alternative* a = chain; a; a = a->next) {
    bool all = true;
    // The first failing condition ends its alternative, and the conditions after it are not
    // evaluated. A node with a null condition fails too, since eval_if gives false for null.
    for (const cond_node* n = a->first; n && all; n = n->next) all = eval_if(n->condition);
    if (all) return true;
  }
  return false;
}
