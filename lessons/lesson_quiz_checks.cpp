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
#include "core/bridge.h"
#include "core/cards.h"
#include "core/goals.h"
#include "core/playcond.h"
#include "core/stringstore.h"
#include "core/tricks.h"
#include "core/window_sink.h"
#include "lessons/lesson_conditions.h"
#include "lessons/lesson_items.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_set_run.h"

namespace {

// Falls back to a plain lesson_sink when none is installed, so callers can use the result without
// a null test.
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
  // A failed push is not counted, so pop_nested later does not take away a level that belongs to
  // someone else. The new level stays after the run: the caller pops it, or the next case search
  // does.
  if (!push_act_play()) return false;
  ++get_quiz_state().pushed;
  act_play& at = get_act_play();
  at.step = list;
  at.item = list->items;
  at.start = 1;
  return run_lesson_items();
}

// Does nothing when no level of the quiz is left, so callers may use it after a run whose push
// failed.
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

// Test 5 needs a nonzero get_conv_value and test 6 a zero one; cases with another test number
// pass.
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

// Searches the cases of the quiz at the current position. The quiz's nested levels must go first,
// or get_act_play would point into one of their lists. For QC_WRONG the case is matched by call or
// ANY_BID and may have another class, even QC_OK; for other classes call is ignored. The first
// match in list order wins, so in a search by call an ANY_BID case hides those behind it.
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

// Explain mode 1 leaves out the text, while mode 2 or a STEP_QUIZ step leaves out the sound, so a
// quiz step in mode 1 gets neither.
void show_answer_feedback(const std::string& text, const char* sound) {
  if (get_effective_explain_mode() != 1) sink()->show_remark(text.c_str(), "extra_m");
  const lesson_step* step = get_current_step();
  if (get_effective_explain_mode() == 2 || (step && step->kind == STEP_QUIZ)) return;
  char path[PATH_BUFFER];
  copy_wavs_general(path, sound, true, false);
  set_wav_kind(3);
  get_act_play().last_sound = nullptr;
  // The two buttons are switched off only if play_sound succeeds; without a file, or when it does
  // not play, they keep their state.
  if (path[0] && play_sound(path, false, true)) {
    sink()->control_remark(BTN_CONTINUE, false);
    sink()->control_remark(BTN_BACK, false);
  }
}

// Text and sound are chosen in steps that override one another. The interface language sets the
// text; then a SECTION_AUTHOR2 section changes just the sound, a call that is neither suit nor
// notrump may use the $WRONGBC block, and otherwise one of the numbered blocks may replace the
// text.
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
    // With 3 expressions the number runs 1, 2, 3 and back to 1, since 3 % 3 + 1 is 1.
    g_wrong_number = g_wrong_number % get_nr_wrongb_expr() + 1;
    char name[24];
    std::snprintf(name, sizeof name, "$WRONG%d", g_wrong_number);
    text = fill_first_arg(expand_block(name), named);
    sound = name + 1;
  }
  show_answer_feedback(text, sound.c_str());
}

// Returns true when the quiz waits for the user's call and false in the skipping branch, whether
// or not an ok case was found.
bool run_bquiz_item(bquiz_item* b, bool clear) {
  quiz_state& q = get_quiz_state();
  runner_flags& f = get_runner_flags();
  monitor_print(CH_BID_PLAY, "--> run_bquiz_item (skip %d, clear %d)\n", f.skip_bidding ? 1 : 0, clear ? 1 : 0);
  q.pending_bquiz = b;
  if (!f.skip_bidding) {
    if (clear) sink()->show_remark("", "bquiz-item");
    sink()->send_command(CM_NEXTBID, false);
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
    sink()->send_command(CM_NEXTBID, false);
  } else {
    // A call made for the user counts as a failure, as in get_train_ok_bid, and lowers the score
    // that score_answer derives without valuations.
    ++q.failures;
    monitor_print(CH_BID_PLAY, "= %s\n", call_text(ok->call, 'q'));
    const int seat = get_bidder();
    send_english_call(seat, ok->call);
    set_last_call_mark(ok->annotation);
    const int pending = get_run_modes().pending_alert;
    if (seat == user_seat_now() && get_delay_alert() && (pending & ANN_ALERT))
      set_call_mark_of_seat(partner_of(seat), pending);
    if (is_auction_over()) sink()->send_command(CM_NEXTBID, false);
  }
  monitor_print(CH_BID_PLAY, "<-- run_bquiz_item\n");
  return false;
}

// The score of an answer: the tries counted once per quiz, the valuations
// summed, and without valuations a score from the wrong answers. Returns
// the comment for the table, "" when the lesson has no valuations.
std::string score_answer(int valuation, int& corr, bool accepted, bool correct_valuation, bool card) {
  // tries rises on the first answer to a quiz only, because a wrong answer sets answer_state to 1.
  // Comparing it with counted_tries lets the valuations enter the sums once, so later attempts do
  // not add points.
  quiz_state& q = get_quiz_state();
  if (q.answer_state == 0) ++q.tries;
  if (q.tries > q.counted_tries && (!card || q.valuation_sum <= 100)) {
    q.score_sum += valuation;
    q.valuation_sum += corr;
  }
  // When an accepted answer is worth something other than the ok case found first, the reachable
  // sum is adjusted to it: with corr 10 added and a valuation of 6, 6 - 10 takes 4 off again. corr
  // is a reference, so the caller's log line shows 6 as well.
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
  // Decides whether the lesson uses valuations at all. It has to be valuation_sum when the sums
  // differ, because score_sum may hold a percentage written below for an earlier quiz.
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
    // One answer counts as right in advance, which softens the first mistakes: 3 tries with 1
    // failure give 3 * 100 / 4 = 75, above 61 and so 80; 1 try with 1 failure gives 50 and then 50
    // + 25 = 75.
    const int p = ((q.tries + 1 - q.failures) * 100) / (q.tries + 1);
    q.score_sum = p > 61 ? 80 : 50 + p / 2;
    // failures can exceed tries, since every wrong attempt counts: 1 try with 5 failures gives
    // -300 / 2 = -150 and 50 - 75 = -25, which becomes 0.
    if (q.score_sum < 0) q.score_sum = 0;
  }
  return "";
}

// Returns 0 when the call is accepted and 1 when it is refused. The ok case is looked up first for
// its valuation, the value reachable here; then the case for the user's call decides. Both lookups
// drop levels left open by an earlier wrong answer or hint.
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
  // Reads c when it is called, so it may be used only in branches where c is not null.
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
      // The confirming texts run on a first attempt only. After a mistake a bare level is pushed
      // instead, so that the pop_nested below is balanced in both cases.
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
  // Scoring comes before count_answered_quiz, so that the sums are up to date when the quiz is
  // recorded.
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
    write_log_note(line);
  }
  if (valuation_out) *valuation_out = valuation;
  if (accepted) count_answered_quiz();
  monitor_print(CH_BID_PLAY, "<-- check_train_bid rc %d corr %d\n", accepted ? 0 : 1, corr);
  return accepted ? 0 : 1;
}

// Fetches and clears the answer's values in one go, so it must be called once per accepted answer:
// a second call finds length 0, returns 0 and overwrites answer_delay with 0. A length of 30 gives
// 30 * 2 / 3 + 20 = 40.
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

// Takes the cases from pending_bquiz, not from the current position, so it finds them even while a
// nested level from a wrong answer is still open. The level it opens itself stays until the next
// find_bquiz_case.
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

// 255 means that there is no ok case. Otherwise the solution counts as a failure, so the score
// derived without valuations drops when it is asked for.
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

// Without a pending quiz nothing is restricted. With one, a call needs an ok or wrong case naming
// it or ANY_BID; the conv_test of a case is not looked at, unlike in find_bquiz_case.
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


bool can_show_quiz_solution() {
  const quiz_state& q = get_quiz_state();
  return q.answer_state == 1 && (q.pending_bquiz || q.active_pquiz);
}

// ---- card quizzes ----------------------------------------------------------
namespace {

bool seat_fits(int seat) { return seat == 255 || seat == get_current_player(); }

// Cards are suit + 4 * rank. The mask 0xC3 clears the four rank bits and keeps the suit together
// with the two top bits, so a value of 64 or more matches no plain suit. Card 50 gives 50 & 0xC3 =
// 2 and 50 / 4 = 12: suit 2, rank 12.
bool card_case_matches(const pquiz_case* c, int card) {
  if (c->card.suit == ANY_CARD_SUIT) return true;
  const int rank = card / 4;
  return (card & 0xC3) == c->card.suit && c->card.low_rank <= rank && rank <= c->card.high_rank;
}

// Unlike find_pquiz_case this ignores condition and seat and leaves nested levels alone, so it can
// be used while one is open.
const pquiz_case* find_class_case(const pquiz_item* p, int quiz_class) {
  for (const pquiz_case* c = p ? p->first : nullptr; c; c = c->next)
    if (c->quiz_class == quiz_class) return c;
  return nullptr;
}

void show_wrong_card_text(int card) {
  const int rank = card_rank(card);
  char named[16];
  if (rank == 8)
    std::snprintf(named, sizeof named, "\\s%c 10", strain_abbrev(card_suit(card))[0]);
  else
    std::snprintf(named, sizeof named, "\\s%c %c", strain_abbrev(card_suit(card))[0], rank_letter(rank));
  const int language = get_ui_language();
  const char* form = language == 1   ? "Leider ist die Wahl von %s falsch!"
                     : language == 2 ? "\\cr\\fwl\\fn\\cn La carte %s n'est pas correcte."
                                     : "Sorry, the choice %s has no comments\n- please choose a different card!";
  show_answer_feedback(fill_first_arg(form, named), author2_section() ? "WRONGC2" : "WRONGC");
}

void show_wrong_choice_text(const char* label) {
  const int language = get_ui_language();
  const char* form = language == 1   ? "%s ist leider falsch!"
                     : language == 2 ? "Malheureusement, le choix %s \nn'est pas appropri\xE9."
                                     : "Sorry, the choice %s has no comments\n- please choose something different!";
  show_answer_feedback(fill_first_arg(form, label), author2_section() ? "WRONGG2" : "WRONGG");
}

void show_no_hint() {
  show_answer_feedback(get_ui_language() == 1 ? "Kein Hinweis verf\xFCgbar!" : "No hint available!",
                       author2_section() ? "NOHINT2" : "NOHINT");
}

// Whether the registered quiz applies to the card to play now.
bool pquiz_applies(const pquiz_item* p) {
  // Quizzes with ph set are reserved for step-by-step play. Kind 0 has no condition and fits only
  // before the first card of the first trick; kinds 1 and 2 need the seat to match before their
  // condition is evaluated; an unknown kind never applies.
  const quiz_state& q = get_quiz_state();
  if (p->ph && !q.step_by_step) return false;
  switch (p->cond_kind) {
    case 0:
      return get_trick_nr() < 0 || (get_trick_nr() == 0 && get_trick_pos() == 0);
    case 1:
      return seat_fits(p->seat) && check_play_cond(static_cast<const play_cond*>(p->condition), false);
    case 2:
      return seat_fits(p->seat) && match_play_pattern(static_cast<const card_pattern*>(p->condition), true, true);
    default:
      return false;
  }
}

}  // namespace

// Works like find_bquiz_case, but on the active quiz: QC_WRONG matches by card and may return an
// ok case, other classes ignore card. A case is passed over when its condition fails or its seat
// is not the current player's, so the same quiz can give different cases as the play moves on.
const pquiz_case* find_pquiz_case(int quiz_class, int card) {
  pop_quiz_levels();
  const pquiz_item* p = get_quiz_state().active_pquiz;
  for (const pquiz_case* c = p ? p->first : nullptr; c; c = c->next) {
    if (c->condition && !eval_if(c->condition)) continue;
    if (!seat_fits(c->seat)) continue;
    if (quiz_class == QC_WRONG ? card_case_matches(c, card) : c->quiz_class == quiz_class) return c;
  }
  return nullptr;
}

// During a deal the quiz is just put on the registered list, and have_play_quiz picks it when its
// condition fits; in state 8 it becomes active at once.
bool run_pquiz_item(pquiz_item* p) {
  quiz_state& q = get_quiz_state();
  get_runner_flags().skip_bidding = false;
  monitor_print(CH_BID_PLAY, "--> run_pquiz_item %x\n", p->number);
  if (get_gstat() == 8) {
    // A finished deal under review: the quiz applies at once.
    monitor_print(CH_BID_PLAY, "--> run_pquiz_direct\n");
    q.active_pquiz = p;
    prep_pquiz(true, false);
    sink()->enable_review_clicks(true);
    return true;
  }
  // at points to the link being looked at, so the assignment after the loop works for an empty
  // list and for the end of a longer one. Order matters: have_play_quiz takes the first quiz that
  // applies.
  pquiz_item** at = &q.registered;
  for (; *at; at = &(*at)->next_registered)
    if (*at == p) return true;  // registered already
  p->next_registered = nullptr;
  *at = p;
  return true;
}

bool have_play_quiz(const char* label) {
  quiz_state& q = get_quiz_state();
  const bool keep_text = label && std::strcmp(label, "FPL") == 0;
  if (get_gstat() == 8) return q.active_pquiz != nullptr;
  monitor_print(CH_BID_PLAY, "--> have_play_quiz (f %s) tr %d m %d pl %c ph %d (oldq %x)\n", label ? label : "",
                get_trick_nr(), get_trick_pos(), seat_letter_en(get_current_player()), q.step_by_step ? 1 : 0,
                q.active_pquiz ? q.active_pquiz->number : 0);
  // An open choice quiz comes first; the card quiz is not chosen anew until it is closed.
  if (q.active_gquiz) {
    monitor_print(CH_BID_PLAY, "<-- gquiz active, rc = 0\n");
    return false;
  }
  const pquiz_item* found = nullptr;
  for (const pquiz_item* p = q.registered; p && !found; p = p->next_registered)
    if (pquiz_applies(p)) found = p;
  // Preparation runs only when the quiz changes. Repeated calls for the same card would otherwise
  // reset answer_state and run the opening texts again.
  if (found != q.active_pquiz) {
    q.active_pquiz = found;
    if (found) prep_pquiz(false, keep_text);
  }
  monitor_print(CH_BID_PLAY, "<-- have_play_quiz %d (newq %x)\n", found ? 1 : 0, found ? found->number : 0);
  return found != nullptr;
}

void prep_pquiz(bool direct, bool keep_text) {
  quiz_state& q = get_quiz_state();
  monitor_print(CH_BID_PLAY, "--> prep_pquiz (direct %d, ft %d)\n", direct ? 1 : 0, keep_text ? 1 : 0);
  update_status_bar();
  if (!direct) {
    if (get_cards_item_hand_count() > 1 && !keep_text) sink()->show_remark("", "prep-pq");
    if (get_ui_language() != 2) sink()->enable_command(CM_HINT, false);
    sink()->enable_command(CM_SOLUTION, false);
    sink()->show_bid_comment(255, "");
    sink()->show_card_comment(255, "");
  }
  q.answer_state = 0;
  const pquiz_case* before = find_class_case(q.active_pquiz, QC_BEFORE);
  if (before && has_items(before->nested)) {
    q.pquiz_start = get_elapsed_ms();
    monitor_print(CH_BID_PLAY, "pquiz before ");
    run_nested(before->nested);
  }
  if (direct) sink()->disable_control_line();
  monitor_print(CH_BID_PLAY, "<-- prep_pquiz\n");
}

// Returns 0 for an accepted card, or when no quiz is active, and 1 for a refused one. The order
// is: find the case, run its texts and perhaps play the card, score, wait, record the visit and
// release the quiz. played_out tells the caller whether the card has already been played here.
int check_train_card(int card, bool* played_out, int* delay_out) {
  quiz_state& q = get_quiz_state();
  run_modes& m = get_run_modes();
  if (played_out) *played_out = false;
  if (delay_out) *delay_out = 0;
  if (!q.active_pquiz) return 0;
  monitor_print(CH_BID_PLAY, "--> check_train_card\n");
  close_train_gquiz();
  const pquiz_case* ok = find_pquiz_case(QC_OK, 255);
  int corr = ok ? ok->valuation : 0;
  const pquiz_case* c = find_pquiz_case(QC_WRONG, card);
  bool accepted = false, items_ran = false, played = false;
  int valuation = 0;
  const int hands = get_cards_item_hand_count();
  if (!c) {
    switch_goal_check(false);
    show_wrong_card_text(card);
  } else {
    valuation = c->valuation;
    if (c->quiz_class == QC_OK) q.last_ok_card = card;
    if (!has_items(c->nested)) {
      if (c->quiz_class == QC_OK) {
        q.play_quiz_failed = false;
        sink()->show_remark("", "check-card1");
        accepted = true;
      } else {
        switch_goal_check(false);
        show_wrong_card_text(card);
      }
    } else if (c->quiz_class != QC_OK) {
      switch_goal_check(false);
      monitor_print(CH_BID_PLAY, "pcheck ");
      run_nested(c->nested);
      items_ran = true;
    } else {
      q.play_quiz_failed = false;
      accepted = true;
      bool refused = false;
      // Without a valuation the card is played before the confirming texts run. A refusal by
      // play_card skips those texts, but the answer still counts as accepted.
      if (corr == 0 && get_gstat() != 8 && hands > 1) {
        if (get_gstat() < 6) set_gstat(6);
        refused = !play_card(card, true);
        played = !refused;
      }
      if (!refused) {
        if ((get_gstat() == 8 || hands == 1) && get_gstat() > 5) {
          // On a finished deal the table still shows the deal's last trick:
          // the answer stands alone, as the card that comes next.
          if (get_gstat() == 8) clear_table_trick();
          show_played_card(SOUTH, card, true, false);
        }
        const pquiz_case* after = find_class_case(q.active_pquiz, QC_AFTER);
        // On the first attempt the case's own texts run. After a mistake the QC_AFTER case takes
        // their place, or nothing if it has no items.
        const lesson_step* list = q.answer_state == 0 ? c->nested : after && has_items(after->nested) ? after->nested
                                                                                                     : nullptr;
        if (list) {
          m.frok = true;
          monitor_print(CH_BID_PLAY, q.answer_state == 0 ? "-- pcheck ok " : "-- pcheck after ");
          run_nested(const_cast<lesson_step*>(list));
          m.frok = false;
          pop_nested();
          items_ran = true;
        }
        if (m.answer_length == 0) {
          sink()->show_remark("", "check-card2");
          wait_delay(5);
        }
      }
    }
  }
  if (played_out) *played_out = played;
  // The two flags keep the reachable sum at the ok case's valuation even for an accepted card
  // worth less, and stop adding valuations once that sum is above 100.
  const std::string comment = score_answer(valuation, corr, accepted, false, true);
  if (!accepted) {
    q.play_quiz_failed = true;  // HAVE-FAILED: the user missed the step's card quiz
    const bool hint = find_class_case(q.active_pquiz, QC_HINT) != nullptr;
    if (hint || get_ui_language() != 2) sink()->enable_command(CM_HINT, hint);
    sink()->enable_command(CM_SOLUTION, true);
  }
  if (corr > 0 && !played && !comment.empty()) {
    sink()->show_card_comment(card, comment.c_str());
    char line[96];
    std::snprintf(line, sizeof line, "-- %d. %s = %d / %d\n", get_trick_nr() + 1, card_text(card), valuation, corr);
    write_log_note(line);
    items_ran = true;
  }
  if (!accepted) {
    monitor_print(CH_BID_PLAY, "<-- check_train_card rc 1\n");
    q.pquiz_start = 0;
    return 1;
  }
  int d = get_ok_bid_delay(nullptr, nullptr, nullptr);
  if (d >= 1 && d <= 4) d = 5;
  const bool review = get_gstat() == 8;
  int delay = 0;
  if (items_ran) {
    delay = d + (review ? 0 : 20);
    wait_delay(d);
    if (!review) wait_ms(2000);
  }
  if (!review) {
    if (hands > 1 && delay == 0) {
      sink()->show_remark("", "check-card3");
      sink()->check_remark_position();
    }
    if (get_gstat() < 6) set_gstat(6);
    sink()->clear_centre_text();
  }
  // By now score_answer has updated the sums and the quiz is still active; the visit is recorded
  // before active_pquiz is cleared.
  count_step_visit(false);
  if (delay_out) *delay_out = delay;
  monitor_print(CH_BID_PLAY, "<-- check_train_card rc 0 (hp %d ed %d)\n", played ? 1 : 0, delay);
  q.pquiz_start = 0;
  q.active_pquiz = nullptr;
  if (review) sink()->enable_review_clicks(false);
  update_status_bar();
  return 0;
}

// Three sources are tried in order: the active quiz's own hint, the step's general play hint, then
// the message that there is none.
bool show_train_play_quiz_hint() {
  const pquiz_case* hint = find_class_case(get_quiz_state().active_pquiz, QC_HINT);
  if (hint && has_items(hint->nested)) {
    run_nested(hint->nested);
    return true;
  }
  if (get_step_playhint()) return show_train_play_general_hint();
  show_no_hint();
  return false;
}

bool show_train_play_general_hint() {
  const playhint_item* ph = get_step_playhint();
  if (!ph) return false;
  if (ph->nested && has_items(ph->nested)) {
    run_nested(ph->nested);
  } else if (ph->text) {
    char path[PATH_BUFFER] = "";
    if (ph->sound) {
      get_wav_file_path(path, ph->sound, get_current_step(), false);
      set_wav_kind(3);
    }
    sink()->show_response_dialog(strip_first_amp(get_text(20)), ph->text->text, path[0] ? path : nullptr);
  }
  return true;
}

bool have_train_play_general_hint(bool first_move, bool* ext, bool* on, bool* n_on, bool* n_off) {
  // Pointers the caller left null are aimed at dummies, so the code below can write all four
  // results without tests.
  bool dummy[4];
  if (!ext) ext = &dummy[0];
  if (!on) on = &dummy[1];
  if (!n_on) n_on = &dummy[2];
  if (!n_off) n_off = &dummy[3];
  *ext = *on = *n_on = *n_off = false;
  const playhint_item* ph = get_step_playhint();
  if (!ph) return false;
  const int trick = get_trick_nr(), position = get_trick_pos();
  // n_on is set for one moment of the first trick: position 1 when first_move is given, else
  // position 0. Without nested items, on holds through tricks 0 and 1 and n_off comes at the start
  // of trick 2; with them, on ends after position 1 and n_off comes at position 2 of the first
  // trick.
  if (trick == 0) *n_on = position == (first_move ? 1 : 0);
  if (!has_items(ph->nested)) {
    *on = trick < 2;
    *n_off = trick == 2 && position == 0;
  } else {
    *ext = true;
    *on = trick == 0 && position <= 1;
    *n_off = trick == 0 && position == 2;
  }
  monitor_print(CH_BID_PLAY,
                "--> have_train_play_general_hint = %d, st %d, tr %d m %d, ext:%d on:%d n_on:%d n_off:%d\n", 1,
                get_quiz_state().step_by_step ? 1 : 0, trick, position, *ext, *on, *n_on, *n_off);
  return true;
}

bool have_train_play_general_hint(bool first_move, bool* on) {
  return have_train_play_general_hint(first_move, nullptr, on, nullptr, nullptr);
}

int get_train_ok_card() {
  quiz_state& q = get_quiz_state();
  const pquiz_case* ok = find_pquiz_case(QC_OK, 255);
  if (!ok) return 255;
  ++q.failures;
  // A case may cover several ranks, and the highest is returned: suit 2 with ranks 5 to 9 gives 2
  // + 36 = 38.
  return ok->card.suit + 4 * ok->card.high_rank;
}

bool have_step_by_step_quizzes() {
  const quiz_state& q = get_quiz_state();
  for (const pquiz_item* p = q.registered; p; p = p->next_registered)
    if (p->ph) return true;
  // Once quizzes are registered they alone decide; the items ahead are searched only while the
  // list is empty.
  if (q.registered) return false;
  for (const lesson_item* i = get_act_play().item; i; i = i->next)
    if (i->kind == IK_PQUIZ && static_cast<const pquiz_item*>(i->payload)->ph) return true;
  return false;
}

bool have_active_pquiz() { return get_quiz_state().active_pquiz != nullptr; }
int64_t get_pquiz_start_time() { return get_quiz_state().pquiz_start; }
void set_step_by_step_play(bool on) { get_quiz_state().step_by_step = on; }
bool get_step_by_step_play() { return get_quiz_state().step_by_step; }

// ---- choice quizzes --------------------------------------------------------
bool run_gquiz(gquiz_item* g) {
  quiz_state& q = get_quiz_state();
  monitor_print(CH_BID_PLAY, "--> run_gquiz\n");
  q.choice_failed = false;
  q.active_gquiz = g;
  if (get_gstat() < 7) {
    if (!g->keep_state) {
      set_gstat(7);
      set_gstat_detail(1);
    } else if (get_gstat() == 3) {
      sink()->close_bidding_box();
    }
  }
  if (!q.active_pquiz) {
    if (window_sink* w = get_window_sink()) w->make_control_line("GQ", 1);
    sink()->disable_control_line();
  } else {
    sink()->control_remark(BTN_CONTINUE, false);
    sink()->disable_control_line();
    if (g->with_undo) sink()->enable_command(CM_UNDO, true);
    sink()->set_keep_next(true);
  }
  if (g->clear) sink()->show_remark("", "gquiz_item");
  if (get_gstat() == 8) sink()->disable_control_line();
  char path[PATH_BUFFER] = "";
  if (get_effective_explain_mode() != 2 && g->heading_sound)
    get_wav_file_path(path, g->heading_sound, get_current_step(), false);
  sink()->open_general_quiz(g, path[0] ? path : nullptr);
  if (q.active_pquiz) set_backbutton();
  monitor_print(CH_BID_PLAY, "<-- run_gquiz\n");
  return true;
}

// Results: 0 accepted or no quiz active, 1 refused, 2 when the play is restarted, 3 accepted for
// an embedded quiz without cont. The choice is found by its exact label and a fitting seat.
int check_train_choice(const char* label) {
  quiz_state& q = get_quiz_state();
  run_modes& m = get_run_modes();
  const gquiz_item* g = q.active_gquiz;
  if (!g) return 0;
  monitor_print(CH_BID_PLAY, "--> check_train_choice (failed %d)\n", q.choice_failed ? 1 : 0);
  sink()->set_dialog_sound_playing(false);
  const char* answer = label ? label : "";
  const gquiz_choice* chosen = nullptr;
  for (const gquiz_choice* c = g->first; c && !chosen; c = c->next)
    if (seat_fits(c->seat) && c->label && std::strcmp(c->label, answer) == 0) chosen = c;
  bool accepted = false;
  if (!chosen) {
    show_wrong_choice_text(answer);
  } else if (g->embedded) {
    sink()->show_general_quiz_text(g, chosen);
    accepted = chosen->quiz_class == QC_OK;
    // An embedded quiz shows its text through the call above, so of the nested list just the first
    // item is run, and only if it is a sound or a set command.
    const lesson_item* first = has_items(chosen->nested) ? chosen->nested->items : nullptr;
    if (first && first->kind == IK_WAV) {
      run_wav_item(static_cast<const lesson_sound*>(first->payload));
      set_wav_kind(5);
    } else if (first && first->kind == IK_SET) {
      run_set_item(static_cast<const set_record*>(first->payload), false);
    }
  } else if (!has_items(chosen->nested)) {
    if (chosen->quiz_class == QC_OK) {
      sink()->show_remark("", "check-choice1");
      accepted = true;
    } else {
      show_wrong_choice_text(answer);
    }
  } else if (chosen->nested->items->kind == IK_SET &&
             static_cast<const set_record*>(chosen->nested->items->payload)->command == 12) {
    monitor_print(CH_BID_PLAY, "-- restart_play!\n");
    sink()->show_remark("", "check-choice2");
    // Cleared before the command goes out, and the early return skips scoring, so a restart counts
    // as neither a try nor a failure.
    q.active_gquiz = nullptr;
    sink()->send_command(CM_REPEATPLAY, false);
    return 2;
  } else if (chosen->quiz_class != QC_OK) {
    monitor_print(CH_BID_PLAY, " - gcheck ");
    run_nested(chosen->nested);
    pop_nested();
  } else {
    if (!(q.choice_failed && !g->show_ok)) {
      m.frok = true;
      monitor_print(CH_BID_PLAY, " - gcheck ok\n");
      run_nested(chosen->nested);
      m.frok = false;
      pop_nested();
    }
    if (m.answer_length == 0) {
      sink()->show_remark("", "check-choice3");
      wait_delay(5);
    }
    wait_ms(2000);
    accepted = true;
  }
  // Choice answers count like calls and cards: the first answer of the quiz
  // is its try, each wrong one a failure, and the valuations add up.
  {
    const gquiz_choice* ok = nullptr;
    for (const gquiz_choice* c = g->first; c && !ok; c = c->next)
      if (c->quiz_class == QC_OK && seat_fits(c->seat)) ok = c;
    int corr = ok ? ok->valuation : 0;
    // score_answer works on answer_state, which belongs to the bid or card quiz that may be open
    // around this one. It is lent the state of the choice quiz and put back afterwards;
    // choice_failed still describes the earlier answers here, as it is updated below.
    const int32_t answer_state = q.answer_state;
    q.answer_state = q.choice_failed ? 1 : 0;
    score_answer(chosen ? chosen->valuation : 0, corr, accepted, true, false);
    q.answer_state = answer_state;
  }
  if (!q.choice_failed) ++q.choice_tries;
  int rc = 1;
  if (!accepted) {
    q.choice_failed = true;
  } else {
    sink()->set_keep_next(false);
    if (g->keep_state) sink()->enable_control_line();
    rc = g->embedded && !g->cont ? 3 : 0;
    if (rc == 3 && q.active_pquiz) sink()->control_remark(BTN_CONTINUE, false);
    q.active_gquiz = nullptr;
    count_answered_quiz();
  }
  monitor_print(CH_BID_PLAY, "<-- check_train_choice rc %d (failed %d, ncb %d)\n", rc, q.choice_failed ? 1 : 0,
                m.ncb ? 1 : 0);
  return rc;
}

bool show_train_choice_quiz_hint() {
  const gquiz_item* g = get_quiz_state().active_gquiz;
  bool ran = false;
  for (const gquiz_choice* c = g ? g->first : nullptr; c; c = c->next) {
    if (c->quiz_class != QC_HINT || !seat_fits(c->seat)) continue;
    if (has_items(c->nested)) {
      run_nested(c->nested);
      ran = true;
    }
    break;
  }
  // The bid and card hints leave their level open; this one closes it, so after a hint the
  // position is back where it was.
  pop_nested();
  return ran;
}

void close_train_gquiz() {
  quiz_state& q = get_quiz_state();
  if (!q.active_gquiz) return;
  sink()->close_general_quiz();
  sink()->show_remark("", "clear-gq");
  q.active_gquiz = nullptr;
}

bool have_active_gquiz() { return get_quiz_state().active_gquiz != nullptr; }
void set_gquiz_answered(bool on) { get_run_modes().choice_answered = on; }

void open_overview(overview_item* o) { sink()->open_overview(o); }

// Starts the $WRONG rotation over, so the next numbered text is number 1.
void reset_quiz_checks_for_test() { g_wrong_number = 0; }
