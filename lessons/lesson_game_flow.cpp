// What the lesson does when the game flow starts or skips the bidding, when
// the auction is over and the play begins, and when the play has ended: the
// step's sounds made ready, the play part of the step taken over without
// stopping, the result recorded and the after-play question.
#include <cstring>
#include <string>

#include "core/auction.h"
#include "core/bridge.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/types.h"
#include "lessons/lesson_blocks.h"
#include "lessons/lesson_conditions.h"
#include "lessons/lesson_game_flow.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_quiz_checks.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_set_run.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_sink.h"
#include "lessons/lesson_sound.h"
#include "lessons/lesson_step_run.h"

namespace {

// With no sink registered, a default lesson_sink takes the calls, so the functions below can use
// the result without a null test.
lesson_sink* sink() {
  static lesson_sink none;
  lesson_sink* s = get_lesson_sink();
  return s ? s : &none;
}

// Nested ifs are counted so that their ends are passed over: from the outer of two nested ifs, the
// inner if raises depth to 1, the first end lowers it to 0 and the second is returned. Null means
// the list ran out first.
lesson_item* end_if_of(lesson_item* if_item) {
  int depth = 0;
  for (lesson_item* i = if_item->next; i; i = i->next) {
    if (i->kind == IK_IF) ++depth;
    else if (i->kind == IK_END_IF && depth-- == 0) return i;
  }
  return nullptr;
}

// Whether the result item's comparison holds for the contract's result,
// the goal check switched to the other side where the item asks for it.
bool result_holds(const result_item* r) {
  const int c = r->comparison;
  const int declarer = get_declarer();
  const bool ns = declarer == NORTH || declarer == SOUTH, ew = declarer == EAST || declarer == WEST;
  const bool more = c == CMP_GREATER || c == CMP_AT_LEAST, less = c == CMP_LESS || c == CMP_AT_MOST;
  // More tricks for an East-West declarer and fewer for a North-South one both favour East-West,
  // so those comparisons switch the goal check, as do ux and the two goal conditions.
  const bool other_side = (more && ew) || (less && ns) || r->ux ||
                          (r->condition && (r->condition->kind == 22 || r->condition->kind == 23));
  bool previous = false;
  // The call hands back the setting it replaces. That value is restored after the match, so later
  // goal checks see the setting they had before.
  if (other_side) previous = switch_goal_check(true);
  // A comparison is split into three flags: CMP_AT_LEAST sets equal and more, CMP_AT_MOST equal
  // and less, and the plain ones a single flag.
  const bool equal = c == CMP_EQUAL || c == CMP_AT_LEAST || c == CMP_AT_MOST;
  const bool holds = match_contract_result(r->number, equal, less, more);
  if (other_side) switch_goal_check(previous);
  return holds && (!r->condition || eval_if(r->condition));
}

}  // namespace

// Stores whether the bidding is skipped, then fetches the step's sounds unless the effective
// explain mode is 2. The wait cursor is switched on and off around the copy, so the two calls must
// stay paired.
void prepare_train_bidding(bool skip) {
  monitor_print(CH_BID_PLAY, "--> prepare_train_bidding (%d)\n", skip ? 1 : 0);
  get_runner_flags().skip_bidding = skip;
  if (get_effective_explain_mode() != 2) {
    ZCloseSound("prepb");
    sink()->set_wait_cursor(true);
    copy_wavs_for_step(get_current_step());
    sink()->set_wait_cursor(false);
  }
  monitor_print(CH_BID_PLAY, "<-- prepare_train_bidding\n");
}

// Walks the items from the current position to the end of the list and applies their effects at
// once, where the normal run would stop at them. Leaves play_seen set for run_play_end_steps and
// is_repeat_query when a play explanation was passed.
void run_post_bid_steps() {
  monitor_print(CH_BID_PLAY, "--> run_post_bid_steps\n");
  runner_flags& f = get_runner_flags();
  f.skip_bidding = false;
  get_run_modes().brp = false;
  // The pop comes before the position is fetched, so the walk works on the position that the pop
  // leaves current.
  pop_act_play();
  act_play& at = get_act_play();
  bool goal_seen = false;
  if (at.step && at.item) {
    for (lesson_item* i = at.item; i; i = i->next) {
      // Noted before the item is handled, whatever its kind. Items jumped over by a failed if are
      // neither noted nor recorded as visited.
      at.last_post_bid_item = i;
      record_visited_item(i);
      switch (i->kind) {
        case IK_SET:
          run_set_item(static_cast<const set_record*>(i->payload), true);
          break;
        case IK_TEXT: {
          const lesson_text* t = static_cast<const lesson_text*>(i->payload);
          if (t->purpose != TP_PLAY_EXPLAIN) break;
          // A play explanation is recorded for printing only while its list is still empty, so the
          // first one passed is kept.
          if (!get_print_texts().lists[TP_PLAY_EXPLAIN - TP_START].texts[0]) record_print_text(t);
          f.play_seen = true;
          break;
        }
        case IK_PLAYTEXT:
          store_step_value(i);
          break;
        case IK_GOAL:
          set_goal_human(*static_cast<const int32_t*>(i->payload));
          count_step_visit(false);
          goal_seen = true;
          break;
        case IK_PQUIZ:
          run_pquiz_item(static_cast<pquiz_item*>(i->payload));
          break;
        case IK_GQUIZ:
          // A gquiz runs only if no goal item came before it in this pass; after a goal it is
          // passed over.
          if (!goal_seen) run_gquiz(static_cast<gquiz_item*>(i->payload));
          break;
        case IK_IF:
          // When the condition fails, i moves to the matching end and the loop goes on behind it.
          // With no matching end, i moves to the last item, which ends the walk. When it holds,
          // the items inside are simply next in the list.
          if (!eval_if(static_cast<const lesson_cond*>(i->payload))) {
            lesson_item* end = end_if_of(i);
            if (!end) {
              while (i->next) i = i->next;
            } else {
              i = end;
            }
          }
          break;
        default:
          if (store_step_value(i)) count_step_visit(false);
          break;
      }
    }
    // The items are used up, so the position no longer points at one. A second call from this
    // position would find nothing to walk.
    at.item = nullptr;
  }
  clear_highlighted_bids();
  monitor_print(CH_BID_PLAY, "<-- run_post_bid_steps\n");
}

// Counts the visit with true, where the pass after the auction uses false, and does so before
// going back in the step. It goes back only if run_post_bid_steps saw a play explanation and the
// user did not skip.
void run_play_end_steps(bool skip) {
  const runner_flags& f = get_runner_flags();
  monitor_print(CH_BID_PLAY, "--> run_play_end_steps (have %d skip %d)\n", f.play_seen ? 1 : 0, skip ? 1 : 0);
  pop_act_play();
  update_status_bar();
  count_step_visit(true);
  if (f.play_seen && !skip) {
    // The play explanations are shown again from their start.
    sink()->disable_control_line();
    back_lesson_step(false);
  }
  monitor_print(CH_BID_PLAY, "<-- run_play_end_steps\n");
}

// A null repeat asks only whether the question applies: no dialog is shown and the count of
// successes stays untouched. With repeat given, the dialog is shown when the question applies, and
// its answer fills the outs.
bool is_repeat_query(bool* repeat, bool* solution) {
  quiz_state& q = get_quiz_state();
  const runner_flags& f = get_runner_flags();
  const bool reached = goal_human_reached(false, true);
  monitor_print(CH_BID_PLAY, "--> is_repeat_query\n");
  q.active_pquiz = nullptr;
  if (solution) *solution = false;
  const result_item* matched = nullptr;
  // The first result item that holds wins, so their order in the lesson matters. The search ends
  // at the first item of another kind, so the result items must follow one another directly.
  for (const lesson_item* i = get_step_result_item(); i && i->kind == IK_RESULT && !matched; i = i->next) {
    const result_item* r = static_cast<const result_item*>(i->payload);
    if (result_holds(r)) matched = r;
  }
  const bool no_check = is_no_result_check();
  // A missed goal clears the run of successes. With an extra praise setting of 5 the praise comes
  // at 5, 10, 15 and so on; the test for more than 1 also keeps the remainder from dividing by 0.
  if (repeat && !no_check) {
    const int count = get_consecutive_successes();
    if (!goal_human_reached(false, false)) {
      clear_consecutive_successes();
    } else if (get_extra_praise() > 1 && count > 0 && count % get_extra_praise() == 0) {
      sink()->run_extra_praise_dialog(count);
    }
  }
  const bool ask_more = get_preference_flags2() & PREF2_QUERY_MORE_TRICKS;
  bool result;
  // With the goal reached or the preference off, the question needs a play explanation or a
  // matching result item. With the preference on and the goal missed, it applies in either case.
  if (!ask_more || reached) {
    result = f.play_seen || matched;
    if (!repeat || !result) {
      monitor_print(CH_BID_PLAY, "<-- is_repeat_query rc %d\n", result ? 1 : 0);
      return result;
    }
  } else if (!repeat) {
    monitor_print(CH_BID_PLAY, "<-- is_repeat_query rc 1\n");
    return true;
  }
  // The after-play dialog.
  *repeat = false;
  const int language = get_ui_language();
  std::string text;
  char path[PATH_BUFFER] = "";
  bool achieved, query;
  if (matched) {
    if (matched->text) {
      char expanded[4096];
      expand_building_blocks(expanded, sizeof expanded, matched->text->text);
      text = expanded;
    }
    if (matched->sound) get_wav_file_path(path, matched->sound, get_current_step(), false);
    // A matching item with ux set counts as not achieved even when the goal was reached, unless
    // the result check is off. Not achieved is what lets the dialog ask for a repeat.
    achieved = no_check || (reached && !matched->ux);
    query = !no_check && achieved && f.play_seen && language != 2;
  } else {
    if (no_check) {
      text = language == 1   ? "Das Spiel ist beendet.\nEs folgt die Erkl\xE4rung"
             : language == 2 ? "Le jeu est termin\xE9.\nCliquez sur 'Ok' pour l'explication."
                             : "The play is finished.\nClick on 'Ok' for the explanation.";
    } else if (!reached) {
      // The French word is split after \xE9 because a hex escape takes in every hex digit that
      // follows, and the "e" of "es" is one.
      text = language == 1   ? "Sie k\xF6nnten mehr Stiche erzielen !"
             : language == 2 ? "Vous auriez pu vous adjuger\ndavantage de lev\xE9" "es !"
                             : "You could have won more tricks !";
    } else if (!goal_human_reached(false, false)) {
      // Reached here when the goal check with true as second argument holds but the one with false
      // does not; when both hold, the result sentence is built instead.
      text = language == 1   ? "Sie haben das Stichziel erreicht."
             : language == 2 ? "Votre objectif de lev\xE9" "es a \xE9t\xE9 atteint."
                             : "You have reached the trick goal.";
    } else {
      char buffer[256];
      text = make_result_text(buffer, sizeof buffer, false);
    }
    achieved = no_check || reached;
    query = !no_check && reached && f.play_seen && language != 2;
  }
  monitor_print(CH_BID_PLAY, "-- achieved %d query %d\n", achieved ? 1 : 0, query ? 1 : 0);
  sink()->disable_control_line();
  const char* category = get_step_category();
  const bool ok = sink()->run_more_tricks_dialog(achieved, query, category ? category : "", text.c_str(),
                                                 path[0] ? path : nullptr);
  // The dialog's answer depends on what was offered: a refusal counts as asking for the solution
  // only if query was set, and an acceptance repeats the deal only if the goal was not achieved.
  if (!ok && query && solution) *solution = true;
  if (ok && !achieved) *repeat = true;
  sink()->enable_control_line();
  monitor_print(CH_BID_PLAY, "<-- is_repeat_query rc 1\n");
  return true;
}
