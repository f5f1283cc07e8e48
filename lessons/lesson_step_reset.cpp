// The reset of a lesson step: the table, the seats and every value that the
// step's items and quizzes leave behind.
#include "core/bridge.h"
#include "core/dealflow.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/playcond.h"
#include "core/scoring.h"
#include "core/types.h"
#include "core/window_sink.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_set_run.h"
#include "lessons/lesson_sink.h"
#include "lessons/lesson_step_run.h"
#include "playengine/prog_play.h"

void t_reset_step(int show_title) {
  monitor_print(CH_BID_PLAY, "--> t_reset_step id%d\n", show_title);
  // The step is left: a quiz that ended its quiz part and is still open
  // counts as not answered, before its counters are cleared.
  count_unanswered_quiz();
  lesson_sink* ui = get_lesson_sink();
  if (get_open_all_hands()) {
    toggle_open_all_hands();
    if (ui) ui->check_open_hands_menu(false);
  }
  reset_open_all_hands();
  set_gmode(0);
  for (int seat = NORTH; seat <= WEST; ++seat) {
    set_seat_kind(seat, seat == SOUTH ? SK_HUMAN : SK_COMPUTER, 'P');
    set_seat_view(seat, HV_AUTO);
    set_seat_shown_after_auction(seat, false);
  }
  set_keep_hidden_after_play(false);
  compute_auto_views();
  if (ui) {
    ui->reset_remark_window();
    ui->clear_deal_windows();
  }
  set_scoring_method(get_configured_scoring_method(), 'P');
  set_dealer(NO_SEAT);
  reset_deal(true, false, false);

  if (ui && get_quiz_state().active_gquiz) ui->close_general_quiz();
  if (ui) ui->close_overview_window();
  get_quiz_state() = quiz_state{};
  get_runner_flags() = runner_flags{};
  reset_set_values();
  reset_step_values();
  add_prepared_play(nullptr);
  add_prog_play(nullptr);
  act_play& at = get_act_play();
  at.last_sound = nullptr;
  at.pending_bid = nullptr;
  at.counted = 0;
  at.visited_count = 0;
  clear_act_stack();
  stop_showplay();
  reset_showplay();
  ZCloseSound("reset");
  window_sink* windows = get_window_sink();
  if (ui && windows && windows->has_table()) {
    ui->show_auction(-1);
    ui->set_gridless_auction(false);
    ui->set_bid_delay(100);
    ui->name_remark(BTN_CONTINUE, TEXT_CONTINUE);
  }
  char id[STEP_ID_MAX];
  monitor_print(CH_BID_PLAY, " step %s\n", format_step_id(at.step, id, sizeof id));
  if (show_title && windows && windows->has_play_window()) show_step_title();
  update_status_bar();
  monitor_print(CH_BID_PLAY, "<-- t_reset_step\n");
}
