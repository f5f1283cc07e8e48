// The headless lesson windows.
#include "tests/support/lesson_driver.h"

#include "core/auction.h"
#include "core/bridge.h"
#include "core/cards.h"
#include "core/playcond.h"
#include "core/tricks.h"
#include "lessons/lesson_game_flow.h"
#include "lessons/lesson_items.h"
#include "tests/support/deal_driver.h"
#include "core/dealflow.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/types.h"
#include <cstdio>
#include <string>

#include "core/language.h"
#include "core/timing.h"
#include "lessons/lesson_blocks.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_quiz_checks.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_set_run.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_step_run.h"
#include "lessons/lesson_walk.h"

namespace {
// The message of a lesson that has nothing more to run.
constexpr int TEXT_NO_MORE_STEPS = 86;
constexpr int CM_CONTINUE_LESSON = 1105;
}  // namespace

// The destructor clears the registration whichever driver holds it, so keep only one driver alive
// at a time.
lesson_driver::lesson_driver() { set_lesson_sink(this); }
lesson_driver::~lesson_driver() { set_lesson_sink(nullptr); }

bool lesson_driver::start_step(lesson_step* step) {
  if (!set_current_step(step, false, false)) return false;
  return cont();
}

bool lesson_driver::cont() {
  commands.push_back(CM_CONTINUE_LESSON);
  show_remark("", "CmCont");
  // The buttons go off before the items run; the other way round, a button enabled by an item
  // would be switched off again.
  control_remark(BTN_CONTINUE, false);
  control_remark(BTN_BACK, false);
  const bool ran = run_lesson_items();
  if (!ran) messages.push_back(TEXT_NO_MORE_STEPS);
  return ran;
}

bool lesson_driver::new_deal() {
  clear_deal_windows();
  if (!set_next_lesson_step()) {
    messages.push_back(TEXT_NO_MORE_STEPS);
    return false;
  }
  return cont();
}

bool lesson_driver::call(int call_code) {
  // Kept from before make_call, because the turn may move on with the call while the explanation
  // and the messages below still concern the caller.
  const int seat = get_bidder();
  if (!bidding_box || get_gstat() != 3 || get_seat_kind(seat) == SK_COMPUTER) return false;
  if (!check_call_legal(seat, call_code >> 4, call_code & 15, false)) return false;
  int valuation = 0;
  // A refused call returns before the box is closed below, so the test can try another one.
  if (check_train_bid(call_code, &valuation) != 0) return false;
  int annotation = 0, partner_mark = 0;
  const char* comment = nullptr;
  const int delay = get_ok_bid_delay(&annotation, &partner_mark, &comment);
  if (get_delay_alert()) set_call_mark_of_seat(partner_of(seat), partner_mark);
  if (!make_call(call_code >> 4, call_code & 15, annotation)) return false;
  // The lesson's own comment takes precedence over the standard notification, which is used only
  // when the stop flag is set without a comment.
  if ((annotation & ANN_STOP) || comment) {
    char line[64];
    std::snprintf(line, sizeof line, "%c: %s: ", seat_letter(seat), call_text(call_code, 'f'));
    add_expl_text((std::string(line) + (comment ? comment : get_bid_notification(call_code)) + "\n").c_str());
  }
  // Short delays are raised to 5, so 2 waits 5 and 8 waits 8; 0 does not wait at all.
  if (delay > 0) wait_delay(delay < 5 ? 5 : delay);
  bidding_box = false;
  char text[2] = "S";
  send_player_msg(seat, PM_OWN_CALL, text);
  send_player_msg(partner_of(seat), PM_OTHER_CALLED, text);
  send_player_msg(next_seat(seat), PM_OTHER_CALLED, text);
  char right[3] = "SL";
  send_player_msg(prev_seat(seat), PM_OTHER_CALLED, right);
  if (is_bquiz_no_follow()) {
    run_next_lesson_step();
    return true;
  }
  // Only posted: the next call is neither made nor asked for until the test calls pump.
  send_command(CM_NEXTBID, true);
  return true;
}

bool lesson_driver::press_continue() { return button(BTN_CONTINUE) && check_next_lesson_step(true); }

bool lesson_driver::press_back() {
  if (!button(BTN_BACK)) return false;
  back_lesson_step(true);
  return true;
}

bool lesson_driver::press_repeat() {
  repeat_or_stop();
  return true;
}

bool lesson_driver::end_sound() {
  if (!sound_open) return false;
  // Cleared before the lesson hears of the end, so that a sound started in response stays marked
  // as open.
  sound_open = false;
  wav_finished();
  return true;
}

void lesson_driver::set_lesson_timer(int milliseconds) {
  timers.push_back(milliseconds);
  // Recorded together with the delay, so entry i of both lists belongs to the same request.
  timer_actions.push_back(get_train_timer_action());
  timer_pending_ = true;  // a new request replaces the one outstanding
}

bool lesson_driver::fire_timer() {
  if (!timer_pending_) return false;
  // Cleared before the action runs, because the action may request the timer again and that
  // request must survive.
  timer_pending_ = false;
  if (get_gstat() < 6) run_next_lesson_step();
  else train_timer_action();
  return true;
}

void lesson_driver::pump() {
  // Commands posted while one is handled are run in the same call, so a row of prepared computer
  // cards plays out in one pump.
  while (!posted.empty()) {
    const int command = posted.front();
    posted.pop_front();
    handle(command);
  }
}

bool lesson_driver::play_sound(const char* path, bool, bool) {
  sounds.push_back(path);
  // With sound_plays false the path is still recorded but no sound opens, as when playback fails.
  sound_open = sound_plays;
  return sound_plays;
}

bool lesson_driver::close_sound(const char* label) {
  closed.push_back(label);
  const bool was_open = sound_open;
  sound_open = false;
  return was_open;
}

void lesson_driver::send_command(int command, bool post) {
  if (post) posted.push_back(command);
  else handle(command);
}

void lesson_driver::show_remark(const char* text, const char* label) {
  if (text && text[0]) texts.push_back(text);
  else clears.push_back(label ? label : "");
}

void lesson_driver::handle(int command) {
  commands.push_back(command);
  switch (command) {
    case CM_STARTBIDDING:
      start_bidding();
      break;
    case CM_NEXTBID:
      next_bid();
      break;
    case CM_PLAYCARD:
      next_card();
      break;
    default:
      // The trick review and the replay of a deal are recorded only.
      break;
  }
}

void lesson_driver::start_bidding() {
  set_gstat(3);
  prepare_train_bidding(false);
  run_next_lesson_step();
  next_bid();
}

void lesson_driver::next_bid() {
  if (end_of_bidding()) return;
  const int seat = get_bidder();
  if (get_seat_kind(seat) == SK_COMPUTER) {
    // After the user's call the computer's call comes from the timer.
    if (get_last_call_index() >= 0 && get_seat_kind(get_last_caller()) != SK_COMPUTER) {
      // The call comes from the lesson step that fire_timer runs in this game state. An opening
      // call, or one after another Computer seat, skips the wait.
      set_lesson_timer(100);
      return;
    }
    run_next_lesson_step();
    return;
  }
  bidding_box = true;
}

bool lesson_driver::end_of_bidding() {
  // An auction already closed also answers true, but without setting the goals and running the
  // lesson items a second time.
  if (get_gstat() >= 4) return true;
  if (!is_auction_over()) return false;
  clear_deal_windows();
  set_gstat(4);
  init_goal_human();
  const int declarer = get_declarer();
  if (declarer == EAST || declarer == WEST || declarer == NO_SEAT || get_bidder() == WEST) run_next_lesson_step();
  return true;
}

void lesson_driver::next_card() {
  if (get_gstat() == 8) {
    if (centre_hidden) check_next_lesson_step(true);
    return;
  }
  if (get_gstat() == 4) {
    run_post_bid_steps();
    if (get_cards_item_hand_count() >= 2) show_remark("", "CmNextC1");
    end_bidding(is_seat(get_declarer()) ? 'Y' : 'N');
    clear_expl_text();
    if (!have_active_pquiz()) ZCloseSound("END_BID");
  }
  // After the auction is closed above, a deal with a contract goes straight on to its first card
  // in the same call, while a passed-out deal stops here.
  if (get_gstat() != 5 && get_gstat() != 6) return;
  if (get_trick_nr() < 0) advance_play(true);
  have_play_quiz("NC");
  const int seat = get_current_player();
  if (get_seat_kind(seat) != SK_COMPUTER) {
    card_asked = true;
    return;
  }
  // Headless, a computer seat plays only what the lesson prescribes.
  char text[16];
  // Without a prescribed card nothing is played or posted, and the play rests until the test acts.
  if (!get_prepared_play(text, sizeof text)) return;
  // Taken before the card is played, because driver_play may settle the trick and open the next,
  // while follow_play needs the place of this card.
  const int trick = get_trick_nr(), position = get_trick_pos();
  if (driver_play(parse_card_text(text))) follow_play(trick, position);
}

bool lesson_driver::card(int card_code) {
  if (!card_asked) return false;
  bool played = false;
  int delay = 0;
  const int trick = get_trick_nr(), position = get_trick_pos();
  if (check_train_card(card_code, &played, &delay) != 0) return false;
  // The lesson's check may already have played the card itself, and then it must not be played
  // again. A refusal leaves card_asked set for another try.
  if (!played && !driver_play(card_code)) return false;
  card_asked = false;
  follow_play(trick, position);
  return true;
}

void lesson_driver::follow_play(int trick, int position) {
  if (get_gstat() >= 7) {
    end_of_play();
    return;
  }
  int n = 0;
  if (is_train_autoclaim(trick, position, &n)) {
    claim_tricks(n);
    return;
  }
  const int seat = get_current_player();
  if (get_seat_kind(seat) == SK_COMPUTER) {
    // Posted rather than handled at once, so computer cards follow one another from pump instead
    // of nesting in each other's calls.
    send_command(CM_PLAYCARD, true);
  } else {
    have_play_quiz("FPO");
    card_asked = true;
  }
}

void lesson_driver::end_of_play() {
  bool solution = false;
  // The first query passes null and only asks whether the question applies; the second fetches the
  // answers. A repeat returns without running the end steps.
  if (is_repeat_query(nullptr, nullptr)) {
    bool repeat = false;
    is_repeat_query(&repeat, &solution);
    if (repeat) {
      send_command(CM_REPEATPLAY, true);
      return;
    }
    set_gstat(8);
    show_all_hands(255, true);
  }
  run_play_end_steps(solution);
}

bool lesson_driver::claim() {
  int n = 0;
  if (get_gstat() != 5 && get_gstat() != 6) return false;
  if (!is_train_autoclaim(get_trick_nr(), get_trick_pos(), &n)) return false;
  claim_tricks(n);
  return true;
}

void lesson_driver::claim_tricks(int n) {
  card_asked = false;
  claim_remaining_tricks(n);
  // Sets centre_hidden, which next_card requires in game state 8 before it moves on to the next
  // lesson step.
  show_table_centre(false);
  end_play_by_claim(false);
  run_play_end_steps(false);
}

bool lesson_driver::hint() {
  if (get_gstat() == 3) return show_train_bid_hint();
  if (get_gstat() < 5) return false;
  return have_play_quiz("HI") ? show_train_play_quiz_hint() : show_train_play_general_hint();
}

int lesson_driver::solution() {
  if (get_gstat() == 3) {
    if (!bidding_box) return 255;
    // The call is only remembered as shown; the test still has to make it through call.
    solution_call = get_train_ok_bid();
    return solution_call;
  }
  if (get_gstat() < 5) return 255;
  if (get_trick_nr() < 0) advance_play(true);
  const int card_code = get_train_ok_card();
  // Goes through card, so it takes effect only while a card is asked for; the code is returned
  // even if nothing was played.
  if (card_code != 255 && (get_gstat() == 8 || get_cards_item_hand_count() == 1)) card(card_code);
  return card_code;
}
