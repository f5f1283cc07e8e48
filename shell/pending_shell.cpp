// Pending: the play window's own work and the game-flow handlers of the
// main client are not built yet. Each stand-in traces its name.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "classlib/mdi.h"
#include "core/helpers.h"
#include "core/monitor.h"
#include "core/types.h"
#include "graphics/bidding_box.h"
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

// ---- game-flow handlers of the main client ---------------------------------

#define PENDING_HANDLER(name) \
  void TMyMDIClient::name() { pending("TMyMDIClient::" #name); }
PENDING_HANDLER(CmReviewNext)
PENDING_HANDLER(CmReviewBack)
PENDING_HANDLER(CmReviewFirst)
PENDING_HANDLER(CMReviewEnd)
#undef PENDING_HANDLER

void TMyMDIClient::CmTrickReview(UINT) { pending("TMyMDIClient::CmTrickReview"); }

// Until the play-window layout lands: the side column's width.
int play_table_left() {
  monitor_print(CH_DEBUG, "pending: play_table_left\n");
  return g_screen.side_width;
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

// ---- the play window's review

void TPlayWindow::CardClick(int, int) { pending("TPlayWindow::CardClick"); }
void TPlayWindow::ReviewBack() { pending("TPlayWindow::ReviewBack"); }
void TPlayWindow::ShowReviewTrick(int, bool) { pending("TPlayWindow::ShowReviewTrick"); }
void TPlayWindow::ShowReviewHands(int) { pending("TPlayWindow::ShowReviewHands"); }
void TPlayWindow::EndReview() { pending("TPlayWindow::EndReview"); }
