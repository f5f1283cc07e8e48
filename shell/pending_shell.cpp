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
PENDING_HANDLER(CmContents)
PENDING_HANDLER(CmStatistics)
PENDING_HANDLER(CmCont)
PENDING_HANDLER(CmNewDeal)
PENDING_HANDLER(CmPreviousStep)
PENDING_HANDLER(CmRepeatStep)
PENDING_HANDLER(CmRepeatPlay)
PENDING_HANDLER(CmRestartStep)
PENDING_HANDLER(CmEvaluate)
PENDING_HANDLER(CmHint)
PENDING_HANDLER(CmSolution)
PENDING_HANDLER(CmStateHelp)
PENDING_HANDLER(StartBidding)
PENDING_HANDLER(SkipBidding)
PENDING_HANDLER(CmCloseBiddingBox)
PENDING_HANDLER(NextBid)
PENDING_HANDLER(CmStepPlay)
PENDING_HANDLER(CmNextCard)
PENDING_HANDLER(CmUndo)
PENDING_HANDLER(CmClaim)
PENDING_HANDLER(CmAutoPlay)
#undef PENDING_HANDLER

// The call arrives in the long parameter; the box still holds it typed.
void TMyMDIClient::CmBidOk() {
  monitor_print(CH_DEBUG, "pending: TMyMDIClient::CmBidOk %ld (typed %d)\n", static_cast<long>(CommandParam()),
                bidding_box ? bidding_box->GetTypedCall() : NO_CALL);
}

void TMyMDIClient::DoFollowPlay(int seat, bool start_next) {
  monitor_print(CH_DEBUG, "pending: TMyMDIClient::DoFollowPlay seat %d next %d\n", seat, start_next ? 1 : 0);
}

void TMyMDIClient::CeRepeatStep(TCommandEnabler&) { pending("TMyMDIClient::CeRepeatStep"); }
void TMyMDIClient::CeRepeatPlay(TCommandEnabler&) { pending("TMyMDIClient::CeRepeatPlay"); }
void TMyMDIClient::CeEvaluate(TCommandEnabler&) { pending("TMyMDIClient::CeEvaluate"); }

// Until the play-window layout lands: the side column's width.
int play_table_left() {
  monitor_print(CH_DEBUG, "pending: play_table_left\n");
  return g_screen.side_width;
}

// ---- automatic play

void TMyMDIClient::StopAutoPlay(int flag) { monitor_print(CH_DEBUG, "pending: TMyMDIClient::StopAutoPlay %d\n", flag); }
