// TApp: start-up, the main frame with its client, status bar, icon and
// accelerators, the close test, the two exit commands and shut-down.
// Before the window headers: their language macros share names with the
// core's language constants.
#include "core/language.h"

#include "shell/app.h"

#include "core/monitor.h"
#include "core/startup.h"
#include "core/stringstore.h"
#include "core/window_sink.h"
#include "classlib/gdi.h"
#include "classlib/mdi.h"
#include "dialogs/dialog_services.h"
#include "graphics/palette.h"
#include "shell/app_close.h"
#include "shell/main_menu_items.h"
#include "shell/markup.h"
#include "shell/mdi_client.h"
#include "shell/popup_menu_win.h"
#include "shell/screen_metrics.h"
#include "shell/shell_services.h"
#include "shell/shell_sink.h"
#include "shell/sound_win.h"
#include "shell/text_window.h"

namespace {

// Measures the screen and the default font and derives the metrics.
void compute_screen_metrics() {
  // No window exists yet, so the sample text is measured on a device context of the screen itself,
  // with whatever font is selected there by default.
  TScreenDC dc;
  const SIZE extent = dc.GetTextExtent("1abc");
  apply_screen_metrics(screen_input_from_settings(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                                  extent.cx, extent.cy));
}

// Reads g_screen, so InitMainWindow calls this only after compute_screen_metrics. It fills the
// frame's creation attributes and moves no live window, so it has to run before the frame is
// created on screen.
void size_main_window(TWindow* frame) {
  const frame_geometry g = derive_main_window(g_screen);
  frame->Attr.X = g.x;
  frame->Attr.Y = g.y;
  frame->Attr.W = g.w;
  frame->Attr.H = g.h;
}

}  // namespace

// Binds command ids to methods and names the TApplication table as its base. One method may serve
// several ids: 1501, 1503 and 1505 all reach CmHelpTable, which gets the id to tell them apart,
// and the range gives CmDocument the sixteen ids 2031 to 2046. Ids 1207 and 1421 go to CmAccepted,
// whose body is empty, so those commands are taken and nothing happens.
const TResponseTable& TApp::Table() {
  // Being a static local, the table is built on the first call and shared by later ones, so the
  // returned reference stays valid.
  static const TResponseTable table{"TApp",
                                    &TApplication::Table(),
                                    {ev_command<&TApp::MyExit>(CM_EXIT),
                                     ev_command<&TApp::FastExit>(CM_FASTEXIT),
                                     ev_command<&TApp::CmMyNotes>(1002),
                                     ev_command<&TApp::CmTextFile>(1003),
                                     ev_command<&TApp::CmUpdate>(1004),
                                     ev_command<&TApp::CmPrint>(1005),
                                     ev_command<&TApp::CmDemo>(1009),
                                     ev_command<&TApp::CmEditInitConfig>(1553),
                                     ev_command<&TApp::CmMonitor>(1551),
                                     ev_command<&TApp::CmManageSound>(1021),
                                     ev_command<&TApp::CmPlayers>(1225),
                                     ev_enabler<&TApp::CePlayers>(1225),
                                     ev_command<&TApp::CmScoring>(1223),
                                     ev_command<&TApp::CmBiddingSystem>(1219),
                                     ev_enabler<&TApp::CeBiddingSystem>(1219),
                                     ev_command<&TApp::CmSound>(1101),
                                     ev_command<&TApp::CmLeadConv>(1217),
                                     ev_command<&TApp::CmSignalConv>(1213),
                                     ev_command<&TApp::CmPlayingStrength>(1215),
                                     ev_command<&TApp::CmPreferences>(1211),
                                     ev_command<&TApp::CmAccepted>(1207),
                                     ev_command<&TApp::CmCheckActions>(1651),
                                     ev_command<&TApp::CmOpenAllHands>(1515),
                                     ev_command<&TApp::CmOpenExplanation>(1517),
                                     ev_command<&TApp::CmRecordWindow>(1511),
                                     ev_command<&TApp::CmExplanationWindow>(1603),
                                     ev_command<&TApp::CmCurrentLog>(1509),
                                     ev_command<&TApp::CmOldLogs>(1507),
                                     ev_command<&TApp::CmAccepted>(1421),
                                     ev_command_id<&TApp::CmHelpTable>(1505),
                                     ev_command_id<&TApp::CmHelpTable>(1503),
                                     ev_command_id<&TApp::CmHelpTable>(1501),
                                     ev_command_id<&TApp::CmHelpDocument>(2003),
                                     ev_command_id<&TApp::CmHelpDocument>(2007),
                                     ev_command_id<&TApp::CmHelpDocument>(2005),
                                     ev_command_range<&TApp::CmDocument>(2031, 2046),
                                     ev_command<&TApp::CmProductInfo>(2051),
                                     ev_command<&TApp::CmAbout>(2001)}};
  return table;
}

TApp::TApp(int argc, const char* const* argv) : TApplication(nullptr, GetModuleHandleA(nullptr)) {
  // Both sinks go in before start_up, so that whatever it sends through them already reaches the
  // shell.
  set_window_sink(&shell_sink());
  set_lesson_sink(&shell_lesson_sink());
  start_up(argc, argv);
  // The order matters from here: the language is settled before the strings are loaded, and the
  // text windows are relabelled only once the strings are there.
  apply_configured_language();
  load_strings();
  relabel_text_windows();
  clear_printing_flag();
  RebuildPalette();
}

// Runs after the message loop has ended, when the object in program_main goes out of scope. The
// sound player registered in InitMainWindow goes first, and the TApplication part is destroyed
// only after this body.
TApp::~TApp() {
  remove_sound_player();
  free_language_library();
  shut_down();
  shutdown_printing();
}

void TApp::InitMainWindow() {
  compute_screen_metrics();
  // The login plays a sound and the windows' menus open before the first
  // deal: both are ready before the main window.
  register_sound_player();
  register_popup_menus();
  // The same client is used twice below: the frame is built around it, and the text windows get it
  // as their owner.
  mdi_client = new TMyMDIClient;
  auto* frame = new TDecoratedMDIFrame("", 100, *mdi_client, false, nullptr);
  size_main_window(frame);
  // Has to follow size_main_window, since it stores the rectangle just written to the attributes.
  store_main_rect(frame_geometry{frame->Attr.X, frame->Attr.Y, frame->Attr.W, frame->Attr.H});
  HINSTANCE instance = GetInstance();
  frame->SetIcon(LoadIconA(instance, MAKEINTRESOURCEA(1)));
  SetAccelerators(LoadAcceleratorsA(instance, MAKEINTRESOURCEA(100)));
  set_text_window_owner(mdi_client);
  SetMainWindow(frame);
  setup_statusbar(frame);
}

bool TApp::CanClose() { return app_close_test(); }

// The exit that can be refused: when CanClose returns false, no quit message is posted and the
// program keeps running.
void TApp::MyExit() {
  monitor_print(CH_DEBUG, "..MyExit\n");
  if (CanClose()) PostQuitMessage(0);
}

// Never asks CanClose, so nothing can refuse this exit; the saving is therefore called directly,
// before the quit message is posted.
void TApp::FastExit() {
  app_fast_exit_saves();
  PostQuitMessage(0);
}

int program_main(int argc, const char* const* argv) {
  // With an argc of 0 there is no program name to read in argv[0], so an empty string is passed
  // instead.
  set_rich_text_buffer(argc > 0 ? argv[0] : "");
  TApp app(argc, argv);
  // The exit code is fixed before app is destroyed, so the shut-down in the destructor cannot
  // change it.
  return app.Run();
}
