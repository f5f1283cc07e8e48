// Message boxes through MessageBoxExA over the main window, and the trace
// lines the screen switch sends (kept for the test harness).
#include "shell/shell_sink.h"

#include <windows.h>


#include "classlib/application.h"
#include "classlib/window.h"
#include "dialogs/dialog_services.h"
#include "graphics/palette.h"
#include "shell/bidtab_window.h"
#include "shell/control_line.h"
#include "shell/general_quiz_window.h"
#include "shell/mdi_client.h"
#include "shell/record_window.h"
#include "shell/remark_window.h"
#include "shell/play_access.h"
#include "shell/play_window.h"
#include "shell/shell_services.h"
#include "shell/sound_player.h"
#include "shell/status_bar.h"
#include "shell/table_window.h"
#include "shell/text_window.h"

shell_hooks g_shell_hooks;

namespace {

TTable* table_window() {
  TPlayWindow* pw = get_play_window();
  return pw ? pw->table_window() : nullptr;
}

class shell_window_sink : public window_sink {
 public:
  // The play window's parts, through the play-window services.
  void load_color_scheme(const char* name) override { LoadColorScheme(name); }
  bool has_play_window() override { return play_window != nullptr; }
  bool has_table() override { return get_table() != nullptr; }
  bool has_player_window(int seat) override { return get_player_window(seat) != nullptr; }
  void animate_played_card(int seat, int card) override { ::animate_played_card(seat, card); }
  void redraw_seat_tab(int seat) override { ::redraw_seat_tab(seat); }
  void table_set_played_card(int seat, int card, bool winning) override {
    if (TTable* t = table_window()) t->SetPlayedCard(seat, card, winning ? 1 : 0);
  }
  void table_reset_trick_cards() override {
    if (TTable* t = table_window()) t->ResetTrickCards();
  }
  void table_clear_trick() override {
    if (TTable* t = table_window()) t->ClearTrick();
  }
  void table_set_turn_marker(int seat, bool remove) override {
    if (TTable* t = table_window()) t->SetTurnMarker(seat, remove);
  }
  void table_show_auction(int last_index) override {
    if (TTable* t = table_window()) t->ShowAuction(last_index);
  }
  void table_show_alerted_call(int index) override {
    if (TTable* t = table_window()) t->ShowAlertedCall(index);
  }
  void table_refresh_after_trick() override {
    if (TTable* t = table_window()) t->RefreshAfterTrick();
  }
  void table_refresh() override {
    if (TTable* t = table_window()) t->Refresh();
  }
  void table_update_centre_text() override {
    if (TTable* t = table_window()) t->UpdateCentreText();
  }
  void player_set_suit_cards(int seat, int suit, const suit_entry* entries, bool redraw) override {
    play_window_set_suit_cards(seat, suit, entries, redraw);
  }
  void player_invalidate(int seat) override {
    if (TPlayWindow* pw = get_play_window())
      if (TPlayer* hand = pw->hand(seat)) hand->Refresh();
  }
  void note_card_position(int seat, int card) override { play_window_note_card_position(seat, card); }
  void apply_trump_first_order() override {
    if (TPlayWindow* pw = get_play_window()) pw->ApplyTrumpFirstOrder();
  }
  void redraw_seat_tabs() override {
    if (play_window) play_window->RedrawSeatTabs();
  }
  void redraw_info_boxes() override { ::redraw_info_boxes(); }
  void redraw_contract_box() override { ::redraw_contract_box(); }
  void redraw_contract_box_if_dirty() override { ::redraw_contract_box_if_dirty(); }
  void update_result_box(int what) override { ::update_result_box(what); }
  void update_result_text() override { ::update_result_text(); }
  void clear_result_and_centre() override { ::clear_result_and_centre(); }
  void clear_play_window_info() override { ::clear_play_window_info(); }
  void redraw_all_hands() override { ::redraw_all_hands(); }
  void init_player_positions() override { ::init_player_positions(); }
  void relayout_hands(int force) override { ::relayout_hands(force); }

  int show_message_box(int kind, int buttons, const char* caption, const char* text) override {
    if (g_shell_hooks.message_box) return g_shell_hooks.message_box(kind, buttons, caption, text);
    HWND owner = nullptr;
    if (TApplication* app = TApplication::Current())
      if (TWindow* main = app->GetMainWindow()) owner = main->GetHandle();
    // A modal dialog (the login) owns the boxes it causes.
    if (HWND active = GetActiveWindow()) owner = active;
    UINT icon = MB_ICONINFORMATION;
    if (kind == 2) icon = MB_ICONQUESTION;
    else if (kind == 3) icon = MB_ICONWARNING;
    else if (kind >= 4) icon = MB_ICONERROR;
    return MessageBoxExA(owner, text, caption, static_cast<UINT>(buttons) | icon, 0);
  }
  void monitor_append(const char* text, bool show_now) override {
    if (g_shell_hooks.trace && text) g_shell_hooks.trace(text);
    if (g_shell_hooks.monitor_window) ::monitor_append(text, show_now);
  }
  void monitor_flush() override { ::monitor_flush(); }
  void create_text_window(int kind, int print_button, int centred, const char* title, const char* text) override {
    ::create_text_window(kind, print_button != 0, centred != 0, title, text);
  }
  void show_auction_record(int last_index) override { ::show_auction_record(last_index); }
  void show_play_record(int trick) override { ::show_play_record(trick); }
  void clear_record_window() override { ::clear_record_window(); }
  void make_control_line(const char* tag, int force) override { make_play_control_line(tag, force); }
  void update_statusbar_texts() override { ::update_statusbar_texts(); }
  void clear_progress_display(bool star) override { ::clear_progress_display(star); }
  void show_progress(int percent, int done, int total) override { ::show_progress(percent, done, total); }
};

}  // namespace

window_sink& shell_sink() {
  static shell_window_sink sink;
  return sink;
}

namespace {

// The lessons' door to the explanation window.
class shell_lesson_sink_impl : public lesson_sink {
 public:
  void show_remark(const char* text, const char* label) override { update_remark_window(text, false, label); }
  void show_open_button(const char* text) override { ::show_open_button(text); }
  void set_remark_size_mode(int mode) override { ::set_remark_size_mode(mode != 0); }
  void check_remark_position() override { ::check_remark_position(); }
  void set_pos_remark_window(int seat) override { ::set_pos_remark_window(seat); }
  void set_remark_move_index(int position) override { ::set_remark_move_index(position); }
  void reset_remark_window() override {
    ::set_pos_remark_window(1);
    ::set_remark_move_index(-1);
    ::add_expl_text(nullptr, 0);
  }
  void control_remark(int button, bool enable) override { ::control_remark(button, enable, false); }
  void name_remark(int button, int text_id) override { ::name_remark(button, text_id); }
  void add_expl_text(const char* text) override { ::add_expl_text(text, 0); }
  void clear_expl_text() override { ::clear_expl_text(); }
  // The table centre.
  void set_gridless_auction(bool on) override {
    if (TTable* t = table_window()) t->SetGridlessAuction(on);
  }
  void set_bid_delay(int value) override {
    if (TTable* t = table_window()) t->SetBidDelay(value);
  }
  void show_auction(int last_index) override {
    if (TTable* t = table_window()) t->ShowAuction(last_index);
  }
  void set_auction_hidden(bool hidden) override {
    if (TTable* t = table_window()) t->SetAuctionHidden(hidden);
  }
  void flag_bid_notification() override {
    if (TTable* t = table_window()) t->FlagBidNotification();
  }
  void show_table_centre(bool shown) override {
    if (TTable* t = table_window()) t->ShowPlayCentre(shown);
  }
  void show_bid_comment(int call, const char* text) override {
    if (TTable* t = table_window()) t->ShowBidComment(call, text);
  }
  void show_card_comment(int card, const char* text) override {
    if (TTable* t = table_window()) t->ShowCardComment(card, text);
  }
  void clear_centre_text() override {
    if (TTable* t = table_window()) t->ClearCentreText();
  }
  void open_general_quiz(const gquiz_item* quiz, const char* sound_path) override {
    ::open_general_quiz(quiz, sound_path);
  }
  void show_general_quiz_text(const gquiz_item* quiz, const gquiz_choice* choice) override {
    ::show_general_quiz_text(quiz, choice);
  }
  void close_general_quiz() override { ::close_general_quiz(); }
  void open_overview(const overview_item* item) override { open_bidtab_window(item); }
  void close_overview_window() override { close_bidtab_window(); }
  // Sounds go to the MCI player.
  bool play_sound(const char* path, bool wait, bool report) override { return mci_play_sound(path, wait, report); }
  bool close_sound(const char* label) override { return mci_close_sound(label); }
  // The lesson dialogs, over the play window.
  void set_dialog_sound_playing(bool on) override { ::set_dialog_sound_playing(on); }
  void show_response_dialog(const char* caption, const char* text, const char* sound_path) override {
    run_resposne_dialog(get_play_window(), caption, text, sound_path);
  }
  bool run_more_tricks_dialog(bool achieved, bool query, const char* category, const char* text,
                              const char* sound_path) override {
    return ::run_more_tricks_dialog(achieved, query, category, text, sound_path);
  }
  void run_extra_praise_dialog(int successes) override { ::run_extra_praise_dialog(get_play_window(), successes); }
  // The deal flow of the main client: its commands and the lesson timer.
  void send_command(int command, bool post) override {
    if (!mdi_client || !mdi_client->GetHandle()) return;
    if (post) PostMessageA(mdi_client->GetHandle(), WM_COMMAND, static_cast<WPARAM>(command), 0);
    else SendMessageA(mdi_client->GetHandle(), WM_COMMAND, static_cast<WPARAM>(command), 0);
  }
  void set_lesson_timer(int milliseconds) override {
    if (mdi_client && mdi_client->GetHandle()) mdi_client->SetTimer(STEP_TIMER, static_cast<UINT>(milliseconds));
  }
  void kill_lesson_timer() override {
    if (mdi_client && mdi_client->GetHandle()) mdi_client->KillTimer(STEP_TIMER);
  }
  void clear_deal_windows() override { ::clear_deal_windows(false); }
  void close_bidding_box() override {
    if (mdi_client) mdi_client->CmCloseBiddingBox();
  }
  void set_wait_cursor(bool on) override { SetCursor(LoadCursor(nullptr, on ? IDC_WAIT : IDC_ARROW)); }
  void invalidate_play_window() override { ::invalidate_play_window(false); }
  void set_dealer_box_levels(int bid, int play) override { ::set_dealer_box_levels(bid, play); }
};

}  // namespace

lesson_sink& shell_lesson_sink() {
  static shell_lesson_sink_impl sink;
  return sink;
}
