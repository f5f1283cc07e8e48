// Pending: the login dialog, the status bar's texts, the sounds, the play
// window's own work and the game-flow handlers of the main client are not
// built yet.
// Each stand-in traces its name; the login answers Play unless the test
// harness answers it.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "classlib/mdi.h"
#include "core/helpers.h"
#include "core/monitor.h"
#include "shell/app_commands.h"
#include "shell/control_line.h"
#include "shell/mdi_client.h"
#include "shell/play_window.h"
#include "shell/screen_metrics.h"
#include "shell/text_window.h"
#include "shell/shell_services.h"

namespace {

void pending(const char* name) { monitor_print(CH_DEBUG, "pending: %s\n", name); }

// A status bar whose panes are set as soon as it exists.
class pane_status_bar : public TStatusBar {
 public:
  explicit pane_status_bar(std::vector<int> edges) : edges_(std::move(edges)) {}
  void SetupWindow() override {
    TStatusBar::SetupWindow();
    SetParts(edges_);
  }

 private:
  std::vector<int> edges_;
};

}  // namespace

int run_login_dialog(TWindow*) {
  pending("run_login_dialog");
  return g_shell_hooks.login ? g_shell_hooks.login() : 1;
}

// The panes 1101 (6 characters), the progress pane, 1103 (15 characters,
// 18 on a wide frame) and 1105 (the rest); their texts are pending.
void setup_statusbar(TDecoratedMDIFrame* frame) {
  pending("setup_statusbar");
  const int cw = g_screen.char_width > 0 ? g_screen.char_width : 8;
  const int frame_w = g_screen.main_rect[2] - g_screen.main_rect[0];
  const int first = 6 * cw + 8;
  const int progress = first + 12 * cw;
  const int third = progress + (frame_w >= 1271 ? 18 : 15) * cw + 8;
  frame->InsertStatusBar(new pane_status_bar({first, progress, third, -1}));
}

void ZNoteEndeSound() { pending("ZNoteEndeSound"); }

// ---- game-flow handlers of the main client ---------------------------------

#define PENDING_HANDLER(name) \
  void TMyMDIClient::name() { pending("TMyMDIClient::" #name); }
PENDING_HANDLER(CmContents)
PENDING_HANDLER(CmIntroContinue)
PENDING_HANDLER(CmIntroContents)
PENDING_HANDLER(CmStatistics)
PENDING_HANDLER(CmCont)
PENDING_HANDLER(CmNewDeal)
PENDING_HANDLER(CmPreviousStep)
PENDING_HANDLER(CmRepeatStep)
PENDING_HANDLER(CmRepeatPlay)
PENDING_HANDLER(CmRestartStep)
PENDING_HANDLER(CmReviewNext)
PENDING_HANDLER(CmReviewBack)
PENDING_HANDLER(CmReviewFirst)
PENDING_HANDLER(CMReviewEnd)
PENDING_HANDLER(CmEvaluate)
PENDING_HANDLER(CmHint)
PENDING_HANDLER(CmSolution)
PENDING_HANDLER(CmStateHelp)
PENDING_HANDLER(StartBidding)
PENDING_HANDLER(SkipBidding)
PENDING_HANDLER(CmBidOk)
PENDING_HANDLER(CmCloseBiddingBox)
PENDING_HANDLER(NextBid)
PENDING_HANDLER(CmStepPlay)
PENDING_HANDLER(CmNextCard)
PENDING_HANDLER(CmUndo)
PENDING_HANDLER(CmClaim)
PENDING_HANDLER(CmAutoPlay)
#undef PENDING_HANDLER

void TMyMDIClient::CmTrickReview(UINT) { pending("TMyMDIClient::CmTrickReview"); }
void TMyMDIClient::CeRepeatStep(TCommandEnabler&) { pending("TMyMDIClient::CeRepeatStep"); }
void TMyMDIClient::CeRepeatPlay(TCommandEnabler&) { pending("TMyMDIClient::CeRepeatPlay"); }
void TMyMDIClient::CeEvaluate(TCommandEnabler&) { pending("TMyMDIClient::CeEvaluate"); }

// ---- stand-in of the popup menus --------------------------------------------
bool track_single_item_popup(HWND, POINT, const char* text) {
  monitor_print(CH_DEBUG, "pending: popup menu (%s)\n", text ? text : "");
  return false;
}

// Until the play-window layout lands: the side column's width.
int play_table_left() {
  monitor_print(CH_DEBUG, "pending: play_table_left\n");
  return g_screen.side_width;
}


// ---- the play window's own work, built with its children ----------------

int TPlayWindow::InitPlayerPos() {
  pending("TPlayWindow::InitPlayerPos");
  return 0;
}
void TPlayWindow::RelayoutHands(int) { pending("TPlayWindow::RelayoutHands"); }
void TPlayWindow::UpdateNSLayout() { pending("TPlayWindow::UpdateNSLayout"); }
int TPlayWindow::RedrawSeatTab(int seat) {
  pending("TPlayWindow::RedrawSeatTab");
  return seat;
}
void TPlayWindow::RedrawSeatTabs() { pending("TPlayWindow::RedrawSeatTabs"); }
void TPlayWindow::CardClick(int, int) { pending("TPlayWindow::CardClick"); }
void TPlayWindow::ReviewBack() { pending("TPlayWindow::ReviewBack"); }
void TPlayWindow::ShowReviewTrick(int, bool) { pending("TPlayWindow::ShowReviewTrick"); }
void TPlayWindow::ShowReviewHands(int) { pending("TPlayWindow::ShowReviewHands"); }
void TPlayWindow::EndReview() { pending("TPlayWindow::EndReview"); }
void TPlayWindow::AnimateCardMove(screen_point, screen_point, int) { pending("AnimateCardMove"); }
