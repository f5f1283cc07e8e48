// The main client: set-up, response table, menu bar, timers and the small
// handlers of its own.
#include "shell/mdi_client.h"

#include <mmsystem.h>

#include <cstdio>

#include "core/bridge.h"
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
#include "shell/trick_review.h"
#include "shell/control_line.h"
#include "shell/shell_services.h"
#include "shell/shell_settings.h"

TMyMDIClient* mdi_client = nullptr;

namespace {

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

}  // namespace

HMENU build_main_menu() {
  HMENU bar = CreateMenu();
  append_items(bar, build_main_menu_items());
  update_lesson_menu(reinterpret_cast<HMENU__*>(bar));
  return bar;
}

const TResponseTable& TMyMDIClient::Table() {
  using C = TMyMDIClient;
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
          ev_command_range<&C::CmTrickReview>(288, 289),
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

TMyMDIClient::TMyMDIClient(HINSTANCE module) : TMDIClient(module) { bidding_box = nullptr; }

TMyMDIClient::~TMyMDIClient() {
  ZCloseSound("~MDIC");
  if (mdi_client == this) mdi_client = nullptr;
}

TDecoratedMDIFrame* TMyMDIClient::GetFrame() const { return dynamic_cast<TDecoratedMDIFrame*>(parent_); }

// The first-start configuration dialog; a new user who is still to be
// configured afterwards gets the intro.
void TMyMDIClient::RunInitConfig() {
  run_init_config_dialog(reinterpret_cast<HWND__*>(handle_));
  if (get_init_config_mode() == INIT_CONFIG_FIRST_START) PostMessageA(handle_, WM_COMMAND, 1107, 0);
  set_init_config_mode(INIT_CONFIG_NONE);
}

// A new user's intro, then the lesson (1107) or the contents (1109).
void TMyMDIClient::CmIntroContinue() {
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
  if (const int login = run_login_dialog(this); login == 2) {
    ZCloseSound("Lic");
    PostQuitMessage(0);
    startup_aborted_ = true;
  } else if (login != 1) {
    set_no_login_flag(true);
  }
  if (get_init_config_mode() == INIT_CONFIG_FIRST_START) RunInitConfig();
  if (startup_aborted_) return;

  create_play_window(0);
  main_child = new TMyMDIChild(*this, get_text(1), get_play_window(), true, nullptr);
  main_child->Create();
  make_play_control_line("MDSU", 0);

  TDecoratedMDIFrame* frame = GetFrame();
  if (frame) {
    char caption[256];
    const char* override_text = get_caption_override();
    if (override_text[0]) std::snprintf(caption, sizeof caption, "%s", override_text);
    else std::snprintf(caption, sizeof caption, "%s %s ", VELMORA_PRODUCT_NAME, VELMORA_PRODUCT_VERSION);
    frame->SetCaption(caption);
    frame->SetMenu(build_main_menu());
  }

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

void TMyMDIClient::EvTimer(UINT id) {
  if (id == AUTOPLAY_TIMER) {
    if (!auto_play) return;
    monitor_print(CH_DEBUG, "# EvTimer AutoPlay\n");
    CmNextCard();
  } else if (id == STEP_TIMER) {
    KillTimer(STEP_TIMER);
    if (get_gstat() >= 6) {
      train_timer_action();
    } else {
      monitor_print(CH_BID_PLAY, "# EvTimer: ");
      run_next_lesson_step();
    }
  }
}

// ---- the trick review of a played deal: 288 a deal's, 289 a lesson's

void TMyMDIClient::CmTrickReview(UINT id) { review_start(id == 289 ? 2 : 1); }
void TMyMDIClient::CmReviewNext() { review_next(); }
void TMyMDIClient::CmReviewBack() { review_back(); }
void TMyMDIClient::CmReviewFirst() { review_first(); }
void TMyMDIClient::CMReviewEnd() { end_review_command(); }

bool TMyMDIClient::EvEraseBkgnd(HDC dc) {
  RECT r;
  GetClientRect(handle_, &r);
  PaintPaletteBackground(dc, r, 0);
  return true;
}

LRESULT TMyMDIClient::MciNotify(WPARAM wp, LPARAM lp) {
  monitor_print(CH_BID_PLAY, "- MciNotify: w %d l %d\n", static_cast<int>(wp), static_cast<int>(lp));
  ZNoteEndeSound();
  if (is_dialog_sound_playing()) set_dialog_sound_playing(false);
  else wav_finished();
  return 0;
}

void TMyMDIClient::CmLogin() {
  if (const int login = run_login_dialog(this); login == 2) {
    ZCloseSound("Lic");
    PostQuitMessage(0);
    startup_aborted_ = true;
  } else if (login != 1) {
    set_no_login_flag(true);
  }
}

void TMyMDIClient::CmInitConfig() {
  if (get_init_config_mode() == INIT_CONFIG_NONE) set_init_config_mode(INIT_CONFIG_MENU);
  RunInitConfig();
}
