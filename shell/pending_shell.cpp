// Pending: the login dialog, the status bar's texts, the program hints, the
// sounds, the play window's own work and the game-flow handlers of the
// main client are not built yet.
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

void load_program_hints() { pending("load_program_hints"); }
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

// ---- stand-ins of the popup menus and the explanation window ------------
bool track_single_item_popup(HWND, POINT, const char* text) {
  monitor_print(CH_DEBUG, "pending: popup menu (%s)\n", text ? text : "");
  return false;
}

void track_seat_popup(HWND, POINT, int seat) { monitor_print(CH_DEBUG, "pending: seat popup menu %d\n", seat); }

void control_remark(int id, bool enable, bool flag) {
  monitor_print(CH_DEBUG, "pending: control_remark %d %d %d\n", id, enable, flag);
}

// Until the play-window layout lands: the side column's width.
int play_table_left() {
  monitor_print(CH_DEBUG, "pending: play_table_left\n");
  return g_screen.side_width;
}

void open_remark_window(int mode) { monitor_print(CH_DEBUG, "pending: open_remark_window %d\n", mode); }

// ---- stand-in of the markup renderer ----------------------------------------
// Draws plain text one line at a time. Of the markup it reads only "\v"
// (the line's height in tenths) and "\q" (a choice button of the target
// window, placed at the code with its label skipped); every other code is
// drawn as it stands.
namespace {
TMultiTextWindow* g_rich_target = nullptr;
int g_rich_button = 0;
}  // namespace

void set_rich_text_target(int, int, int, TMultiTextWindow* window) {
  g_rich_target = window;
  g_rich_button = 0;
}

int draw_rich_text(HDC dc, int x, int y, const char* text, bool markup, int* line_tenths) {
  if (!text || !*text) return 0;
  *line_tenths = 10;
  std::string run;
  auto flush = [&] {
    if (run.empty()) return;
    TextOutA(dc, x, y, run.data(), static_cast<int>(run.size()));
    SIZE size{};
    GetTextExtentPoint32A(dc, run.data(), static_cast<int>(run.size()), &size);
    x += size.cx;
    run.clear();
  };
  const char* p = text;
  while (*p && *p != '\n') {
    if (markup && p[0] == '\\' && p[1] == 'v' && p[2] >= '0' && p[2] <= '9' && p[3] >= '0' && p[3] <= '9') {
      *line_tenths = (p[2] - '0') * 10 + (p[3] - '0');
      p += 4;
      continue;
    }
    if (markup && p[0] == '\\' && p[1] == 'q') {
      flush();
      const int width = g_rich_target ? g_rich_target->PlaceChoiceButton(g_rich_button, x, y + 3) : MISSING_BUTTON_WIDTH;
      ++g_rich_button;
      x += width;
      p += 2;
      while (*p && *p != '{' && *p != '\n') ++p;
      if (*p == '{') {
        while (*p && *p != '}' && *p != '\n') ++p;
        if (*p == '}') ++p;
      }
      continue;
    }
    if (*p != '\r') run += *p;
    ++p;
  }
  flush();
  if (*p == '\n') ++p;
  return static_cast<int>(p - text);
}

// ---- card selection and play on the play window ------------------------------
// Each handler traces the message it got.
void TPlayWindow::EvCardSelected(int card, int seat) {
  monitor_print(CH_DEBUG, "pending: TPlayWindow::EvCardSelected card %d seat %d\n", card, seat);
}
void TPlayWindow::EvHandClick(int seat, LPARAM point) {
  monitor_print(CH_DEBUG, "pending: TPlayWindow::EvHandClick 0x%x %d %d\n", static_cast<unsigned>(seat),
                static_cast<int>(static_cast<short>(LOWORD(point))), static_cast<int>(static_cast<short>(HIWORD(point))));
}
void TPlayWindow::EvRepeatSelect(int seat) {
  monitor_print(CH_DEBUG, "pending: TPlayWindow::EvRepeatSelect seat %d\n", seat);
}
void TPlayWindow::typed_card_entry(UINT key, UINT, UINT) {
  monitor_print(CH_DEBUG, "pending: typed_card_entry key %u\n", key);
}
void TPlayWindow::EvKeyUp(UINT key) { monitor_print(CH_DEBUG, "pending: TPlayWindow::EvKeyUp key %u\n", key); }

// ---- the play window's review and animation ----------------------------------

void TPlayWindow::CardClick(int, int) { pending("TPlayWindow::CardClick"); }
void TPlayWindow::ReviewBack() { pending("TPlayWindow::ReviewBack"); }
void TPlayWindow::ShowReviewTrick(int, bool) { pending("TPlayWindow::ShowReviewTrick"); }
void TPlayWindow::ShowReviewHands(int) { pending("TPlayWindow::ShowReviewHands"); }
void TPlayWindow::EndReview() { pending("TPlayWindow::EndReview"); }
void TPlayWindow::AnimateCardMove(screen_point, screen_point, int) { pending("AnimateCardMove"); }
