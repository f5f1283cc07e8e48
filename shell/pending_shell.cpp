// Pending: the login dialog, the status bar's texts, the program hints, the
// text windows, the language library, sounds, the control line, the play
// window and the game-flow handlers of the main client are not built yet.
// Each stand-in traces its name; the login answers Play unless the test
// harness answers it.
#include <windows.h>

#include <vector>

#include "classlib/mdi.h"
#include "core/monitor.h"
#include "shell/mdi_client.h"
#include "shell/play_window.h"
#include "shell/screen_metrics.h"
#include "shell/shell_services.h"

namespace {

void pending(const char* name) { monitor_print(CH_DEBUG, "pending: %s\n", name); }

TPlayWindow* g_play_window = nullptr;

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

void load_program_hints() { pending("load_program_hints"); }
void set_text_window_owner(TWindow*) { pending("set_text_window_owner"); }
void free_language_library() { pending("free_language_library"); }
void ZNoteEndeSound() { pending("ZNoteEndeSound"); }
void make_play_control_line(const char* tag, int) {
  monitor_print(CH_DEBUG, "pending: TPCLine::MakeControlLine %s\n", tag ? tag : "");
}

// ---- the play window -----------------------------------------------------

TPlayWindow::TPlayWindow(int) : TWindow(nullptr) {
  // Until the play-window layout exists: the main frame less the side
  // column, above the status bar.
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  const int frame_w = g_screen.main_rect[2] - g_screen.main_rect[0];
  const int frame_h = g_screen.main_rect[3] - g_screen.main_rect[1];
  Attr.W = frame_w > g_screen.side_width + 200 ? frame_w - g_screen.side_width : 600;
  Attr.H = frame_h > 300 ? frame_h - 140 : 400;
  g_play_window = this;
}

TPlayWindow::~TPlayWindow() {
  if (g_play_window == this) g_play_window = nullptr;
}

bool TPlayWindow::CanClose() { return false; }

void create_play_window(int view) {
  pending("create_play_window");
  delete g_play_window;
  new TPlayWindow(view);
}

TPlayWindow* get_play_window() { return g_play_window; }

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
