// The main client: set-up, response table, menu bar, timers and the small
// handlers of its own.
#include "shell/mdi_client.h"

#include <mmsystem.h>

#include <cstdio>

#include "core/bridge.h"
#include "core/commands.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "core/timing.h"
#include "dialogs/dialog_services.h"
#include "graphics/bidding_box.h"
#include "graphics/palette.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_shell.h"
#include "shell/login.h"
#include "shell/main_menu_items.h"
#include "shell/mdi_child.h"
#include "shell/play_window.h"
#include "shell/prog_hint_window.h"
#include "shell/bidtab_window.h"
#include "shell/trick_review.h"
#include "shell/control_line.h"
#include "shell/deal_flow.h"
#include "shell/hand_window.h"
#include "shell/play_access.h"
#include "shell/remark_window.h"
#include "shell/shell_services.h"
#include "shell/shell_settings.h"
#include "shell/shell_sink.h"
#include "shell/table_window.h"
#include "core/help.h"

// Ties the main window to the deal flow in both directions. Commands and timer ticks enter through
// the response table, and the handlers pass most of them to the flow object. The flow answers
// through client_flow_port, which turns its requests into posted or sent commands, timers, dialogs
// and calls on the play window's table, so a command it posts comes back through the same table.
// SetupWindow must get past configuration and login before it builds the play window, its frame,
// the caption and the menu; startup_aborted_ records that it stopped early.
TMyMDIClient* mdi_client = nullptr;

namespace {

// Appends the items in order and calls itself for a popup, so menus may nest to any depth. A popup
// is filled first and then attached; from then on it belongs to its parent menu and is destroyed
// with it.
void append_items(HMENU menu, const std::vector<menu_item>& items) {
  for (const menu_item& m : items) {
    switch (m.kind) {
      case menu_item::SEPARATOR:
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        break;
      case menu_item::POPUP: {
        HMENU popup = CreatePopupMenu();
        append_items(popup, m.items);
        AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), m.text.c_str());
        break;
      }
      case menu_item::COMMAND:
        AppendMenuA(menu, MF_STRING | (m.checked ? MF_CHECKED : 0), m.command, m.text.c_str());
        break;
    }
  }
}


// The windows of the deal flow: the main client's commands and timers, the
// bidding box, the dialogs, the play window's table and the explanation
// window.
class client_flow_port : public deal_flow_port {
 public:
  // Only the reference is stored here, because the client is still being constructed when it makes
  // its port. The client owns the port, so the reference stays valid for the port's life.
  explicit client_flow_port(TMyMDIClient& client) : client_(client) {}

  // Posting returns at once and the handler runs later from the message loop; send_command below
  // returns only after the handler has run. Swapping the two changes the order in which the flow's
  // steps happen.
  void post_command(int command) override {
    PostMessageA(client_.GetHandle(), WM_COMMAND, static_cast<WPARAM>(command), 0);
  }
  void send_command(int command) override {
    SendMessageA(client_.GetHandle(), WM_COMMAND, static_cast<WPARAM>(command), 0);
  }
  void set_timer(int id, int ms) override { client_.SetTimer(static_cast<UINT>(id), static_cast<UINT>(ms)); }
  void kill_timer(int id) override { client_.KillTimer(static_cast<UINT>(id)); }
  void set_wait_cursor(bool wait) override { SetCursor(LoadCursor(nullptr, wait ? IDC_WAIT : IDC_ARROW)); }
  bool has_play_window() override { return get_play_window() != nullptr; }

  bool has_bidding_box() override { return bidding_box != nullptr; }
  void create_bidding_box() override {
    // The global is set before the window is created, so code that runs during creation already
    // finds the box. If creation fails the object is deleted and the global goes back to null,
    // which makes has_bidding_box answer false.
    bidding_box = new TBiddingDlg(&client_);
    if (!bidding_box->CreateModeless()) {
      delete bidding_box;
      bidding_box = nullptr;
      monitor_print(CH_SYSERR, "Syserr: the bidding box could not be made\n");
    }
  }
  // This call and the typed-call functions use the box without a null test, so a box must exist:
  // ask has_bidding_box first.
  void open_box_for_call() override { bidding_box->OpenForCall(); }
  int box_typed_call() override { return bidding_box->GetTypedCall(); }
  bool box_alert_checked() override {
    HWND check = GetDlgItem(bidding_box->GetHandle(), 141);
    // A missing check box counts as not checked.
    return check && SendMessageA(check, BM_GETCHECK, 0, 0) != 0;
  }
  void set_box_typed_call(int call) override { bidding_box->SetTypedCall(call); }
  void destroy_bidding_box() override {
    // The global is cleared before the window is destroyed, so code that runs during Destroy finds
    // no box. The local pointer keeps the object for the delete at the end.
    TBiddingDlg* box = bidding_box;
    bidding_box = nullptr;
    box->AllowClose(true);
    box->Destroy();
    delete box;
  }

  bool run_claim_dialog(int* tricks) override { return run_claim_concede_dialog(&client_, tricks); }
  void open_card_entry(int seat) override { open_card_enter_dialog(&client_, seat); }
  void close_card_entries() override { close_card_enter_dialogs(); }
  bool run_eval_dialog(int* x, int* y, bool before_play, const int first[4], const int second[4]) override {
    // The mark and the choice are local and dropped on return; the caller gets back only x, y and
    // the result.
    unsigned char mark = 0;
    int choice = 0;
    return ::run_eval_dialog(&client_, x, y, before_play, &mark, 255, &choice, first, second);
  }
  void run_hand_eval_dialog(int x, int y) override { ::run_hand_eval_dialog(&client_, x, y); }
  bool run_index_dialog() override { return ::run_index_dialog(&client_); }
  void run_statistics_dialog() override { ::run_statistics_dialog(&client_); }
  void show_help_topic(const char* key) override { show_help(key); }

  void refresh_hand_window(int seat) override {
    TPlayWindow* pw = get_play_window();
    TPlayer* hand = pw ? pw->hand(seat) : nullptr;
    // Without a play window, a hand for the seat or a window handle there is nothing to repaint.
    if (!hand || !hand->GetHandle()) return;
    InvalidateRect(hand->GetHandle(), nullptr, TRUE);
    // Paints now and does not wait for the message loop, so the hand is up to date when the flow
    // goes on.
    UpdateWindow(hand->GetHandle());
  }
  void make_control_line(const char* tag, int force) override { make_play_control_line(tag, force); }
  std::string control_line_status() override {
    TPCLine* line = get_play_control_line();
    return line ? line->GetStatusLabel() : std::string();
  }

  void set_turn_marker(int seat) override {
    // Seat 255 passes true as the second argument, a seat such as 2 passes false.
    if (TTable* t = table()) t->SetTurnMarker(seat, seat == 255);
  }
  int review_mode() override {
    TTable* t = table();
    // Without a table the mode reads as 0, and set_review_mode drops its value.
    return t ? t->review_mode : 0;
  }
  void set_review_mode(int mode) override {
    if (TTable* t = table()) t->review_mode = mode;
  }
  bool centre_hidden() override {
    TTable* t = table();
    return t && t->IsCentreHidden();
  }
  void hide_centre() override {
    if (TTable* t = table()) t->HideCentre();
  }
  void show_centre(bool state_text) override {
    if (TTable* t = table()) t->ShowCentre(state_text);
  }
  void show_auction(int count) override {
    if (TTable* t = table()) t->ShowAuction(count);
  }
  void show_bid_comment(int call, const char* text) override {
    if (TTable* t = table()) t->ShowBidComment(call, text);
  }
  void update_centre_text() override {
    if (TTable* t = table()) t->UpdateCentreText();
  }
  void clear_trick() override {
    if (TTable* t = table()) t->ClearTrick();
  }
  void review_next_trick() override { review_next(); }

  void invalidate_play_window() override { ::invalidate_play_window(false); }
  void set_dealer_box_levels(int bid, int play) override { ::set_dealer_box_levels(bid, play); }
  void update_result_box(int limit) override { ::update_result_box(limit); }
  void mark_solution_card(int seat, int card) override {
    // The old mark is removed before the new one is shown.
    clear_solution_card();
    show_solution_card(seat, card);
  }
  void play_solution_card(int seat, int card) override { click_card_for_seat(seat, card); }

  void open_remark_window() override { ::open_remark_window(false); }
  void update_remark(const char* text, const char* label) override { update_remark_window(text, false, label); }
  // The leading :: is needed here and in the similar calls: the plain name would find this class's
  // own member, and this one would then call itself without end.
  void check_remark_position() override { ::check_remark_position(); }
  void control_remark(int button, bool show) override { ::control_remark(button, show, false); }
  bool remark_has_text() override { return ::remark_has_text(); }
  void add_expl_text(const char* text, int flag) override { ::add_expl_text(text, flag); }
  void clear_expl_text() override { ::clear_expl_text(); }
  void close_bidtab_window() override { ::close_bidtab_window(); }

 private:
  TMyMDIClient& client_;
  // Looked up afresh on each call and not kept, since the play window does not exist when the port
  // is made. Null makes the table requests above do nothing.
  static TTable* table() {
    TPlayWindow* pw = get_play_window();
    return pw ? pw->table_window() : nullptr;
  }
};

}  // namespace

// The lesson menu is updated on the bar itself before any frame has it, so the bar is complete
// when SetupWindow hands it over.
HMENU build_main_menu() {
  HMENU bar = CreateMenu();
  append_items(bar, build_main_menu_items());
  update_lesson_menu_of(bar);
  return bar;
}

const TResponseTable& TMyMDIClient::Table() {
  using C = TMyMDIClient;
  // Built once, on the first call, and chained to the base class's table. Ids 505 and 507 share a
  // handler with an empty body. An id with an enabler as well, such as 285, has its menu state
  // decided by the flow.
  static const TResponseTable table{
      "TMyMDIClient",
      &TMDIClient::Table(),
      {
          ev_message<&C::EvTimer>(WM_TIMER),
          ev_message<&C::EvEraseBkgnd>(WM_ERASEBKGND),
          ev_message<&C::MciNotify>(MM_MCINOTIFY),
          ev_command<&C::CmContents>(1103),
          ev_command<&C::CmIntroContinue>(1107),
          ev_command<&C::CmIntroContents>(1109),
          ev_command<&C::CmStatistics>(1111),
          ev_command<&C::CmCont>(1105),
          ev_command<&C::CmNewDeal>(1401),
          ev_command<&C::CmPreviousStep>(1403),
          ev_command<&C::CmRepeatStep>(1301),
          ev_command<&C::CmRepeatPlay>(1307),
          ev_enabler<&C::CeRepeatStep>(1301),
          ev_enabler<&C::CeRepeatPlay>(1307),
          ev_enabler<&C::CeEvaluate>(285),
          ev_command<&C::StartBidding>(280),
          ev_command<&C::SkipBidding>(291),
          ev_command<&C::CmStepPlay>(282),
          ev_command<&C::CmRestartStep>(503),
          ev_command<&C::CmAccepted>(507),
          ev_command<&C::CmAccepted>(505),
          ev_command<&C::CmNextCard>(281),
          ev_command<&C::CmUndo>(283),
          ev_command<&C::CmClaim>(284),
          ev_command<&C::CmAutoPlay>(286),
          ev_command_range<&C::CmTrickReview>(CM_TRICKREVIEW, CM_TRICKREVIEW_LESSON),
          ev_command<&C::CmReviewNext>(509),
          ev_command<&C::CmReviewBack>(517),
          ev_command<&C::CmReviewFirst>(513),
          ev_command<&C::CMReviewEnd>(515),
          ev_command<&C::CmEvaluate>(285),
          ev_command<&C::CmHint>(501),
          ev_command<&C::CmSolution>(1113),
          ev_command<&C::CmStateHelp>(287),
          ev_command<&C::CmBidOk>(253),
          ev_command<&C::CmCloseBiddingBox>(257),
          ev_command<&C::NextBid>(258),
          ev_command<&C::CmLogin>(1015),
          ev_command<&C::CmInitConfig>(1013),
      }};
  return table;
}

// The members are initialized in the order of their declaration: auto_play, then the port, then
// the flow that uses both. Keep that order in the class; it also makes the flow go before its port
// on destruction.
TMyMDIClient::TMyMDIClient(HINSTANCE module)
    : TMDIClient(module),
      flow_port_(std::make_unique<client_flow_port>(*this)),
      flow_(std::make_unique<deal_flow>(*flow_port_, auto_play)) {
  bidding_box = nullptr;
}

TMyMDIClient::~TMyMDIClient() {
  ZCloseSound("~MDIC");
  // Cleared only if it still names this client, so another client's pointer is left alone.
  if (mdi_client == this) mdi_client = nullptr;
}

// Null when the parent is missing or is another kind of window; SetupWindow tests for that.
TDecoratedMDIFrame* TMyMDIClient::GetFrame() const { return dynamic_cast<TDecoratedMDIFrame*>(parent_); }

// The first-start configuration dialog; a new user who is still to be
// configured afterwards gets the intro.
void TMyMDIClient::RunInitConfig() {
  run_init_config_dialog(reinterpret_cast<HWND__*>(handle_));
  // The mode is read after the dialog, so a change made there counts. The intro command is posted,
  // not sent, so during start-up it waits until the message loop runs and the windows exist.
  if (get_init_config_mode() == INIT_CONFIG_FIRST_START) PostMessageA(handle_, WM_COMMAND, 1107, 0);
  // Back to none, so that a later CmInitConfig can tell a call from the menu.
  set_init_config_mode(INIT_CONFIG_NONE);
}

// A new user's intro, then the lesson (1107) or the contents (1109).
void TMyMDIClient::CmIntroContinue() {
  // The hook skips only the dialog; the command that follows is posted either way and reaches
  // CmCont.
  if (!g_shell_hooks.skip_intro) run_intro_dialog(this);
  PostMessageA(handle_, WM_COMMAND, 1105, 0);
}
void TMyMDIClient::CmIntroContents() {
  if (!g_shell_hooks.skip_intro) run_intro_dialog(this);
  PostMessageA(handle_, WM_COMMAND, 1103, 0);
}

void TMyMDIClient::SetupWindow() {
  TMDIClient::SetupWindow();
  if (get_init_config_mode() == INIT_CONFIG_FORCED) {
    // The start switch /i: the dialog ends the program.
    RunInitConfig();
    startup_aborted_ = true;
    return;
  }
  // The configuration mode is tested again after the login, so a mode set while the login runs is
  // seen.
  CmLogin();
  if (get_init_config_mode() == INIT_CONFIG_FIRST_START) RunInitConfig();
  // A login answered with 2 has already posted the quit message; no play window, frame or menu is
  // made then.
  if (startup_aborted_) return;

  // The play window comes first because the frame takes it as its client window on the next line.
  create_play_window(0);
  main_child = new TMyMDIChild(*this, get_text(1), get_play_window(), true, nullptr);
  main_child->Create();
  make_play_control_line("MDSU", 0);

  TDecoratedMDIFrame* frame = GetFrame();
  if (frame) {
    char caption[256];
    const char* override_text = get_caption_override();
    // A non-empty override replaces the whole caption. It goes through "%s", so a percent sign in
    // it is plain text, and a caption over 255 characters is cut.
    if (override_text[0]) std::snprintf(caption, sizeof caption, "%s", override_text);
    else std::snprintf(caption, sizeof caption, "%s %s ", VELMORA_PRODUCT_NAME, VELMORA_PRODUCT_VERSION);
    frame->SetCaption(caption);
    frame->SetMenu(build_main_menu());
  }

  // Explain mode 2 skips the disk test. Otherwise 19 MB free suppresses the hints and shows the
  // message, while 20 MB passes. The free space is asked for again for the message text.
  if (get_explain_mode() != 2 && get_free_disk_mb() < 20) {
    hints_suppressed = true;
    char limit[24], free_mb[24];
    std::snprintf(limit, sizeof limit, "%lu", 20ul);
    std::snprintf(free_mb, sizeof free_mb, "%lu", static_cast<unsigned long>(get_free_disk_mb()));
    message_box(3, MBX_OK, 250, nullptr, nullptr, {limit, free_mb});
  }
  update_status_bar();
  if (!hints_suppressed) load_program_hints();
}

// The flow starts its timers through the port's set_timer, and their ticks return to it here under
// the same id.
void TMyMDIClient::EvTimer(UINT id) { flow_->on_timer(static_cast<int>(id)); }

// ---- the trick review of a played deal: 288 a deal's, 289 a lesson's

void TMyMDIClient::CmTrickReview(UINT id) { review_start(id == CM_TRICKREVIEW_LESSON ? 2 : 1); }
void TMyMDIClient::CmReviewNext() { review_next(); }
void TMyMDIClient::CmReviewBack() { review_back(); }
void TMyMDIClient::CmReviewFirst() { review_first(); }
void TMyMDIClient::CMReviewEnd() { end_review_command(); }

bool TMyMDIClient::EvEraseBkgnd(HDC dc) {
  RECT r;
  GetClientRect(handle_, &r);
  PaintPaletteBackground(dc, r, 0);
  // True tells Windows that the background is done, so it does not erase it again with the class
  // brush.
  return true;
}

LRESULT TMyMDIClient::MciNotify(WPARAM wp, LPARAM lp) {
  monitor_print(CH_BID_PLAY, "- MciNotify: w %d l %d\n", static_cast<int>(wp), static_cast<int>(lp));
  ZNoteEndeSound();
  // The notice is taken as the end of a dialog's sound while that flag is set: then only the flag
  // is cleared and wav_finished is not called. Otherwise the sound counts as the flow's own.
  if (is_dialog_sound_playing()) set_dialog_sound_playing(false);
  else wav_finished();
  return 0;
}

void TMyMDIClient::CmLogin() {
  // Result 2 ends the program: the quit message is posted and the flag stops SetupWindow. Result 1
  // goes on as logged in; any other result goes on too, but with the no-login flag set. Command
  // 1015 runs the same path later.
  if (const int login = run_login_dialog(this); login == 2) {
    ZCloseSound("Lic");
    PostQuitMessage(0);
    startup_aborted_ = true;
  } else if (login != 1) {
    set_no_login_flag(true);
  }
}

void TMyMDIClient::CmInitConfig() {
  // Only an empty mode becomes the menu mode; a pending forced or first-start mode is kept. In
  // menu mode RunInitConfig posts no intro unless the dialog changes the mode.
  if (get_init_config_mode() == INIT_CONFIG_NONE) set_init_config_mode(INIT_CONFIG_MENU);
  RunInitConfig();
}

// ---- the deal flow's commands --------------------------------------------------

void TMyMDIClient::StartBidding() { flow_->StartBidding(); }
void TMyMDIClient::NextBid() { flow_->NextBid(); }
// Has no entry in the response table and is reached by direct call, like UndoBiddingRound,
// DoFollowPlay and StopAutoPlay below.
bool TMyMDIClient::EndOfBidding() { return flow_->EndOfBidding(); }
void TMyMDIClient::CmBidOk() { flow_->CmBidOk(); }
void TMyMDIClient::SkipBidding() { flow_->SkipBidding(); }
void TMyMDIClient::CmCloseBiddingBox() { flow_->CmCloseBiddingBox(); }
void TMyMDIClient::UndoBiddingRound() { flow_->UndoBiddingRound(); }
void TMyMDIClient::CmNextCard() { flow_->CmNextCard(); }
void TMyMDIClient::CmStepPlay() { flow_->CmStepPlay(); }
void TMyMDIClient::DoFollowPlay(int seat, bool start_next) { flow_->DoFollowPlay(seat, start_next); }
void TMyMDIClient::CmAutoPlay() { flow_->CmAutoPlay(); }
void TMyMDIClient::StopAutoPlay(int flag) { flow_->StopAutoPlay(flag); }
void TMyMDIClient::CmClaim() { flow_->CmClaim(); }
void TMyMDIClient::CmUndo() { flow_->CmUndo(); }
void TMyMDIClient::CmCont() { flow_->CmCont(); }
void TMyMDIClient::CmNewDeal() { flow_->CmNewDeal(); }
void TMyMDIClient::CmPreviousStep() { flow_->CmPreviousStep(); }
void TMyMDIClient::CmRestartStep() { flow_->CmRestartStep(); }
void TMyMDIClient::CmRepeatStep() { flow_->CmRepeatStep(); }
void TMyMDIClient::CmRepeatPlay() { flow_->CmRepeatPlay(); }
// The flow answers yes or no, and the enabler applies that to the command's menu item.
void TMyMDIClient::CeRepeatStep(TCommandEnabler& ce) { ce.Enable(flow_->CeRepeatStep()); }
void TMyMDIClient::CeRepeatPlay(TCommandEnabler& ce) { ce.Enable(flow_->CeRepeatPlay()); }
void TMyMDIClient::CeEvaluate(TCommandEnabler& ce) { ce.Enable(flow_->CeEvaluate()); }
void TMyMDIClient::CmContents() { flow_->CmContents(); }
void TMyMDIClient::CmStatistics() { flow_->CmStatistics(); }
void TMyMDIClient::CmHint() { flow_->CmHint(); }
void TMyMDIClient::CmSolution() { flow_->CmSolution(); }
void TMyMDIClient::CmStateHelp() { flow_->CmStateHelp(); }
void TMyMDIClient::CmEvaluate() { flow_->CmEvaluate(); }

void clear_deal_windows(bool close_all) {
  // The test also covers shutdown, since the client's destructor clears the pointer.
  if (mdi_client) mdi_client->Flow().clear_deal_windows(close_all);
}
