// TApp's command table beyond start and exit: settings dialogs, files,
// documents, help tables and the record and explanation windows.
#include "shell/app_commands.h"

#include <windows.h>

#include <shellapi.h>

#include "classlib/application.h"
#include "classlib/mdi.h"
#include "core/bidsys.h"
#include "core/bridge.h"
#include "core/config.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/help.h"
#include "core/helpers.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "dialogs/dialog_services.h"
#include "graphics/graphics_services.h"
#include "lessons/lesson_items.h"
#include "shell/app.h"
#include "shell/doc_launch.h"
#include "shell/documents.h"
#include "shell/mdi_client.h"
#include "shell/play_window.h"
#include "shell/record_window.h"
#include "shell/remark_window.h"
#include "shell/shell_services.h"
#include "shell/shell_settings.h"

namespace {

// Carries out the application's menu commands: dialogs, text files, help keys, programs and
// documents. The TApp handlers are thin, and work they share sits in the free functions before
// them. A document name is first resolved, then refused, shown as help or handed to the shell.
// Starts through CreateProcessA and ShellExecuteA both end in note_started_program, whose list
// g_started only grows here. The handlers for players, open hands and explanations also invalidate
// the play window, so that it is painted with the new setting.
std::vector<started_program> g_started;

std::string installation_folder() {
  char folder[MAX_PATH];
  const DWORD n = GetCurrentDirectoryA(sizeof folder, folder);
  // GetCurrentDirectoryA returns 0 on failure and the size it needs when the buffer is too small;
  // both cases fall back to ".".
  return (n == 0 || n >= sizeof folder) ? std::string(".") : std::string(folder);
}

// Starts a program of the installation by its full path with its arguments;
// nothing goes through a command interpreter.
void start_installed_program(const char* exe, const char* arguments) {
  const std::string path = installation_folder() + "\\" + exe;
  // The quotes keep a path with spaces together as the program's first argument: C:\My Games and
  // DEMO.EXE give "C:\My Games\DEMO.EXE" followed by the arguments.
  std::string command_line = "\"" + path + "\"";
  if (arguments && *arguments) command_line += std::string(" ") + arguments;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION pi{};
  // The path is also passed by itself, so Windows need not work out from the command line which
  // program is meant. The command line parameter is a non-const pointer, hence data() on a
  // non-const string.
  const BOOL ok = CreateProcessA(path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &si, &pi);
  if (ok) {
    // Closing the handles does not end the started program; keeping them would leak two handles
    // with each start.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  monitor_print(CH_DEBUG, "- rc %s = %d\n", exe, ok ? 1 : 0);
  note_started_program("CreateProcessA", path.c_str(), ok ? 1 : 0);
}

TWindow* main_client() { return mdi_client; }

HWND main_frame_handle() {
  TApplication* app = TApplication::Current();
  TWindow* main = app ? app->GetMainWindow() : nullptr;
  return main ? main->GetHandle() : nullptr;
}

void set_menu_check(UINT id, bool on) {
  HWND frame = main_frame_handle();
  // The item is found by its command id, so its place in the submenus does not matter. Without a
  // frame or a menu nothing happens.
  if (HMENU menu = frame ? GetMenu(frame) : nullptr) CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void invalidate_play() {
  if (TWindow* w = get_play_window()) w->Invalidate(true);
}

}  // namespace

// Results follow two scales: a CreateProcessA entry holds 1 or 0, a ShellExecuteA entry the
// returned code, where more than 32 means success. Failed starts are recorded too.
void note_started_program(const char* call, const char* path, int result) {
  g_started.push_back({call, path, result});
}

// This is the live list, not a copy: a later start may move its elements, so pointers and
// iterators into it must not be kept.
const std::vector<started_program>& get_started_programs() { return g_started; }

void open_document(const char* name) {
  const document_target t = resolve_document(name);
  if (t.refused) {
    monitor_print(CH_SYSERR, "document name refused: %s\n", name ? name : "");
    return;
  }
  // A help key has no file behind it, so it leaves before the path is built and adds no entry to
  // the started programs.
  if (t.help_key) {
    show_help(t.key.c_str(), nullptr);
    return;
  }
  const std::string full = document_full_path(installation_folder(), t.path);
  // The returned HINSTANCE is really a number, so it is cast to an integer before it is compared
  // with 32.
  const INT_PTR rc = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", full.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  monitor_print(CH_DEBUG, "- run: %s = %d\n", full.c_str(), static_cast<int>(rc));
  note_started_program("ShellExecuteA", full.c_str(), static_cast<int>(rc));
  // 32 or less: no program took the document. The user learns which one
  // and whether it is missing or only lacks a program (an error box: kind 5
  // would end the program).
  if (rc <= 32) message_box(4, MBX_OK, document_failure_text(static_cast<long>(rc)), nullptr, nullptr, {full.c_str()});
}

// A change is found by comparing the settings before and after the dialog, not by how the dialog
// was closed. Confirming it with nothing altered therefore does not restart the step.
void change_bidding_system() {
  bool changed = false;
  if (has_convlist()) {
    std::string before, after;
    conventions_label(0, before, false);
    run_bidding_system_dialog(main_client());
    conventions_label(0, after, false);
    changed = before != after;
  } else {
    // Without a convention list there is no label to compare, so the four convention values stand
    // in for it; one difference is enough.
    int before[4];
    for (int i = 0; i < 4; ++i) before[i] = get_conv_value(i);
    run_bid_conv_dialog(main_client());
    for (int i = 0; i < 4; ++i) changed = changed || before[i] != get_conv_value(i);
  }
  // The command is posted, not sent, so it runs from the message loop after this function has
  // returned. It needs a client window that still has its handle.
  if (bidding_change_restarts_step(changed, get_gstat()) && mdi_client && mdi_client->GetHandle())
    PostMessageA(mdi_client->GetHandle(), WM_COMMAND, MAKEWPARAM(1301, 0), 0);
}

// ---- TApp's handlers -----------------------------------------------------------

void TApp::CmMyNotes() { open_text_file("data\\my-notes.txt"); }

void TApp::CmTextFile() {
  const std::string name = std::string(get_text(242)) + ".txt";
  open_text_file(name.c_str());
}

void TApp::CmUpdate() { start_installed_program("LUMISET.EXE", nullptr); }
void TApp::CmPrint() { run_print_dialog(GetMainWindow()); }
void TApp::CmDemo() { start_installed_program("DEMO.EXE", "50 100 150 120"); }

void TApp::CmEditInitConfig() {
  std::string path;
  make_init_config_path(path);
  open_text_file(path.c_str());
}

void TApp::CmMonitor() { run_monitor_dialog(main_client()); }
void TApp::CmManageSound() { run_manage_sound_dialog(main_client()); }

void TApp::CmPlayers() {
  // The play window is repainted only when the dialog reports a nonzero result.
  if (run_players_dialog(main_client())) invalidate_play();
}

void TApp::CePlayers(TCommandEnabler& ce) { ce.Enable(get_gstat() >= 4 && get_cards_item_hand_count() == 4); }
void TApp::CmScoring() { run_scoring_dialog(main_client()); }
void TApp::CmBiddingSystem() { change_bidding_system(); }
void TApp::CeBiddingSystem(TCommandEnabler& ce) { ce.Enable(get_gmode() != 2); }
void TApp::CmSound() { run_sound_dialog(main_client()); }
void TApp::CmLeadConv() { run_lead_conv_dialog(main_client()); }
void TApp::CmSignalConv() { run_signal_conv_dialog(main_client()); }
void TApp::CmPlayingStrength() { run_playing_strength_dialog(main_client()); }
void TApp::CmPreferences() { run_preferences_dialog(main_client()); }
void TApp::CmCheckActions() { run_check_actions_dialog(main_client()); }

void TApp::CmOpenAllHands() {
  // The toggle comes first and the state is read back, so the check mark shows what is really
  // stored.
  toggle_open_all_hands();
  set_menu_check(1515, get_open_all_hands());
  invalidate_play();
}

void TApp::CmOpenExplanation() {
  const int v = get_open_explanation();
  // The flip relies on the value being 0 or 1: from 0 it becomes 1 and the item is checked, from 1
  // it becomes 0 and the check goes.
  set_open_explanation(1 - v, 'U');
  set_menu_check(1517, v == 0);
  invalidate_play();
}

void TApp::CmRecordWindow() { open_record_window(); }
void TApp::CmExplanationWindow() { open_remark_window(true); }

void TApp::CmCurrentLog() {
  char path[PATH_BUFFER] = "";
  // This call must come first, as it fills in the path that is opened next; the buffer starts as
  // an empty string.
  reopen_game_log(path);
  open_text_file(path);
}

void TApp::CmOldLogs() { run_old_logs_dialog(main_client()); }

void TApp::CmHelpTable(UINT id) {
  // Any id other than 1505 and 1503 shows the probability key, so a new table command needs its
  // own case here.
  const char* key = id == 1505 ? "imp_table" : (id == 1503 ? "vp_table" : "prob_table");
  show_help(key, "tables");
}

void TApp::CmHelpDocument(UINT id) { open_document(id == 2003 ? "install" : (id == 2007 ? "operation" : "menu-ref")); }

void TApp::CmDocument(UINT id) {
  document_entry doc{};
  // Menu ids map to list positions from 2030 on: id 2033 asks for item 3. An id without an item
  // opens nothing.
  if (get_bidhelp_item(static_cast<int>(id) - 2030, &doc)) open_document(doc.file);
}

void TApp::CmProductInfo() {
  document_entry doc{};
  if (get_product_info(&doc)) open_document(doc.file);
}

void TApp::CmAbout() { show_help("about", nullptr); }
