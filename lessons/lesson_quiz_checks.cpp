// The quizzes at run time: the bid quiz made pending by its item, the
// check of the user's call against its cases with the score of the step,
// wrong-answer feedback, hints and the solution.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/auction.h"
#include "core/dealflow.h"
#include "core/gamelog.h"
#include "core/helpers.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/timing.h"
#include "core/types.h"
#include "lessons/lesson_blocks.h"
#include "lessons/lesson_quiz_checks.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_sink.h"
#include "lessons/lesson_sound.h"
#include "lessons/lesson_step_run.h"
#include "core/bidsys.h"

namespace {

lesson_sink* sink() {
  static lesson_sink none;
  lesson_sink* s = get_lesson_sink();
  return s ? s : &none;
}

// The wrong-bid block and sound number that comes next (1 to
// nr_wrongb_expr in turn, for the program run).
int g_wrong_number = 0;

bool has_items(const lesson_step* list) { return list && list->items; }

bool author2_section() {
  const lesson_node* section = get_outer_act_play().section;
  return section && (section->flags & SECTION_AUTHOR2);
}

// The text with its first "%s" replaced by the argument; every other '%'
// stays as it is (lesson blocks are data, never formats).
std::string fill_first_arg(const std::string& text, const char* arg) {
  const size_t at = text.find("%s");
  if (at == std::string::npos) return text;
  return text.substr(0, at) + arg + text.substr(at + 2);
}

std::string expand_block(const char* name) {
  char out[1024];
  expand_building_blocks(out, sizeof out, name);
  return out;
}

// Saves the position and runs the nested list; the level is recorded for
// the quiz's next case search. True when the run stopped at an item.
bool run_nested(lesson_step* list) {
  if (!push_act_play()) return false;
  ++get_quiz_state().pushed;
  act_play& at = get_act_play();
  at.step = list;
  at.item = list->items;
  at.start = 1;
  return run_lesson_items();
}

void pop_nested() {
  quiz_state& q = get_quiz_state();
  if (q.pushed <= 0) return;
  pop_act_play();
  --q.pushed;
}

// Back at the quiz: the levels of its own nested runs popped.
void pop_quiz_levels() {
  while (get_quiz_state().pushed > 0) pop_nested();
}

bool conv_test_passes(const bquiz_case* c) {
  if (c->conv_test == 5) return get_conv_value(c->conv_index) != 0;
  if (c->conv_test == 6) return get_conv_value(c->conv_index) == 0;
  return true;
}

// The user's seat and partner for the delayed alert.
int user_seat_now() {
  for (int seat : {SOUTH, WEST, EAST})
    if (get_seat_kind(seat) == SK_HUMAN) return seat;
  return SOUTH;
}

void send_english_call(int seat, int call) {
  char text[16];
  {
    english_phase english;
    std::snprintf(text, sizeof text, "%s", call_text(call, 'p'));
  }
  send_player_msg(seat, PM_PREPARED_CALL, text);
}

}  // namespace

const bquiz_case* find_bquiz_case(int quiz_class, int call) {
  pop_quiz_levels();
  const lesson_item* item = get_act_play().item;
  if (!item || item->kind != IK_BQUIZ) return nullptr;
  for (const bquiz_case* c = static_cast<const bquiz_item*>(item->payload)->first; c; c = c->next) {
    if (!conv_test_passes(c)) continue;
    if (quiz_class == QC_WRONG ? (c->call == call || c->call == ANY_BID) : c->quiz_class == quiz_class) return c;
  }
  return nullptr;
}

void show_answer_feedback(const std::string& text, const char* sound) {
  if (get_effective_explain_mode() != 1) sink()->show_remark(text.c_str(), "extra_m");
  const lesson_step* step = get_current_step();
  if (get_effective_explain_mode() == 2 || (step && step->kind == STEP_QUIZ)) return;
  char path[PATH_BUFFER];
  copy_wavs_general(path, sound, true, false);
  set_wav_kind(3);
  get_act_play().last_sound = nullptr;
  if (path[0] && play_sound(path, false, true)) {
    sink()->control_remark(BTN_CONTINUE, false);
    sink()->control_remark(BTN_BACK, false);
  }
}

void show_wrong_bid_text(int call) {
  const int strain = call & 15;
  const bool suit_bid = strain <= SPADES;
  const char* named = call_text(call, suit_bid ? 'f' : 'l');
  const int language = get_ui_language();
  std::string text;
  if (language == 1) {
    text = fill_first_arg("Das Gebot  %s \nkommt leider gar nicht in Frage.", named);
  } else if (get_solved_mode() == 1) {
    text = fill_first_arg(strain < 5 ? "The hand is not suitable for a bid of %s." : "The hand is not suitable for a %s.",
                          named);
  } else {
    text = "Please try another bid.";
  }
  if (language == 2) text = fill_first_arg("L'ench\xE8re de %s \nn'est pas correcte.", named);
  const bool other_call = !suit_bid && strain != NOTRUMP;
  std::string sound = "WRONG";
  if (author2_section()) {
    sound = "WRONG2";
  } else if (other_call && get_diff_call_bid()) {
    sound = "WRONGBC";
    text = fill_first_arg(expand_block("$WRONGBC"), named);
  } else if (get_nr_wrongb_expr() >= 2) {
    g_wrong_number = g_wrong_number % get_nr_wrongb_expr() + 1;
    char name[24];
    std::snprintf(name, sizeof name, "$WRONG%d", g_wrong_number);
    text = fill_first_arg(expand_block(name), named);
    sound = name + 1;
  }
  show_answer_feedback(text, sound.c_str());
}

bool run_bquiz_item(bquiz_item* b, bool clear) {
  quiz_state& q = get_quiz_state();
  runner_flags& f = get_runner_flags();
  monitor_print(CH_BID_PLAY, "--> run_bquiz_item (skip %d, clear %d)\n", f.skip_bidding ? 1 : 0, clear ? 1 : 0);
  q.pending_bquiz = b;
  if (!f.skip_bidding) {
    if (clear) sink()->show_remark("", "bquiz-item");
    sink()->send_command(CM_NEXT_CALL, false);
    sink()->enable_command(CM_HINT, false);
    sink()->enable_command(CM_SOLUTION, false);
    q.answer_state = 0;
    monitor_print(CH_BID_PLAY, "<-- run_bquiz_item\n");
    return true;
  }
  // Skipping the bidding: the ok call is made for the user.
  monitor_print(CH_BID_PLAY, "--> get_train_ok_bid ");
  const bquiz_case* ok = find_bquiz_case(QC_OK, 255);
  if (!ok) {
    monitor_print(CH_SYSERR, "stop autobid\n");
    f.skip_bidding = false;
    sink()->send_command(CM_NEXT_CALL, false);
  } else {
    ++q.failures;
    monitor_print(CH_BID_PLAY, "= %s\n", call_text(ok->call, 'q'));
    const int seat = get_bidder();
    send_english_call(seat, ok->call);
    set_last_call_mark(ok->annotation);
    const int pending = get_run_modes().pending_alert;
    if (seat == user_seat_now() && get_delay_alert() && (pending & ANN_ALERT))
      set_call_mark_of_seat(partner_of(seat), pending);
    if (is_auction_over()) sink()->send_command(CM_NEXT_CALL, false);
  }
  monitor_print(CH_BID_PLAY, "<-- run_bquiz_item\n");
  return false;
}

// The score of an answer: the tries counted once per quiz, the valuations
// summed, and without valuations a score from the wrong answers. Returns
// the comment for the table, "" when the lesson has no valuations.
std::string score_answer(int valuation, int& corr, bool accepted, bool correct_valuation, bool card) {
  quiz_state& q = get_quiz_state();
  if (q.answer_state == 0) ++q.tries;
  if (q.tries > q.counted_tries && (!card || q.valuation_sum <= 100)) {
    q.score_sum += valuation;
    q.valuation_sum += corr;
  }
  if (correct_valuation && accepted && valuation != corr) {
    q.valuation_sum += valuation - corr;
    corr = valuation;
  }
  if (q.tries > q.counted_tries) q.counted_tries = q.tries;
  if (!accepted) {
    ++q.failures;
    q.answer_state = 1;
  }
  char part[64];
  std::snprintf(part, sizeof part, "= %d ", valuation);
  std::string comment = part;
  if (q.answer_state == 0) {
    comment += "\\fw\xFC\\fs   ";
  } else if (valuation < corr) {
    std::snprintf(part, sizeof part, card ? "/ %d " : "/ %d  ", corr);
    comment += part;
  } else {
    comment += card ? "  " : "   ";
  }
  std::snprintf(part, sizeof part, " S: %d ", q.score_sum);
  comment += part;
  int compared = q.valuation_sum;
  if (q.score_sum == q.valuation_sum) {
    if (q.score_sum < 51) {
      comment += "\\fw\xFC\\fs   ";
      compared = q.score_sum;
    } else {
      comment += " \\fwJ\\fs";
    }
  } else {
    std::snprintf(part, sizeof part, "/ %d", q.valuation_sum);
    comment += part;
  }
  if (compared > 0) return comment;
  // No valuations in the lesson: the score comes from the wrong answers.
  if (q.failures == 0) {
    q.score_sum = 100;
  } else {
    const int p = ((q.tries + 1 - q.failures) * 100) / (q.tries + 1);
    q.score_sum = p > 61 ? 80 : 50 + p / 2;
    if (q.score_sum < 0) q.score_sum = 0;
  }
  return "";
}

int check_train_bid(int call, int* valuation_out) {
  quiz_state& q = get_quiz_state();
  run_modes& m = get_run_modes();
  monitor_print(CH_BID_PLAY, "--> check_train_bid\n");
  q.last_ok_call = 255;
  q.annotation = 0;
  q.alert_text = nullptr;
  const bquiz_case* ok = find_bquiz_case(QC_OK, 255);
  int corr = ok ? ok->valuation : 0;
  const bquiz_case* c = find_bquiz_case(QC_WRONG, call);
  bool accepted = false;
  int valuation = 0;
  const auto take = [&]() {
    q.last_ok_call = call;
    q.annotation = c->annotation;
    q.alert_text = c->alert_text ? c->alert_text->text : nullptr;
  };
  if (!c) {
    show_wrong_bid_text(call);
  } else {
    valuation = c->valuation;
    if (!has_items(c->nested)) {
      if (c->quiz_class == QC_OK) {
        take();
        sink()->show_remark("", "check-bid1");
        accepted = true;
      } else {
        show_wrong_bid_text(call);
      }
    } else if (c->quiz_class != QC_OK) {
      // Its texts explain why; the position stays until the next search.
      monitor_print(CH_BID_PLAY, "check ");
      run_nested(c->nested);
    } else {
      take();
      if (q.answer_state == 0) {
        m.frok = true;
        run_nested(c->nested);
        m.frok = false;
      } else if (push_act_play()) {
        ++q.pushed;
      }
      pop_nested();
      if (m.answer_length == 0) {
        sink()->show_remark("", "check-bid2");
        wait_delay(5);
      }
      accepted = true;
    }
  }
  const std::string comment = score_answer(valuation, corr, accepted, true, false);
  if (!accepted) {
    const bquiz_item* quiz = q.pending_bquiz;
    bool hint = false;
    for (const bquiz_case* h = quiz ? quiz->first : nullptr; h; h = h->next) hint |= h->quiz_class == QC_HINT;
    sink()->enable_command(CM_HINT, hint);
    sink()->enable_command(CM_SOLUTION, true);
  }
  if (!comment.empty()) {
    sink()->show_bid_comment(call, comment.c_str());
    char line[96];
    std::snprintf(line, sizeof line, "-- %d. %s = %d / %d\n", get_bid_round(get_bidder()), call_text(call, 'q'),
                  valuation, corr);
    write_game_log(line);
  }
  if (valuation_out) *valuation_out = valuation;
  monitor_print(CH_BID_PLAY, "<-- check_train_bid rc %d corr %d\n", accepted ? 0 : 1, corr);
  return accepted ? 0 : 1;
}

int get_ok_bid_delay(int* annotation, int* alert_flags, const char** alert_text) {
  run_modes& m = get_run_modes();
  const quiz_state& q = get_quiz_state();
  int delay = 0;
  if (m.answer_length > 0) {
    int length = m.answer_length;
    if (get_gstat() < 6 && is_auction_over()) length = m.answer_length_raw;
    delay = length * 2 / 3 + 20;
  }
  m.answer_delay = m.answer_length_raw;
  monitor_print(CH_BID_PLAY, "-- get_ok_bid_delay rc %d, l %d\n", delay, m.answer_length);
  m.answer_length = m.answer_length_raw = 0;
  if (annotation) *annotation = q.annotation;
  if (alert_flags) *alert_flags = m.pending_alert;
  if (alert_text) *alert_text = q.alert_text;
  return delay;
}

bool show_train_bid_hint() {
  quiz_state& q = get_quiz_state();
  monitor_print(CH_BID_PLAY, "--> show_train_bid_hint\n");
  q.last_ok_call = 255;
  const bquiz_case* hint = nullptr;
  for (const bquiz_case* c = q.pending_bquiz ? q.pending_bquiz->first : nullptr; c && !hint; c = c->next)
    if (c->quiz_class == QC_HINT) hint = c;
  bool ran = false;
  if (hint && has_items(hint->nested)) {
    run_nested(hint->nested);
    ran = true;
  } else {
    show_answer_feedback(get_ui_language() == 1 ? "Kein Hinweis verf\xFCgbar!" : "No hint available!",
                         author2_section() ? "NOHINT2" : "NOHINT");
  }
  monitor_print(CH_BID_PLAY, "<-- show_train_bid_hint rc %d\n", ran ? 1 : 0);
  return ran;
}

int get_train_ok_bid() {
  quiz_state& q = get_quiz_state();
  monitor_print(CH_BID_PLAY, "--> get_train_ok_bid ");
  const bquiz_case* ok = find_bquiz_case(QC_OK, 255);
  if (!ok) return 255;
  q.annotation = ok->annotation;
  ++q.failures;
  monitor_print(CH_BID_PLAY, "= %s\n", call_text(ok->call, 'q'));
  return ok->call;
}

bool is_bid_allowed_in_bquiz(int call) {
  const bquiz_item* b = get_quiz_state().pending_bquiz;
  if (!b) return true;
  for (const bquiz_case* c = b->first; c; c = c->next)
    if ((c->quiz_class == QC_OK || c->quiz_class == QC_WRONG) &&
        (c->call == call || c->call == ANY_BID))
      return true;
  return false;
}

bool is_bquiz_no_follow() {
  const bquiz_item* b = get_quiz_state().pending_bquiz;
  return b && b->no_follow == 1;
}

bool have_new_bquiz() {
  const quiz_state& q = get_quiz_state();
  return q.pending_bquiz && q.answer_state == 0;
}

bool have_active_pquiz() { return get_quiz_state().active_pquiz != nullptr; }

bool can_show_quiz_solution() {
  const quiz_state& q = get_quiz_state();
  return q.answer_state == 1 && (q.pending_bquiz || q.active_pquiz);
}

void reset_quiz_checks_for_test() { g_wrong_number = 0; }
