// The explanation window's Continue, Repeat and Back, and the end of a
// lesson sound.
#include "core/bridge.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/timing.h"
#include "core/types.h"
#include "lessons/lesson_items.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_sink.h"
#include "lessons/lesson_sound.h"
#include "lessons/lesson_step_run.h"

namespace {

// Answers the Continue, Repeat and Back buttons and the end of a sound by steering the runner of
// the current lesson step. The shared act_play record holds the current item and the list of
// visited ones; Back searches that list, sets the item and runs from there. Pressing Continue or
// Repeat during a sound may only close it, and the items then follow from the timer or from
// wav_finished, guided by flags such as brp and skip_bidding. Window changes go through the lesson
// sink, with a default object standing in when none is set, so callers need no null check.
lesson_sink* sink() {
  static lesson_sink none;
  lesson_sink* s = get_lesson_sink();
  return s ? s : &none;
}

// The payload's type depends on the kind, so the kind must be checked before the cast.
const lesson_text* text_at(const lesson_item* i) {
  return i && i->kind == IK_TEXT ? static_cast<const lesson_text*>(i->payload) : nullptr;
}

bool is_kind(const lesson_item* i, int kind) { return i && i->kind == kind; }

bool is_set(const lesson_item* i, int command) {
  return is_kind(i, IK_SET) && static_cast<const set_record*>(i->payload)->command == command;
}

// A text that opens its part of the step: the first of its purpose's list.
bool is_first_text(const lesson_item* i) {
  const lesson_text* t = text_at(i);
  // The range check also guards the list index in the next statement.
  if (!t || t->purpose < TP_START || t->purpose > TP_PLAY_EXPLAIN) return false;
  // Compares pointers, not wording: an equal text stored elsewhere does not count.
  return get_print_texts().lists[t->purpose - TP_START].texts[0] == t->text;
}

// The trick position of a show: 4 x form + move for the trick forms, else 0.
int show_position(const lesson_item* i) {
  const showplay_item* sp = static_cast<const showplay_item*>(i->payload);
  // Form 3 with move 2 gives 14, so positions sort by form first and then by move.
  return sp->form <= 13 ? 4 * sp->form + sp->move : 0;
}

// Back to the first text of the part at or before visited entry `from`,
// with the sounds and set commands just before it; -1 when none. Moving
// back from inside the step (with_remark) stops at a finish or continue
// command.
int back_to_start(int from, bool with_remark) {
  const act_play& at = get_act_play();
  monitor_print(CH_BID_PLAY, "--> back_lesson_to_start, remark %d\n", with_remark ? 1 : 0);
  int k = from;
  while (k >= 0 && !is_first_text(at.visited[k])) --k;
  if (k < 0) {
    monitor_print(CH_BID_PLAY, "<-- back_lesson_to_start, found 0 from %d\n", from);
    return -1;
  }
  // Stepping back over these entries lets the rerun play the sound and apply the settings again.
  // With a set command, a sound and the first text at 0, 1 and 2, the result is 0.
  while (k > 0 && (is_kind(at.visited[k - 1], IK_WAV) || is_kind(at.visited[k - 1], IK_SET))) {
    if (with_remark && (is_set(at.visited[k - 1], 13) || is_set(at.visited[k - 1], 15))) break;
    --k;
  }
  if (get_gstat() == 8) {
    if (with_remark) {
      sink()->invalidate_play_window();
    } else {
      clear_table_trick();
      show_all_hands(255, true);
    }
  }
  monitor_print(CH_BID_PLAY, "<-- back_lesson_to_start, found 1 from %d\n", from);
  return k;
}

// The entry to go back to from the current item at visited entry e; -1
// when there is none.
int back_target(int e) {
  // Needs e of at least 1, because the entry before it is read unchecked; back_lesson_step sees to
  // that.
  const act_play& at = get_act_play();
  const lesson_item* current = at.visited[e];
  if (is_kind(current, IK_TEXT)) {
    int p = e - 1;
    // The sound just before the current text belongs to that text, so it is skipped. For sound,
    // text, sound, text with e at 3, p becomes 1 and the result is 0, the sound of the earlier
    // text.
    if (is_kind(at.visited[p], IK_WAV)) --p;
    if (p < 0) return -1;
    if (is_kind(at.visited[p], IK_TEXT)) return p > 0 && is_kind(at.visited[p - 1], IK_WAV) ? p - 1 : p;
    if (is_kind(at.visited[p], IK_SHOWPLAY)) return p;
    return back_to_start(p, true);
  }
  if (is_kind(current, IK_SHOWPLAY)) {
    const int q = show_position(current);
    bool text_between = false;
    for (int k = e - 1; k >= 0; --k) {
      const lesson_item* i = at.visited[k];
      if (is_kind(i, IK_TEXT)) text_between = true;
      // Shows further on than the current one are passed over, so Back does not lead forward in
      // the play.
      if (!is_kind(i, IK_SHOWPLAY) || show_position(i) > q) continue;
      if (k > 0 && is_kind(at.visited[k - 1], IK_TEXT))
        return k > 1 && is_kind(at.visited[k - 2], IK_WAV) ? k - 2 : k - 1;
      // The target show has no text directly before it, but a later text was passed on the way, so
      // an empty remark replaces it.
      if (text_between) sink()->show_remark("", "back-step");
      return k;
    }
    return -1;
  }
  return back_to_start(e - 1, true);
}

}  // namespace

bool check_next_lesson_step(bool user) {
  act_play& at = get_act_play();
  run_modes& m = get_run_modes();
  monitor_print(CH_BID_PLAY, "--> check_next_lesson_step (u %d rl %d)\n", user ? 1 : 0, get_act_recurs_level());
  // Only a button press interrupts a show or sound; the calls from within this file pass false and
  // go straight to the items.
  if (user) {
    if (showplay_running()) {
      sink()->kill_lesson_timer();
      run_showplay_trick(nullptr, false);
    }
    // Continue while the sound plays stops it; the items follow from the
    // timer.
    if (at.last_sound && ZCloseSound("chkn")) {
      // False here means only that the items come later: the buttons and brp stay as they are.
      set_train_timer_action(TIMER_NEXT_ITEMS);
      sink()->set_lesson_timer(100);
      monitor_print(CH_BID_PLAY, "<-- check_next_lesson_step rc 0\n");
      return false;
    }
  }
  bool result = false;
  if (at.step && at.item) {
    // A bids item with a pending bid is continued itself, even when it is the last item of the
    // step.
    if (at.item->kind == IK_BIDS && at.pending_bid) {
      result = run_bids_item(static_cast<const bids_item*>(at.item->payload));
    } else if (at.item->next) {
      result = run_lesson_items();
      if (!result) pop_act_play();
    }
  }
  // Reached with no item, nothing after it, or a run that returned false: there is nothing to
  // continue or go back to.
  if (!result) {
    sink()->control_remark(BTN_CONTINUE, false);
    sink()->control_remark(BTN_BACK, false);
  }
  // Ends the request that repeat_or_stop made, so that a later sound's end does not run the items
  // again.
  m.brp = false;
  monitor_print(CH_BID_PLAY, "<-- check_next_lesson_step rc %d\n", result ? 1 : 0);
  return result;
}

void repeat_or_stop() {
  act_play& at = get_act_play();
  run_modes& m = get_run_modes();
  const bool show = showplay_running();
  monitor_print(CH_BID_PLAY, "--> repeat_or_stop (wav %x, runs %d, gstat %d, ncb %d)\n", at.last_sound ? 1 : 0,
                show ? 1 : 0, get_gstat(), m.ncb ? 1 : 0);
  // Taken before the show is run, since the calls below may change last_sound.
  const bool had_sound = at.last_sound != nullptr;
  if (show) {
    sink()->kill_lesson_timer();
    m.brp = true;
    run_showplay_trick(nullptr, false);
    // With a sound, brp stays set and wav_finished carries on when the sound ends; without one, no
    // such notice would come, so the items run now.
    if (!had_sound) {
      run_lesson_items();
      check_next_lesson_step(false);
    }
  }
  if (had_sound && !show) {
    // True means a sound was closed, so the press counts as stop. The flag set below tells
    // wav_finished how to go on.
    if (ZCloseSound("rep")) {
      // Repeat is also the stop button.
      if (get_gstat() == 4 && m.ncb) {
        get_runner_flags().skip_bidding = true;
        sink()->enable_control_line();
      } else if (get_gstat() == 8 && !get_quiz_state().active_pquiz && !choice_quiz_active()) {
        m.brp = true;
      }
      monitor_print(CH_BID_PLAY, "<-- repeat_or_stop\n");
      return;
    }
    const lesson_sound* s = at.last_sound;
    at.last_sound = nullptr;  // played again from its start
    run_wav_item(s);
    sink()->control_remark(BTN_CONTINUE, m.ncb);
  }
  if ((!had_sound && !at.item) || show) {
    monitor_print(CH_BID_PLAY, "<-- repeat_or_stop\n");
    return;
  }
  // A show that is no longer running is started over from the current item.
  if (is_kind(at.item, IK_SHOWPLAY)) {
    wait_ms(100);
    at.start = 1;
    run_lesson_items();
  }
  monitor_print(CH_BID_PLAY, "<-- repeat_or_stop\n");
}

void wav_finished() {
  act_play& at = get_act_play();
  run_modes& m = get_run_modes();
  runner_flags& f = get_runner_flags();
  int kind = get_wav_kind();
  monitor_print(CH_BID_PLAY, "--> wav_finished wk %d wp %d, skb %d brp %d, ncb %d\n", kind, m.sound_playing ? 1 : 0,
                f.skip_bidding ? 1 : 0, m.brp ? 1 : 0, m.ncb ? 1 : 0);
  // The notice of a sound that a newer one replaced belongs to the old one.
  if (m.replaced_wav_kind) kind = m.replaced_wav_kind;
  if (kind == 4) {
    if (get_gstat() == 8 && m.ncb) sink()->control_remark(BTN_CONTINUE, true);
  } else if (kind == 2) {
    if (!at.last_sound) {
      monitor_print(CH_BID_PLAY, "<-- wav_finished\n");
      return;
    }
    // When the items are about to run on by themselves, the buttons are left alone.
    if (!f.skip_bidding && !m.brp) {
      sink()->control_remark(BTN_BACK, true);
      set_backbutton();
      if (!choice_quiz_active()) sink()->control_remark(BTN_CONTINUE, m.ncb);
    }
  } else if (kind == 3) {
    if (!choice_quiz_active()) {
      sink()->control_remark(BTN_BACK, false);
      sink()->control_remark(BTN_CONTINUE, false);
    }
  }
  // After a replacement the newer sound is still playing, so sound_playing stays set and only the
  // replacement mark is cleared.
  if (!m.replaced_wav_kind) m.sound_playing = false;
  m.replaced_wav_kind = 0;
  if (f.skip_bidding) {
    run_lesson_items();
    // The game flow's own call of the runner returns at once meanwhile.
    m.running = true;
    sink()->send_command(CM_NEXTBID, false);
    sink()->close_overview_window();
    m.running = false;
    sink()->check_remark_position();
  }
  // The second call moves on from where the run stopped and clears brp.
  if (m.brp) {
    run_lesson_items();
    check_next_lesson_step(false);
  }
  monitor_print(CH_BID_PLAY, "<-- wav_finished\n");
}

void back_lesson_step(bool with_remark) {
  act_play& at = get_act_play();
  const quiz_state& q = get_quiz_state();
  monitor_print(CH_BID_PLAY, "--> back_lesson_step\n");
  bool found = false;
  int e = -1, target = -1;
  // After the last item there is no current one; the last item after the bidding then serves as
  // the starting point for Back.
  if (at.step && !at.item && (get_gstat() == 8 || get_cards_item_hand_count() == 1)) at.item = at.last_post_bid_item;
  if (at.step && at.item) {
    const gquiz_item* g = q.active_gquiz;
    if (!g && at.item->kind == IK_GQUIZ) g = static_cast<const gquiz_item*>(at.item->payload);
    if (g && q.active_pquiz) {
      // Back to the choice quiz before this one inside the card quiz.
      monitor_print(CH_BID_PLAY, "- gquiz in pquiz\n");
      lesson_item* previous = nullptr;
      for (lesson_item* i = at.step->items; i; i = i->next) {
        if (i->kind != IK_GQUIZ) continue;
        // The active quiz is known by its payload, so payloads are compared and the item before
        // the match is remembered. target stays -1, which keeps the restart at the end from
        // running as well.
        if (i->payload == g) {
          if (previous) {
            at.item = previous;
            at.start = 1;
            run_lesson_items();
          }
          break;
        }
        previous = i;
      }
      found = true;
    } else {
      // Searched from the end, so an item visited more than once counts at its latest visit.
      for (int k = at.visited_count - 1; k >= 0 && e < 0; --k)
        if (at.visited[k] == at.item) e = k;
      // A condition item missing from the visited list is placed at the latest entry.
      if (e < 0 && (at.item->kind == IK_IF || at.item->kind == IK_END_IF)) e = at.visited_count - 1;
      if (e >= 1) {
        target = with_remark ? back_target(e) : back_to_start(e, false);
        found = target >= 0;
      }
    }
  }
  if (found && target >= 0) {
    lesson_item* wanted = const_cast<lesson_item*>(at.visited[target]);
    // The visited entry is looked up among the step's own items, so one that is not in this step
    // restarts nothing.
    for (lesson_item* i = at.step->items; i; i = i->next) {
      if (i != wanted) continue;
      at.item = i;
      sink()->name_remark(BTN_CONTINUE, TEXT_CONTINUE);
      at.start = 1;
      run_lesson_items();
      break;
    }
  }
  monitor_print(CH_BID_PLAY, "<-- back_lesson_step (found %d prev %d)\n", found ? 1 : 0, target);
}
