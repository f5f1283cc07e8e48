// Pending: the program hints, the play window's own work and the game-flow
// handlers of the main client are not built yet. Each stand-in traces its
// name.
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

}  // namespace

void load_program_hints() { pending("load_program_hints"); }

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
