// The engine's and the lessons' requests carried to the windows: the play
// window's parts, the control line, the main frame's menu, message boxes
// over the main window and the trace lines the screen switch sends (kept
// for the test harness). The table at the end names every entry of both
// sinks and why an entry left empty has no window to act on.
#include "shell/shell_sink.h"

#include <windows.h>

#include <type_traits>

#include "classlib/application.h"
#include "classlib/window.h"
#include "dialogs/dialog_services.h"
#include "graphics/palette.h"
#include "lessons/lesson_navigation.h"
#include "shell/bidtab_window.h"
#include "shell/control_line.h"
#include "shell/general_quiz_window.h"
#include "shell/hand_window.h"
#include "shell/mdi_client.h"
#include "shell/record_window.h"
#include "shell/remark_window.h"
#include "shell/play_access.h"
#include "shell/play_window.h"
#include "shell/play_window_boxes.h"
#include "shell/shell_services.h"
#include "shell/sound_player.h"
#include "shell/status_bar.h"
#include "shell/table_window.h"
#include "shell/text_window.h"

// Two sink classes turn requests from the engine and the lessons into calls on whichever windows
// exist at that moment. Entries either forward to a free function or look up their window through
// the small helpers first, and drop the request when it is missing. Each class has one static
// instance, handed out by shell_sink and shell_lesson_sink. The hooks defined here can answer
// message boxes and watch trace lines in place of the real windows. A table at the end is checked
// while compiling against what the classes really override.
shell_hooks g_shell_hooks;

namespace {

// Looked up anew on every call, so no entry keeps a pointer to a table that has since been closed.
// Null covers both a missing play window and a play window without a table, which is why callers
// test only this one result.
TTable* table_window() {
  TPlayWindow* pw = get_play_window();
  return pw ? pw->table_window() : nullptr;
}

// Null while there is no play window. Callers test the result, so a request for a box is then
// dropped, not stored for a later window.
play_boxes_api* info_boxes() { return play_window ? play_window->boxes() : nullptr; }

// Follows application, main window and handle, and gives null at the first missing link. A main
// window whose handle is still null therefore counts as absent, both for has_main_window and for
// main_menu.
HWND main_frame() {
  TApplication* app = TApplication::Current();
  TWindow* main = app ? app->GetMainWindow() : nullptr;
  return main ? main->GetHandle() : nullptr;
}

// The bar being built before it goes on the frame, else the frame's own.
HMENU g_menu_being_built = nullptr;

// The bar under construction has to win: GetMenu on the frame would return the menu attached there
// now, and label changes meant for the new bar would land in the old one. With neither a bar nor a
// frame the result is null, and the menu entries do nothing.
HMENU main_menu() {
  if (g_menu_being_built) return g_menu_being_built;
  HWND frame = main_frame();
  return frame ? GetMenu(frame) : nullptr;
}

// Who hid a button of the play window's control line: the quiz checks hide
// hint and solution with tag 1, the lesson hides the whole line with tag 8
// while it waits (the explanation window's own tag 9 is not the lesson's to
// undo).
constexpr int HIDDEN_BY_QUIZ = 1;
constexpr int HIDDEN_BY_LESSON = 8;

// Found by command id, not by position, so the check mark reaches the entry wherever it stands in
// the menu, submenus included.
constexpr UINT OPEN_ALL_HANDS_ITEM = 1515;

// Many entries share their name with the free function they forward to. The leading :: is needed
// there: without it the name would resolve to the member itself, and the entry would call itself
// without end.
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
    // Both the play window and the hand for this seat must exist; if either is missing there is
    // nothing to repaint and the request ends here.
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
  void redraw_changed_boxes() override {
    if (TPlayWindow* pw = get_play_window())
      if (play_box_set* b = pw->box_set()) b->redraw_changed();
  }
  // The game and dealer boxes only: the bridge renews the seat tabs, the
  // score and the centre text by their own entries right after.
  void redraw_info_boxes() override {
    if (play_boxes_api* b = info_boxes()) {
      b->UpdateContents(BOX_GAME);
      b->UpdateContents(BOX_DEALER);
    }
  }
  void update_score() override {
    if (play_boxes_api* b = info_boxes()) b->UpdateScore();
  }
  void redraw_contract_box() override { ::redraw_contract_box(); }
  void redraw_contract_box_if_dirty() override { ::redraw_contract_box_if_dirty(); }
  void update_result_box(int what) override { ::update_result_box(what); }
  void update_result_text() override { ::update_result_text(); }
  void clear_result_and_centre() override { ::clear_result_and_centre(); }
  void clear_play_window_info() override { ::clear_play_window_info(); }
  void redraw_all_hands() override { ::redraw_all_hands(); }
  void init_player_positions() override { ::init_player_positions(); }
  void relayout_hands(int force) override { ::relayout_hands(force); }
  // The pause after each trick of an automatic play hangs on this answer.
  bool is_autoplay_running() override { return mdi_client && mdi_client->auto_play; }

  int show_message_box(int kind, int buttons, const char* caption, const char* text) override {
    // The hook's return value goes back as if it were the pressed button, so with a hook set no
    // real box opens and nothing waits for a user. The hook must therefore return a button code
    // the caller understands.
    if (g_shell_hooks.message_box) return g_shell_hooks.message_box(kind, buttons, caption, text);
    // The owner starts as null, becomes the main window if there is one, and is then replaced by
    // the calling thread's active window. MessageBoxExA disables its owner while the box is open,
    // so naming the active dialog keeps that dialog from taking input behind the box.
    HWND owner = nullptr;
    if (TApplication* app = TApplication::Current())
      if (TWindow* main = app->GetMainWindow()) owner = main->GetHandle();
    // A modal dialog (the login) owns the boxes it causes.
    if (HWND active = GetActiveWindow()) owner = active;
    // Kinds 2 and 3 have icons of their own and 4 and above share the error icon, so kind 5 shows
    // MB_ICONERROR. What is left, such as 0 and 1, keeps the information icon set here.
    UINT icon = MB_ICONINFORMATION;
    if (kind == 2) icon = MB_ICONQUESTION;
    else if (kind == 3) icon = MB_ICONWARNING;
    else if (kind >= 4) icon = MB_ICONERROR;
    // The button set and the icon occupy different bits of one value, so buttons must carry no
    // icon bits of its own. MB_YESNO (4) with the question icon (0x20) gives 0x24. Language 0
    // labels the buttons in the system's default language.
    return MessageBoxExA(owner, text, caption, static_cast<UINT>(buttons) | icon, 0);
  }
  void monitor_append(const char* text, bool show_now) override {
    // The two outputs are independent: the trace hook gets the line even when monitor_window is
    // off, and the monitor gets it even when no hook is set. Null text is kept from the hook.
    if (g_shell_hooks.trace && text) g_shell_hooks.trace(text);
    if (g_shell_hooks.monitor_window) ::monitor_append(text, show_now);
  }
  void monitor_flush() override { ::monitor_flush(); }
  // The one text window that holds text not yet shown is the monitor.
  void show_pending_text() override { ::monitor_flush(); }
  // print_button and centred arrive as numbers, and any nonzero value counts as yes; the
  // comparisons in the call make them the bools the free function is given.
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

// Created on the first call and kept until the program ends, so the reference may be stored. The
// class adds no data of its own; what callers share is the windows behind it.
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
  // Combines three requests that also exist as single entries: position 1, move index -1 and a
  // null text. The position and index are set before the text call, so add_expl_text already runs
  // with the reset values.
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
    // The same table call as table_show_auction in the window sink. Engine and lessons drive one
    // auction display, so a request from either side follows on whatever the other showed last.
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
    // The main client may exist before its window does or outlive it, so both are tested. A
    // command that comes too early is dropped and is not repeated later.
    if (!mdi_client || !mdi_client->GetHandle()) return;
    // Posting queues the command and returns at once, so the current lesson step finishes before
    // the command runs. Sending runs the handler before this call returns, so the caller must
    // expect the deal or the lesson to have changed when it continues. The id travels in wParam
    // with lParam 0, the form in which Windows reports a menu choice.
    if (post) PostMessageA(mdi_client->GetHandle(), WM_COMMAND, static_cast<WPARAM>(command), 0);
    else SendMessageA(mdi_client->GetHandle(), WM_COMMAND, static_cast<WPARAM>(command), 0);
  }
  void set_lesson_timer(int milliseconds) override {
    // Start and stop must name the same timer, STEP_TIMER, or kill_lesson_timer would miss the one
    // running. A request made before the main client has its window is dropped, and no timer
    // starts once the window appears.
    if (mdi_client && mdi_client->GetHandle()) mdi_client->SetTimer(STEP_TIMER, static_cast<UINT>(milliseconds));
  }
  void kill_lesson_timer() override {
    if (mdi_client && mdi_client->GetHandle()) mdi_client->KillTimer(STEP_TIMER);
  }
  void clear_deal_windows() override { ::clear_deal_windows(false); }
  void close_bidding_box() override {
    if (mdi_client) mdi_client->CmCloseBiddingBox();
  }
  // The shape holds until the next WM_SETCURSOR, which normally comes with a mouse movement over a
  // window, so it lasts through work that does not return to the message loop. System cursors
  // loaded with a null instance are shared and need no release.
  void set_wait_cursor(bool on) override { SetCursor(LoadCursor(nullptr, on ? IDC_WAIT : IDC_ARROW)); }
  void invalidate_play_window() override { ::invalidate_play_window(false); }
  void set_dealer_box_levels(int bid, int play) override { ::set_dealer_box_levels(bid, play); }
  void set_dealer_box_text(const char* text) override { ::set_dealer_box_text(text); }
  // -1 for both: the box shows no tricks at all.
  void show_result_tricks(int declarer_side, int defenders) override {
    play_boxes_api* b = info_boxes();
    if (!b) return;
    // One negative value is enough to clear: (-1, 3) clears the box, while (0, 0) is a real result
    // and goes to ShowTrickCount as two zero counts.
    if (declarer_side < 0 || defenders < 0) b->ResultClear();
    else b->ShowTrickCount(declarer_side, defenders, 0);
  }
  // South's hand window answers clicks while a card quiz reviews a finished deal.
  void enable_review_clicks(bool on) override {
    TPlayWindow* pw = get_play_window();
    TPlayer* south = pw ? pw->hand(SOUTH) : nullptr;
    // Covers both a missing play window and a missing south hand. The wish is not remembered, so a
    // hand created later has to be told again.
    if (!south) return;
    if (on) south->EnableReviewClicks();
    else south->DisableReviewClicks();
  }

  // The play window's control line.
  void enable_command(int command, bool on) override {
    TPCLine* line = get_play_control_line();
    if (!line) return;
    if (!on) {
      // Switching off uses the quiz's tag alone. The lesson's tag belongs to disable_control_line,
      // so the two reasons for hiding a button stay apart.
      line->DeActivate(command, HIDDEN_BY_QUIZ);
      return;
    }
    // Both tags are lifted because the button may be hidden by a quiz check, by the waiting lesson
    // or by both; lifting tag 1 alone would leave it hidden under tag 8. Tag 9 is left alone.
    line->ReActivate(command, HIDDEN_BY_QUIZ);
    line->ReActivate(command, HIDDEN_BY_LESSON);
  }
  void disable_control_line() override {
    // Command 0 addresses the whole line instead of one button. enable_control_line must lift the
    // same tag 8, or the line would stay hidden after the lesson's wait.
    if (TPCLine* line = get_play_control_line()) line->DeActivate(0, HIDDEN_BY_LESSON);
  }
  void enable_control_line() override {
    // This lifts tag 8 only. A button that a quiz check hid under tag 1 still needs its own
    // enable_command with on set to true.
    if (TPCLine* line = get_play_control_line()) line->ReActivate(0, HIDDEN_BY_LESSON);
  }
  // The unqualified name is the member below, not a free function, so both entries act alike and a
  // change to set_keep_next_button applies to this one too.
  void set_keep_next(bool on) override { set_keep_next_button(on); }
  void set_keep_next_button(bool on) override {
    if (TPCLine* line = get_play_control_line()) line->SetKeepNextButton(on);
  }

  // The main frame's menu.
  bool has_main_window() override { return main_frame() != nullptr; }
  void set_menu_text(int command, const char* text) override {
    HMENU menu = main_menu();
    if (!menu || !text) return;
    // Only the label changes: the entry keeps its state and its command.
    MENUITEMINFOA info{};
    // Windows uses cbSize to recognise the structure and refuses the call when it is not filled
    // in.
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    // The field is not const because the same structure also serves for reading labels.
    // SetMenuItemInfoA only reads the text and the menu keeps its own copy, so the caller may
    // release its string afterwards.
    info.dwTypeData = const_cast<char*>(text);
    // FALSE selects the entry by command id instead of position. An id that is not in this bar
    // makes the call fail; the result is not looked at, so the request then has no effect.
    SetMenuItemInfoA(menu, static_cast<UINT>(command), FALSE, &info);
  }
  void check_open_hands_menu(bool checked) override {
    if (HMENU menu = main_menu())
      CheckMenuItem(menu, OPEN_ALL_HANDS_ITEM, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
  }
};

}  // namespace

lesson_sink& shell_lesson_sink() {
  static shell_lesson_sink_impl sink;
  return sink;
}

// While update_lesson_menu runs, main_menu answers with bar, so label and check-mark requests made
// through the lesson sink reach a menu the frame does not have yet. The pointer is cleared
// afterwards so that later requests go to the frame's own menu and not to a kept handle. HMENU__*
// is the same type as HMENU.
void update_lesson_menu_of(HMENU__* bar) {
  g_menu_being_built = bar;
  update_lesson_menu();
  g_menu_being_built = nullptr;
}

// ---- every entry of both sinks -----------------------------------------------
namespace {

// The class that declares a member function: the sink itself while the
// shell leaves the entry at its empty default.
template <class>
struct declared_in;
// The address of a member has the type of the class that declares it, not of the class it was
// named through. For an overridden entry C is the sink class here; for an inherited one it is the
// base. Only plain member functions match: a const or noexcept one falls to the undefined primary
// template and stops the build.
template <class R, class C, class... A>
struct declared_in<R (C::*)(A...)> {
  using type = C;
};

// The name is needed both as text and as a member, which a function argument could not give. A
// misspelt name does not compile, and an overloaded one would have no single address. has_table
// yields overridden true, get_recorded_deal false.
#define WINDOW_ENTRY(name, reason) \
  sink_entry{"window_sink", #name, std::is_same_v<declared_in<decltype(&shell_window_sink::name)>::type, shell_window_sink>, reason}
#define LESSON_ENTRY(name, reason)                                                                             \
  sink_entry{"lesson_sink", #name,                                                                           \
             std::is_same_v<declared_in<decltype(&shell_lesson_sink_impl::name)>::type, shell_lesson_sink_impl>, \
             reason}

// Every entry, in the order of its header, with the reason for each one the
// window side leaves empty (null: overridden above).
constexpr sink_entry k_sink_entries[] = {
    WINDOW_ENTRY(has_play_window, nullptr),
    WINDOW_ENTRY(has_table, nullptr),
    WINDOW_ENTRY(has_player_window, nullptr),
    WINDOW_ENTRY(table_set_played_card, nullptr),
    WINDOW_ENTRY(table_reset_trick_cards, nullptr),
    WINDOW_ENTRY(table_clear_trick, nullptr),
    WINDOW_ENTRY(table_set_turn_marker, nullptr),
    WINDOW_ENTRY(table_show_auction, nullptr),
    WINDOW_ENTRY(table_show_alerted_call, nullptr),
    WINDOW_ENTRY(table_refresh_after_trick, nullptr),
    WINDOW_ENTRY(table_refresh, nullptr),
    WINDOW_ENTRY(table_update_centre_text, nullptr),
    WINDOW_ENTRY(animate_played_card, nullptr),
    WINDOW_ENTRY(note_card_position, nullptr),
    WINDOW_ENTRY(player_set_suit_cards, nullptr),
    WINDOW_ENTRY(player_invalidate, nullptr),
    WINDOW_ENTRY(redraw_seat_tab, nullptr),
    WINDOW_ENTRY(redraw_seat_tabs, nullptr),
    WINDOW_ENTRY(redraw_info_boxes, nullptr),
    WINDOW_ENTRY(redraw_changed_boxes, nullptr),
    WINDOW_ENTRY(apply_trump_first_order, nullptr),
    WINDOW_ENTRY(redraw_contract_box, nullptr),
    WINDOW_ENTRY(redraw_contract_box_if_dirty, nullptr),
    WINDOW_ENTRY(update_result_box, nullptr),
    WINDOW_ENTRY(update_result_text, nullptr),
    WINDOW_ENTRY(update_score, nullptr),
    WINDOW_ENTRY(clear_result_and_centre, nullptr),
    WINDOW_ENTRY(clear_play_window_info, nullptr),
    WINDOW_ENTRY(redraw_all_hands, nullptr),
    WINDOW_ENTRY(init_player_positions, nullptr),
    WINDOW_ENTRY(relayout_hands, nullptr),
    WINDOW_ENTRY(get_recorded_deal, "the play window shows the deal in play; its table never holds a recorded deal to review"),
    WINDOW_ENTRY(is_autoplay_running, nullptr),
    WINDOW_ENTRY(show_pending_text, nullptr),
    WINDOW_ENTRY(show_auction_record, nullptr),
    WINDOW_ENTRY(show_play_record, nullptr),
    WINDOW_ENTRY(clear_record_window, nullptr),
    WINDOW_ENTRY(monitor_append, nullptr),
    WINDOW_ENTRY(monitor_flush, nullptr),
    WINDOW_ENTRY(create_text_window, nullptr),
    WINDOW_ENTRY(make_control_line, nullptr),
    WINDOW_ENTRY(update_statusbar_texts, nullptr),
    WINDOW_ENTRY(clear_progress_display, nullptr),
    WINDOW_ENTRY(show_progress, nullptr),
    WINDOW_ENTRY(load_color_scheme, nullptr),
    WINDOW_ENTRY(show_message_box, nullptr),
    LESSON_ENTRY(play_sound, nullptr),
    LESSON_ENTRY(close_sound, nullptr),
    LESSON_ENTRY(has_main_window, nullptr),
    LESSON_ENTRY(set_menu_text, nullptr),
    LESSON_ENTRY(send_command, nullptr),
    LESSON_ENTRY(show_remark, nullptr),
    LESSON_ENTRY(show_open_button, nullptr),
    LESSON_ENTRY(set_remark_size_mode, nullptr),
    LESSON_ENTRY(check_remark_position, nullptr),
    LESSON_ENTRY(set_pos_remark_window, nullptr),
    LESSON_ENTRY(set_remark_move_index, nullptr),
    LESSON_ENTRY(set_gridless_auction, nullptr),
    LESSON_ENTRY(set_bid_delay, nullptr),
    LESSON_ENTRY(show_auction, nullptr),
    LESSON_ENTRY(set_auction_hidden, nullptr),
    LESSON_ENTRY(flag_bid_notification, nullptr),
    LESSON_ENTRY(show_table_centre, nullptr),
    LESSON_ENTRY(show_result_tricks, nullptr),
    LESSON_ENTRY(enable_command, nullptr),
    LESSON_ENTRY(show_bid_comment, nullptr),
    LESSON_ENTRY(show_card_comment, nullptr),
    LESSON_ENTRY(enable_review_clicks, nullptr),
    LESSON_ENTRY(disable_control_line, nullptr),
    LESSON_ENTRY(clear_centre_text, nullptr),
    LESSON_ENTRY(close_bidding_box, nullptr),
    LESSON_ENTRY(open_general_quiz, nullptr),
    LESSON_ENTRY(show_general_quiz_text, nullptr),
    LESSON_ENTRY(close_general_quiz, nullptr),
    LESSON_ENTRY(open_overview, nullptr),
    LESSON_ENTRY(set_dialog_sound_playing, nullptr),
    LESSON_ENTRY(show_response_dialog, nullptr),
    LESSON_ENTRY(run_more_tricks_dialog, nullptr),
    LESSON_ENTRY(run_extra_praise_dialog, nullptr),
    LESSON_ENTRY(set_wait_cursor, nullptr),
    LESSON_ENTRY(set_keep_next_button, nullptr),
    LESSON_ENTRY(set_keep_next, nullptr),
    LESSON_ENTRY(invalidate_play_window, nullptr),
    LESSON_ENTRY(set_dealer_box_levels, nullptr),
    LESSON_ENTRY(set_dealer_box_text, nullptr),
    LESSON_ENTRY(clear_deal_windows, nullptr),
    LESSON_ENTRY(check_open_hands_menu, nullptr),
    LESSON_ENTRY(reset_remark_window, nullptr),
    LESSON_ENTRY(control_remark, nullptr),
    LESSON_ENTRY(name_remark, nullptr),
    LESSON_ENTRY(add_expl_text, nullptr),
    LESSON_ENTRY(clear_expl_text, nullptr),
    LESSON_ENTRY(set_lesson_timer, nullptr),
    LESSON_ENTRY(kill_lesson_timer, nullptr),
    LESSON_ENTRY(close_overview_window, nullptr),
    LESSON_ENTRY(enable_control_line, nullptr),
};

#undef WINDOW_ENTRY
#undef LESSON_ENTRY

// An entry is either overridden or has its reason, never both.
consteval bool every_entry_answered() {
  // The two flags must differ, so equality is the failing case: overridden with a reason, or empty
  // without one. has_table (true, no reason) and get_recorded_deal (false, with a reason) both
  // pass. The loop sees only what the table lists, so a new sink entry has to be added there by
  // hand.
  for (const sink_entry& e : k_sink_entries)
    if (e.overridden == (e.reason != nullptr)) return false;
  return true;
}
// Evaluated while compiling, so a broken rule stops the build instead of turning up as a request
// that quietly does nothing.
static_assert(every_entry_answered(), "a sink entry is left empty without its reason, or has a reason and an override");

}  // namespace

// The span refers to the constant table itself, which lives as long as the program, so it may be
// kept without copying.
std::span<const sink_entry> shell_sink_entries() { return k_sink_entries; }
