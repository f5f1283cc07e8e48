// The flow of a deal: the auction, the play card by card and the lesson and
// deal commands of the main window.
#include "shell/deal_flow.h"

#include <cstdio>

#include "core/auction.h"
#include "core/bridge.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/dealflow.h"
#include "core/dealing.h"
#include "core/dealrecord.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/keywords.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/timing.h"
#include "core/tricks.h"
#include "core/types.h"
#include "lessons/lesson_blocks.h"
#include "lessons/lesson_game_flow.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_quiz_checks.h"
#include "lessons/lesson_reader.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_set_run.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_sink.h"
#include "lessons/lesson_step_run.h"
#include "lessons/lesson_walk.h"

namespace {

constexpr int ANNOTATION_STOP = 0x100;  // the call's explanation is shown at once
constexpr int STEP_TIMER_MS = 100, AUTOPLAY_TIMER_MS = 100;

// The difficulty levels of the step being played, 0 without one.
void show_step_levels(deal_flow_port& port) {
  const lesson_step* step = get_act_play().step;
  port.set_dealer_box_levels(step ? step->bid_difficulty : 0, step ? step->play_difficulty : 0);
}

// Runs the body with the play delay 0, as a passing change that leaves the
// user's own setting flag alone.
template <class F>
void without_delay(F body) {
  // The saved delay is back as soon as the body returns, so a command that the body merely posts
  // is handled later, at the user's own delay.
  int saved = 0;
  get_delay(&saved);
  set_delay(0, 'X');
  body();
  set_delay(saved, 'X');
}

bool take_forced() { return (get_preference_flags() & PREF_TAKE_FORCED) != 0; }

}  // namespace

// South is preferred, then West, then East. North is not asked for, and South is also the answer
// when none of the three is human. CmBidOk leaves the box open after a call by this seat and
// closes it after a call by another.
int keep_open_seat() {
  if (get_seat_kind(SOUTH) == SK_HUMAN) return SOUTH;
  if (get_seat_kind(WEST) == SK_HUMAN) return WEST;
  if (get_seat_kind(EAST) == SK_HUMAN) return EAST;
  return SOUTH;
}

// Picks the topic by state, then appends the label: state 2 with step kind 3 and the label "auto"
// gives "ht-start-tut-auto". In state 8 the review mode wins over an active quiz. An unknown state
// returns before the label is added, so it gives "" and not "-auto".
std::string state_help_key(int gstat, int step_kind, int gmode, int review_mode, bool active_pquiz,
                           const std::string& status_label) {
  std::string key;
  switch (gstat) {
    case 1: key = "ht-clean"; break;
    case 2: key = step_kind == 3 ? "ht-start-tut" : step_kind == 2 ? "ht-start-quiz" : "ht-deal"; break;
    case 3: key = gmode == 2 ? "ht-bid-m" : "ht-bid"; break;
    case 4: key = "ht-endbid"; break;
    case 5: key = "ht-lead"; break;
    case 6: key = "ht-play"; break;
    case 7: key = "ht-pre-over"; break;
    case 8: key = review_mode ? "ht-over-rev" : active_pquiz ? "ht-over-p-quiz" : "ht-over-s"; break;
    default: return "";
  }
  if (!status_label.empty()) key += "-" + status_label;
  return key;
}

// ---- the auction -------------------------------------------------------------

void deal_flow::StartBidding() {
  port_.set_review_mode(0);
  auto_play = false;
  // The state must be 3 before NextBid runs. EndOfBidding takes 4 or more as a finished auction,
  // so NextBid would return at once after an earlier deal.
  set_gstat(3);
  monitor_print(CH_BID_PLAY, "# StartBidding: ");
  prepare_train_bidding(false);
  run_next_lesson_step();
  NextBid();
}

// Handles one turn of the auction. A computer seat gets its call from the lesson step, at once or
// after a short timer; for other seats the bidding box is made ready and the function returns, and
// CmBidOk takes up the call and posts the next turn.
void deal_flow::NextBid() {
  if (EndOfBidding()) return;
  const int seat = get_bidder();
  const int last = get_last_call_index();
  // The index is tested first, so the last caller is not asked for before there is a call. An
  // auction without calls thus counts as "not by the computer" below.
  const bool last_by_computer = last >= 0 && get_seat_kind(get_last_caller()) == SK_COMPUTER;
  if (get_seat_kind(seat) == SK_COMPUTER) {
    monitor_print(CH_BID_PLAY, "# NextBid: bn %d ", last);
    // After a human call the computer's call waits for the lesson timer.
    if (last >= 0 && !last_by_computer) {
      // on_timer stops this timer at its first tick and, with the state below 6, runs the lesson
      // step that was put off here. The computer's opening call, or one that follows another
      // computer call, skips the wait.
      port_.set_timer(FLOW_STEP_TIMER, STEP_TIMER_MS);
      return;
    }
    run_next_lesson_step();
    return;
  }
  port_.set_wait_cursor(false);
  // In mode 2 the lesson step also runs ahead of the user's turn, unless the computer made the
  // last call.
  if (get_gmode() == 2 && !last_by_computer) {
    monitor_print(CH_BID_PLAY, "# NextBid H: bn %d ", last);
    run_next_lesson_step();
  }
  if (get_last_call_index() <= 7) port_.make_control_line("MDNA", 1);
  port_.set_turn_marker(seat);
  show_hand_on_request(13, seat);
  if (port_.has_bidding_box()) port_.open_box_for_call();
  else port_.create_bidding_box();
}

// True means that the auction is over, whether it ended earlier or is closed by this very call.
// Moving the state to 4 makes the closing work below run once; later calls leave at the first
// test.
bool deal_flow::EndOfBidding() {
  if (get_gstat() >= 4) return true;
  if (!is_auction_over()) return false;
  clear_deal_windows(false);
  monitor_print(CH_BID_PLAY, "# EndOfBidding:\n");
  set_gstat(4);
  init_goal_human();
  show_step_levels(port_);
  if (get_step_order() == 1) redraw_play_info();
  const int declarer = get_declarer();
  // With a passed-out deal the declarer is NO_SEAT, and the lesson step runs then too, as it does
  // for a declarer East or West or when the turn stands at West.
  if (declarer == EAST || declarer == WEST || declarer == NO_SEAT || get_bidder() == WEST) {
    monitor_print(CH_BID_PLAY, "# E/W decl: ");
    run_next_lesson_step();
    if (have_play_quiz("EOB")) port_.make_control_line("EOB", 1);
  }
  if (declarer == NO_SEAT) {
    port_.invalidate_play_window();
  } else {
    if ((get_open_explanation() == 1 && any_seat_shown_after_auction()) || get_open_all_hands())
      port_.invalidate_play_window();
    show_hand(13, declarer, true);
    show_hand(13, partner_of(declarer), true);
    redraw_seat(declarer);
    redraw_seat(partner_of(declarer));
    show_contract();
  }
  log_auction();
  port_.update_centre_text();
  return true;
}

// Takes the call typed in the box: makes it, shows its explanation, tells the four seats and posts
// the next turn. Without an open box there is no call to take, and nothing happens.
void deal_flow::CmBidOk() {
  const int keep = keep_open_seat();
  if (!port_.has_bidding_box()) return;
  const int seat = get_bidder();
  monitor_print(CH_BID_PLAY, "# CmBidOk: p %c\n", seat_letter(seat));
  const int call = port_.box_typed_call();
  char text[3] = {port_.box_alert_checked() ? 'N' : 'S', 0, 0};
  int annotation = 0, partner_mark = 0;
  const char* comment = nullptr;
  // Asked before the call is made, because the annotation it fills in is handed to make_call
  // together with the call.
  const int delay = get_ok_bid_delay(&annotation, &partner_mark, &comment);
  if (get_delay_alert()) set_call_mark_of_seat(partner_of(seat), partner_mark);
  // A call is one number with two parts: 35 is passed on as 2 and 3, the quotient and the
  // remainder by 16.
  const bool made = make_call(call / 16, call % 16, annotation);
  if (made && ((annotation & ANNOTATION_STOP) || comment)) {
    char head[48];
    std::snprintf(head, sizeof head, "%c: %s: ", seat_letter(seat), call_text(call, 'f'));
    port_.add_expl_text(head, 0);
    // The comment that came with the delay goes before the general text for the call.
    port_.add_expl_text(comment ? comment : get_bid_notification(call), 0);
    port_.add_expl_text("\n", 1);
  }
  port_.set_turn_marker(NO_SEAT);
  if (delay > 0) {
    port_.set_wait_cursor(true);
    // A short delay is raised to 5, so 2 waits 5 while 8 stays 8. A delay of 0 skips the wait
    // altogether.
    wait_delay(delay < 5 ? 5 : delay);
    port_.set_wait_cursor(false);
  }
  hide_hand_on_request(seat);
  // A refused call informs nobody: the same seat is asked again.
  if (made) {
    send_player_msg(seat, PM_OWN_CALL, text);
    send_player_msg(partner_of(seat), PM_OTHER_CALLED, text);
    send_player_msg(next_seat(seat), PM_OTHER_CALLED, text);
    // The previous seat is told last because its text differs: "NL" or "SL", where the other three
    // got the single letter. The third element of the array stays 0 and ends the string.
    text[1] = 'L';
    send_player_msg(prev_seat(seat), PM_OTHER_CALLED, text);
    // With South and West both human the box stays open after South's call and NextBid prepares it
    // again; after West's call it is closed, and NextBid creates a new one when it is next needed.
    if (seat != keep) close_bidding_box();
  }
  // Here the lesson goes on directly, and no next turn is posted, so the auction is not continued
  // from this command.
  if (is_bquiz_no_follow()) {
    close_bidding_box();
    monitor_print(CH_BID_PLAY, "# CmBidOk - no-follow ");
    run_next_lesson_step();
    return;
  }
  port_.post_command(CM_NEXTBID);
}

void deal_flow::SkipBidding() {
  // Differs from StartBidding in that the lesson step runs without the play delay and NextBid is
  // not called afterwards.
  without_delay([this] {
    port_.set_review_mode(0);
    auto_play = false;
    set_gstat(3);
    port_.show_auction(-1);
    monitor_print(CH_BID_PLAY, "# SkipBidding: ");
    prepare_train_bidding(true);
    run_next_lesson_step();
  });
}

void deal_flow::UndoBiddingRound() {
  char text[512];
  // The calls are kept as text, since the deal is started afresh below and they are entered again
  // from it. replay_deal passes the last index for the whole auction; 4 less drops one round, so
  // with the last index 9 the calls up to index 5 come back.
  auction_to_text(text, sizeof text, get_last_call_index() - 4);
  without_delay([&] {
    clear_deal_windows(false);
    start_new_deal();
    show_new_deal();
    set_gstat(3);
    enter_calls_text(text);
  });
  // Called outside the body above, so that the next turn has the user's own delay again.
  NextBid();
}

void deal_flow::close_bidding_box() {
  if (port_.has_bidding_box()) port_.destroy_bidding_box();
}

void deal_flow::CmCloseBiddingBox() { close_bidding_box(); }

// The card entries stay open unless close_all is set, and in solved mode 1 the explanation text is
// kept as well. Ending the auction, undoing a round and restarting a step leave the card entries
// alone.
void deal_flow::clear_deal_windows(bool close_all) {
  close_bidding_box();
  if (get_solved_mode() != 1) port_.clear_expl_text();
  port_.close_bidtab_window();
  port_.show_bid_comment(NO_CALL, "");
  if (close_all) port_.close_card_entries();
}

// ---- the play ------------------------------------------------------------------

void deal_flow::start_opening_lead() {
  if (!port_.has_play_window()) return;
  // With an "AP" quiz the state is not moved to 6 here. CmNextCard then stops automatic play at
  // its end, as that goes on in state 6 alone.
  if (!have_play_quiz("AP")) set_gstat(6);
  port_.clear_trick();
  const int seat = get_current_player();
  if (is_seat(seat) && get_seat_kind(seat) != SK_COMPUTER) show_player_to_play(seat);
}

// The engine played nothing for the seat: its lowest playable card goes
// instead; when even that fails automatic play stops.
void deal_flow::plays_nothing(int seat) {
  monitor_print(CH_SYSERR, "Syserr: %s played no card\n", seat_name(seat));
  const int card = lowest_card_choice(seat);
  if (card != NO_CARD && play_card(card, true)) {
    DoFollowPlay(seat, true);
    return;
  }
  // Stopping also kills the timer, which would otherwise keep coming back to a seat that cannot
  // play.
  if (auto_play) StopAutoPlay(0);
}

// One step of the play. In state 8 it pages the review or moves the lesson on; in state 4 it first
// closes the auction; in states 5 and 6 it finds the seat to play and gets a card from it, as its
// kind demands. DoFollowPlay then does the work that follows a played card.
void deal_flow::CmNextCard() {
  char card_buffer[12] = "";
  if (get_gstat() == 8) {
    if (port_.review_mode()) port_.review_next_trick();
    if (port_.centre_hidden()) {
      monitor_print(CH_BID_PLAY, "# CmNextCard (over)\n");
      check_next_lesson_step(true);
    }
    return;
  }
  port_.set_review_mode(0);
  if (get_gstat() == 4) {
    run_post_bid_steps();
    if (get_cards_item_hand_count() >= 2) {
      port_.check_remark_position();
      port_.update_remark("", "CmNextC1");
    }
    // The bidding's texts go before the play opens: opening it makes the
    // lead's card quiz current, and the question that quiz shows must stay.
    port_.close_bidtab_window();
    port_.clear_expl_text();
    // 'Y' stands for a deal with a contract, 'N' for a passed-out one.
    end_bidding(is_seat(get_declarer()) ? 'Y' : 'N');
    if (!have_active_pquiz()) ZCloseSound("END_BID");
    port_.set_turn_marker(NO_SEAT);
    show_step_levels(port_);
    if (get_open_explanation() == 1 && any_seat_shown_after_auction()) port_.invalidate_play_window();
  }
  // The state is read afresh, because a deal that came in with state 4 has been through
  // end_bidding by now.
  if (get_gstat() != 5 && get_gstat() != 6) return;
  advance_play(true);
  const int seat = get_current_player();
  if (have_play_quiz("NC")) port_.make_control_line("NC", 1);
  if (get_trick_nr() == 0 && get_trick_pos() == 0) {
    // In mode 1 the opening lead stops here with a message when the computer would play next. It
    // returns before start_opening_lead, so that function does not move the state to 6.
    if (get_gmode() == 1 && get_seat_kind(next_seat(seat)) == SK_COMPUTER) {
      message_box(0, 0, TEXT_TOURNAMENT_LEAD, nullptr, nullptr);
      port_.close_card_entries();
      port_.set_turn_marker(NO_SEAT);
      return;
    }
    start_opening_lead();
    // A lead fixed by the lesson fills the buffer, and a computer seat then plays it without
    // asking for a prepared play.
    if (const int lead = get_train_lead_card(); lead != NO_CARD)
      std::snprintf(card_buffer, sizeof card_buffer, "%s", card_text(lead));
  }
  monitor_print(CH_DEBUG, "- NextCard: tr %d m %d g %d p %s ii%d\n", get_trick_nr(), get_trick_pos(), get_gstat(),
                seat_name_padded(seat), 1);
  if (get_trick_nr() > 0 && port_.remark_has_text()) port_.update_remark("", "CmNextC2");
  if (!auto_play) show_hand_on_request(13, seat);

  const int kind = get_seat_kind(seat);
  if (kind == SK_COMPUTER) {
    port_.set_wait_cursor(true);
    start_delay_clock();
    start_progress();
    if (!card_buffer[0]) get_prepared_play(card_buffer, sizeof card_buffer);
    bool asked = false;
    if (card_buffer[0]) {
      // The text is parsed before the switch to English and written out after it, so the player
      // gets the card in English whatever the user's language. Text that is no card is passed on
      // unchanged. The user's language is restored before the message goes out.
      const int card = parse_card_text(card_buffer);
      use_english_texts();
      char english[12];
      std::snprintf(english, sizeof english, "%s", card == NO_CARD ? card_buffer : card_text(card));
      restore_ui_language();
      asked = send_player_msg(seat, PM_PLAY_THIS_CARD, english) != 'N';
    }
    // A seat without a prepared card, or one that answered 'N' to it, chooses for itself.
    if (!asked) send_player_msg(seat, PM_CHOOSE_CARD, "");
    port_.set_wait_cursor(false);
    clear_progress();
    // What counts is the card lying on the table for the seat, not its answer to the messages.
    if (get_trick_card(seat) == NO_CARD) plays_nothing(seat);
    else DoFollowPlay(seat, true);
  } else if (kind == SK_EXTERN && get_hand_view(seat) != 0) {
    port_.open_card_entry(seat);
  } else if (kind == SK_HUMAN) {
    int card = NO_CARD;
    // The single card a human can play is played for him if the preference asks for it. Otherwise
    // nothing is done here and the seat stays to play.
    if (take_forced() && get_forced_card(seat, &card) && play_card(card, true)) {
      wait_delay(5);
      DoFollowPlay(seat, true);
    }
  }
  if (auto_play && get_gstat() != 6) StopAutoPlay(0);
}

void deal_flow::CmStepPlay() {
  // The flag outlasts this card: DoFollowPlay reads it to decide on the general hint. CmUndo,
  // early in the play, and CmRepeatPlay turn it off.
  set_step_by_step_play(true);
  CmNextCard();
}

// Runs after each card that was played through this class. It tells the seats, then either settles
// a full trick or moves on to the next seat and starts its play. Tricks count from 0 to 12 and
// positions from 0 to 3, and both still describe the card just played until advance_play is
// called.
void deal_flow::DoFollowPlay(int seat, bool start_next) {
  monitor_print(CH_DEBUG, "- DoFollowPlay: last %s start_next %d, trick %d move %d\n", seat_name(seat),
                start_next ? 1 : 0, get_trick_nr(), get_trick_pos());
  close_train_gquiz();
  if (get_trick_nr() == 0 && get_trick_pos() == 0) {
    expose_dummy();
    if (any_seat_shown_after_auction()) port_.refresh_hand_window(get_dummy());
  }
  hide_hand_on_request(seat);
  port_.set_wait_cursor(true);
  const int dummy = get_dummy();
  // Goes round from the seat that played and leaves out dummy: with South to have played and North
  // as dummy, South, West and East are told.
  for (int i = 0, s = seat; i < 4; ++i, s = next_seat(s))
    if (s != dummy) send_player_msg(s, PM_CARD_PLAYED, "");
  port_.set_wait_cursor(false);
  if (get_trick_nr() <= 0) port_.update_result_box(0);
  bool ext = false, on = false, n_on = false, n_off = false;
  if (have_train_play_general_hint(false, &ext, &on, &n_on, &n_off) && (n_on || n_off))
    port_.make_control_line("MDGH", 1);

  const int trick = get_trick_nr(), position = get_trick_pos();
  int claimed = 0;
  if (position == 3) {
    settle_trick();
    show_trick_counts();
    // Trick 12 is the thirteenth and last, so there is no winner to lead again.
    if (trick == 12) {
      end_of_play();
      return;
    }
    const int winner = get_trick_winner(trick, nullptr);
    show_player_to_play(winner);
    if (get_seat_kind(winner) == SK_HUMAN) {
      // The trick is not advanced here; that waits for the next CmNextCard. Each peek_next_trick
      // with true is paired with one with false, also ahead of the claim below, so the look ahead
      // to the winner's lead does not stay in force.
      peek_next_trick(winner, true);
      adv_player_msg(winner, PM_CHECK_CARD, "U");
      peek_next_trick(winner, false);
    }
    if (is_train_autoclaim(trick, position, &claimed)) {
      // CmClaim asks the lesson again for the number of tricks, so claimed is not handed over. The
      // trick and position must therefore not change before this call.
      CmClaim();
      return;
    }
    if (is_train_autoopen(trick, position)) open_all_hands(true);
    peek_next_trick(winner, true);
    if (have_play_quiz("FPL")) port_.make_control_line("FPL", 1);
    peek_next_trick(winner, false);
    return;
  }
  // A caller that passes false gets the messages and the settling of a full trick, but no move to
  // the next seat.
  if (!start_next || get_gstat() != 6) return;
  if (is_train_autoclaim(trick, position, &claimed)) {
    CmClaim();
    return;
  }
  if (is_train_autoopen(trick, position)) open_all_hands(true);
  advance_play(true);
  const int next = get_current_player();
  if (have_play_quiz("FPO")) port_.make_control_line("FPO", 1);
  if (get_step_by_step_play() && have_train_play_general_hint(true, &ext, &on, &n_on, &n_off) && n_on)
    show_train_play_general_hint();
  switch (get_seat_kind(next)) {
    case SK_HUMAN: {
      if (!auto_play) show_hand_on_request(13, next);
      show_player_to_play(next);
      adv_player_msg(next, PM_CHECK_CARD, "U");
      int card = NO_CARD;
      if (take_forced() && get_forced_card(next, &card) && !auto_play) port_.post_command(CM_PLAYCARD);
      break;
    }
    case SK_EXTERN:
      // Sent and not posted: the card entry for this seat is dealt with before this function
      // returns.
      port_.send_command(CM_PLAYCARD);
      break;
    default:
      // In automatic play the timer already calls CmNextCard, so no command is posted on top of
      // it.
      if (!auto_play) port_.post_command(CM_PLAYCARD);
      break;
  }
}

void deal_flow::end_of_play() {
  // Automatic play ends first, so that the seats have their own kinds back before the lesson's
  // closing steps run.
  if (auto_play) StopAutoPlay(0);
  port_.close_card_entries();
  // State 7 marks a finished play whose repeat question is still open; ask_repeat_then_end moves
  // it to 8 once the user declines.
  if (is_repeat_query(nullptr, nullptr)) set_gstat(7);
  show_step_levels(port_);
  finish_play();
  port_.set_turn_marker(NO_SEAT);
  ask_repeat_then_end(true);
}

// The lesson's repeat question, where it asks one: a repeat posts the play
// again; otherwise every hand is shown before the steps that end the play.
// After a played-out deal the table is drawn first, so that the last trick
// stands while the question is asked.
void deal_flow::ask_repeat_then_end(bool redraw_first) {
  bool solution = false;
  // With null pointers the call serves as a test whether a question is due; the later call with
  // both addresses gets the answers.
  if (is_repeat_query(nullptr, nullptr)) {
    if (redraw_first) {
      port_.invalidate_play_window();
      wait_ms(100);
    }
    bool repeat = false;
    is_repeat_query(&repeat, &solution);
    if (repeat) {
      port_.post_command(CM_REPEATPLAY);
      // On a repeat the state does not go to 8 and the steps that end the play are left out.
      return;
    }
    set_gstat(8);
    show_all_hands(255, true);
    port_.invalidate_play_window();
  }
  run_play_end_steps(solution);
}

void deal_flow::CmAutoPlay() {
  // With all seats turned into computer seats, CmNextCard can play for each of them, one call per
  // timer tick. StopAutoPlay gives the seats their kinds back.
  set_all_seats_computer();
  auto_play = true;
  port_.set_timer(FLOW_AUTOPLAY_TIMER, AUTOPLAY_TIMER_MS);
  port_.make_control_line("MDAP", 0);
}

void deal_flow::StopAutoPlay(int) {
  restore_seats_after_auto();
  auto_play = false;
  port_.kill_timer(FLOW_AUTOPLAY_TIMER);
  port_.make_control_line("MDFA", 1);
}

// Two ways to claim: the lesson's own claim sets the number of tricks and ends without a repeat
// question, while the user's comes from the dialog and ends like a played-out deal. Leaving the
// dialog without Ok changes nothing in the play.
void deal_flow::CmClaim() {
  int tricks = 0;
  if (is_train_autoclaim(get_trick_nr(), get_trick_pos(), &tricks)) {
    port_.close_card_entries();
    claim_remaining_tricks(tricks);
    port_.hide_centre();
    end_play_by_claim(false);
    port_.set_turn_marker(NO_SEAT);
    wait_ms(1000);
    run_play_end_steps(false);
    return;
  }
  // A claim needs a play under way.
  if (get_gstat() != 5 && get_gstat() != 6) return;
  if (!port_.run_claim_dialog(&tricks)) return;
  port_.close_card_entries();
  claim_remaining_tricks(tricks);
  if (is_repeat_query(nullptr, nullptr)) set_gstat(7);
  show_step_levels(port_);
  port_.hide_centre();
  end_play_by_claim(true);
  port_.show_centre(false);
  port_.set_turn_marker(NO_SEAT);
  ask_repeat_then_end(false);
}

void deal_flow::CmUndo() {
  monitor_print(CH_DEBUG, "- CmUndo\n");
  close_train_gquiz();
  if (get_gstat() == 3) {
    // In the auction a whole round is taken back, in the play one step. Other states just get the
    // control line rebuilt.
    UndoBiddingRound();
  } else if (get_gstat() == 6) {
    if (get_trick_nr() <= 1) set_step_by_step_play(false);
    undo_play_step();
    monitor_print(CH_DEBUG, "- after: trick=%d, move=%d, player=%d\n", get_trick_nr(), get_trick_pos(),
                  get_current_player());
  }
  port_.make_control_line("Undo", 1);
}

// ---- lesson and deal commands ----------------------------------------------------

namespace {

// A lesson with no step to run (its file missing or empty, or stopped at a
// fault before its first step) gives one message that names the file and
// the reason, in place of the no-further-step message each lesson command
// would give in turn; the menus and settings stay usable.
bool refuse_unreadable_lesson() {
  for (lesson_node* n = get_first_section(false); n; n = next_lesson_node(n))
    if (n->first_step) return false;
  const char* fault = get_lesson_read_fault();
  message_box(4, 0, TEXT_LESSON_UNREADABLE, nullptr, nullptr, {fault[0] ? fault : "no lesson"});
  return true;
}

}  // namespace

void deal_flow::CmCont() {
  if (refuse_unreadable_lesson()) return;
  port_.open_remark_window();
  port_.update_remark("", "CmCont");
  port_.control_remark(880, false);
  port_.control_remark(881, false);
  monitor_print(CH_BID_PLAY, "# MDI-Cont: ");
  if (!run_lesson_items()) message_box(0, 0, TEXT_NO_FURTHER_STEP, nullptr, nullptr);
}

void deal_flow::CmNewDeal() {
  if (refuse_unreadable_lesson()) return;
  port_.check_remark_position();
  clear_deal_windows(true);
  // The next step is chosen here and run by CmCont; when there is none, the contents are offered
  // after the message.
  if (set_next_lesson_step()) {
    CmCont();
  } else {
    message_box(0, 0, TEXT_NO_FURTHER_STEP, nullptr, nullptr);
    CmContents();
  }
}

void deal_flow::CmPreviousStep() {
  // With true the call is used as a test, so without a previous step the windows stay as they are.
  // The move itself comes after they are cleared.
  if (!go_to_previous_deal_step(true)) return;
  port_.check_remark_position();
  clear_deal_windows(true);
  if (go_to_previous_deal_step(false)) CmCont();
}

void deal_flow::CmRestartStep() {
  port_.check_remark_position();
  clear_deal_windows(false);
  // The argument is true from state 5 on, once the deal is past its auction.
  restart_current_step(get_gstat() > 4);
  CmCont();
}

void deal_flow::CmRepeatStep() {
  if (get_gstat() == 1) return;
  port_.check_remark_position();
  clear_deal_windows(true);
  stop_showplay();
  reset_open_all_hands();
  restart_current_step(get_gstat() > 4);
  CmCont();
}

bool deal_flow::CeRepeatStep() const { return get_deal_title()[0] != 0; }

// The replay needs a contract: a passed-out deal has no play to repeat.
void deal_flow::CmRepeatPlay() {
  if (get_gstat() < 6 || !is_seat(get_declarer())) return;
  set_step_by_step_play(false);
  switch_goal_check(false);
  replay_deal(true);
}

bool deal_flow::CeRepeatPlay() const {
  const int kind = get_step_kind();
  // Step kinds 2 and 3 are refused here; CmRepeatPlay itself tests just the state and the
  // contract.
  if (kind == 2 || kind == 3) return false;
  return get_gstat() > 5 && is_seat(get_declarer());
}

void deal_flow::replay_deal(bool keep) {
  char text[512];
  // Kept before start_new_deal, as the auction is entered again from this text. end_bidding then
  // runs at the user's own delay, with 'Y' because CmRepeatPlay requires a declarer.
  auction_to_text(text, sizeof text, get_last_call_index());
  without_delay([&] {
    clear_deal_windows(true);
    stop_showplay();
    reset_open_all_hands();
    start_new_deal();
    show_new_deal();
    set_gstat(3);
    enter_calls_text(text);
  });
  (void)keep;  // the same cards are dealt again either way
  end_bidding('Y');
  port_.check_remark_position();
}

void deal_flow::CmContents() {
  if (refuse_unreadable_lesson()) return;
  if (port_.run_index_dialog()) {
    clear_deal_windows(true);
    port_.post_command(CM_CONTINUELESSON);
  } else if (get_gstat() == 1) {
    // Leaving the dialog without a choice continues the lesson in state 1 alone; otherwise the
    // current deal stays.
    port_.post_command(CM_CONTINUELESSON);
  }
}

void deal_flow::CmStatistics() { port_.run_statistics_dialog(); }

void deal_flow::CmHint() {
  if (get_gstat() == 3) show_train_bid_hint();
  else if (get_gstat() >= 5) {
    if (have_play_quiz("HI")) show_train_play_quiz_hint();
    else show_train_play_general_hint();
  }
}

void deal_flow::CmSolution() {
  if (get_gstat() == 3) {
    if (port_.has_bidding_box()) port_.set_box_typed_call(get_train_ok_bid());
  } else if (get_gstat() >= 5) {
    // The play is advanced first, so that the current player is the seat the solution belongs to.
    // The card is marked in any case, and played as well in state 8 or with a single hand in the
    // item.
    advance_play(true);
    const int seat = get_current_player();
    const int card = get_train_ok_card();
    port_.mark_solution_card(seat, card);
    if (get_gstat() == 8 || get_cards_item_hand_count() == 1) port_.play_solution_card(seat, card);
  }
}

void deal_flow::CmStateHelp() {
  const std::string key = state_help_key(get_gstat(), get_step_kind(), get_gmode(), port_.review_mode(),
                                         have_active_pquiz(), port_.control_line_status());
  if (!key.empty()) port_.show_help_topic(key.c_str());
}

bool deal_flow::CeEvaluate() const { return get_gstat() >= 5 && get_gstat() <= 7; }

void deal_flow::CmEvaluate() {
  // The two lists name seats the dialog does not offer in its first and second place; NO_SEAT
  // excludes nothing. n counts the entries of first and is used again after the dialog.
  int first[4] = {NO_SEAT, NO_SEAT, NO_SEAT, NO_SEAT}, second[4] = {NO_SEAT, NO_SEAT, NO_SEAT, NO_SEAT};
  int n = 0;
  const int gstat = get_gstat();
  if (gstat == 6) {
    if (get_trick_nr() != 0 || get_trick_pos() != 0) {
      first[0] = second[0] = get_dummy();
      n = 1;
    } else {
      for (int s = NORTH; s <= WEST; ++s) first[s] = s;
      n = 4;
    }
  }
  if (get_gmode() == 1)
    for (int s = NORTH; s <= WEST; ++s)
      if (n <= 3 && get_seat_kind(s) == SK_EXTERN && first[n] == NO_SEAT) first[n++] = s;
  // Leaves the declarer as the one seat on offer in second place.
  if (gstat == 5 && get_gmode() == 2)
    for (int s = NORTH; s <= WEST; ++s)
      if (s != get_declarer()) second[s] = s;
  int x = NO_SEAT, y = NO_SEAT;
  if (!port_.run_eval_dialog(&x, &y, gstat < 5, first, second) || gstat < 6) return;
  if (is_seat(x) && is_seat(y)) {
    port_.run_hand_eval_dialog(x, y);
    return;
  }
  // Without a chosen pair the current player and partner are taken, unless the partner is dummy or
  // the player is in the first list. At the very start of state 6 that list holds all seats, so
  // nothing is evaluated.
  x = get_current_player();
  if (!is_seat(x)) return;
  y = partner_of(x);
  if (y == get_dummy()) return;
  for (int i = 0; i < n; ++i)
    if (first[i] == x) return;
  port_.run_hand_eval_dialog(x, y);
}

void deal_flow::on_timer(int id) {
  if (id == FLOW_AUTOPLAY_TIMER) {
    // A tick still on its way after StopAutoPlay is ignored.
    if (!auto_play) return;
    monitor_print(CH_DEBUG, "# EvTimer AutoPlay\n");
    CmNextCard();
  } else if (id == FLOW_STEP_TIMER) {
    // Killed before the step runs, as the step may lead to NextBid setting the same timer again,
    // and a later kill would cancel that one.
    port_.kill_timer(FLOW_STEP_TIMER);
    if (get_gstat() >= 6) {
      train_timer_action();
    } else {
      monitor_print(CH_BID_PLAY, "# EvTimer: ");
      run_next_lesson_step();
    }
  }
}
