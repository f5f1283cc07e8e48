// The script runner of velmora_test.exe. Steps, one a line ('#' begins a
// comment):
//   login ACTION; ...      acts in the next login dialog (leading lines are
//                          queued before the main window exists; without
//                          one the dialog is left with play): "name TEXT"
//                          types the text into the name field, "dump FILE",
//                          "shot FILE", then one of "play" (types a fixed
//                          name into an empty field first), "contents",
//                          "enter", "escape" or "cancel"
//   seatmenu N|E|S|W       the seat menu of that hand, as its right click
//   popup N|dismiss        answers the next popup menus with item N (from 0)
//                          or dismisses them (the default)
//   sound PATH [wait]      plays the sound as the lessons do
//   notify FLAG            the end-of-sound notice to the main client
//   msgbox ok|yes|no|cancel [FILE]  answer of the next message box (boxes
//                          are logged, never shown; leading lines are queued
//                          before the main window exists); with FILE the
//                          box first writes FILE.asked (kind, buttons,
//                          caption|text) and is answered once FILE exists
//                          (real time, at most 30 s): the harness sees a box
//                          of the program's end and acts while it is open
//   await FILE             until the file exists: a step of another process
//                          (a second copy, the harness); real time, at most 60 s
//   cmd ID                 a menu command posted to the main frame
//   key [ctrl+|alt+]NAME   a key through the message loop, modifiers set
//   click X Y              a left click at a point of the frame's client area
//   timer ID MS            sets a timer of the main client
//   config LINE            one configuration line
//   wait                   until the queue is idle and no timer of the
//                          program is pending (at most 10 s)
//   sleep MS               real time passes (at most 10 s)
//   dump FILE.json         metrics, windows, status bar, menus, commands,
//                          message boxes, new trace lines, the user folder
//   shot FILE.bmp          the running sheet's or the newest open dialog's
//                          image, else the main frame's
//   quit                   WM_CLOSE to the main frame
//   deal SECONDS           a random deal of the core's dealing, the clock
//                          set to SECONDS; the bidding begins
//   bid CALLS              a prepared auction (blank-separated calls); a
//                          complete one ends the bidding, else the bidding
//                          goes on
//   gmode N                the game form (0 Play, 1 Tournament, 2 Mini)
//   bidbox                 the bidding box prepared for the bidder: the
//                          open box's OpenForCall, else a new box on the
//                          main client
//   panel TEXT             a test window holding a text panel with TEXT
//                          ("\n" two characters for a line feed)
//   vscroll N              the newest text window scrolled to line N
//   button ID              a real click on the visible child with that id
//   dialog ID              opens that template of the language library
//                          modeless, with its texts; dumps list it
//   open-text PATH         opens the text file as the text-file commands do
//   rundialog FUNCTION     runs that dialog's run function with the main
//                          client as parent; the next step is posted first,
//                          so the following steps act inside the dialog
//   check ID, uncheck ID   a real click on the button of the newest open
//                          dialog when its mark differs
//   escape, close          Escape, or the close box, of the newest dialog
//   select ID ROW          selects the row of a list or combo box
//   text ID TEXT           puts the text into the control and focuses it
//   remark FUNCTION ARGS   one explanation function: update TEXT, open
//                          0|1, control ID SHOW STOP, open-button NAME,
//                          size 0|1, pos SEAT, move N, check, expl TEXT,
//                          clear-expl, name ID TEXT_NUMBER, click COMMAND
//   hint COMMAND           a real click on the hint window's button
//   bidsys [first]         runs the bidding-system dialog on the main
//                          client (as rundialog); "first" in the form of
//                          the first-start configuration
//   page N                 shows page N of the running property sheet;
//                          while a sheet runs, the dialog steps act on its
//                          current page and dumps list that page
//   focus ID               the focus to that control of the newest dialog
//   mainfocus              activates the main window, the focus to its client
//   lesson                 reads the lesson and the user's progress again,
//                          as the login does
//   click SEAT CARD        a press and release on the card's strip in the
//                          seat's hand (SEAT N, E, S or W; CARD like SA, H10,
//                          or #K for the hand's K-th card, clubs first)
//   dblclick SEAT CARD     the same with a double click
//   drag SEAT CARD PIXELS  a press on the card, a move of PIXELS toward the
//                          table, the release
//   cancelmode SEAT        WM_CANCELMODE to the seat's hand window
//   apply                  a real click on the running sheet's Apply button
//   slider ID POS          moves the slider of the current page to POS
//   startpage N            the page that the next preferences sheet shows,
//                          as a popup menu's page item asks for it
//   quiz FILE              a choice quiz read from the fixture FILE, run as
//                          the lesson runner runs it (lines "heading TEXT",
//                          "hint TEXT", "ok LABEL", "wrong LABEL",
//                          "position N"; "\n" two characters for a line feed)
//   choice RC              every answer of the newest harness quiz judged
//                          with RC: 0 right, 1 wrong, 2 restart the play
//   overview FILE          a bidding table read from the fixture FILE and
//                          opened as the lesson runner opens it (lines
//                          "title TEXT", "heading TEXT", "row LEFT|RIGHT")
//   animate SEAT CARD [still]  the card's move (CARD as for click) from the seat's hand to its
//                          place on the table ("still": a move of no length);
//                          the client area is compared before and after, and
//                          the dump names the program's windows over the final place
//   intro                  (anywhere in the script) lets a new user's intro
//                          show; without it commands 1107 and 1109 skip it
//   explain N              the explain mode (2 text only, 3 sounds and texts)
//   declarer SEAT          the declarer that the lesson dialogs sit beside
// The lesson dialogs take their values after the run function's name:
//   rundialog run_extra_praise_dialog COUNT
//   rundialog run_resposne_dialog SOUND|- TEXT (TEXT with "\n" for a line
//                          feed; SOUND "-" for none)
//   rundialog run_more_tricks_dialog REACHED ASK TYPE|-|= SOUND|- TEXT
//                          (TYPE "-" none, "=" empty)
//   speedtest T1 [T2]      the tick differences of the next speed test of
//                          the playing-strength dialog (without T2 only
//                          the first run is timed)
//   totalmem BYTES         the total memory that the speed test reads
// The evaluation dialogs take theirs the same way:
//   rundialog run_eval_dialog OWN KIND V0 V1 V2 V3 C0 C1 C2 C3 (own hand
//                          allowed 0|1, options kind, the excluded viewers
//                          and viewed seats, 255 empty); the dump's function
//                          gets " -> VIEWER VIEWED OPTION MARK" (77: unwritten)
//   rundialog run_hand_eval_dialog VIEWER VIEWED
// The card entry of an Extern seat (modeless: the script goes on at once):
//   rundialog open_card_enter_dialog N|E|S|W
//   rundialog close_card_enter_dialogs
//   printer record|cancel|system  print jobs go to a recording printer (an
//                          enhanced metafile), or its dialog cancels, or
//                          to the system's printers again
//   printjob FORM OPTIONS FILE  a print job of the page; then as printdump
//   printdump FILE         the recording printer's last job: its calls,
//                          text records (text, x, y, width and the width
//                          to the last letter in logical units, sheet) as
//                          JSON, and its sheets as FILE.bmp,
//                          FILE-2.bmp and so on
// Steps also run while a dialog of the start (the first-start
// configuration and its step dialogs) is open before the main window.
//   gstat N                sets the game state as it stands (the boxes
//                          read it when they paint next); refused outside
//                          the game states
//   play CARDS             plays the cards (like SA, H10; '#' the lowest
//                          card the seat on turn may play) in turn as the
//                          play window does after a choice, each followed
//                          up by the core
//   table ACTION ARGS      drives the table centre: card SEAT CARD MARK,
//                          marker SEAT|255 ERASE, bidcomment CALL TEXT,
//                          cardcomment CARD TEXT, update, clear, hide,
//                          show FLAG, delay N, hidden 0|1, gridless 0|1,
//                          notify, auction INDEX, cleartrick, click
//   click BOX X Y, rclick BOX X Y
//                          a left or right press and release at a client
//                          point of an information box (game, dealer,
//                          contract, result) or an outer name box (name0
//                          to name3 by screen position)
//   levels B P             the dealer box's bidding and play levels, as a
//                          lesson step hands them over
//   tricks A E C           the result box's counts as a show-play gives
//                          them (declaring side, defenders, claimed total)
//   stepitems [N]          the current lesson step's items run on N times
//                          (1), each run up to the item that stops it, as
//                          the explanation window's Continue runs them
// The play dialogs take theirs the same way:
//   rundialog run_claim_concede_dialog   the dump's function gets " -> N
//                          GOAL": the number handed back (77: unwritten) and
//                          the goal check after it (1 on, 0 off)
//   rundialog show_play_warning SEAT CARD  (SEAT N, E, S or W; CARD like SA,
//                          H10); the result 1 when the card is taken back
//   judge claim 0|1        the answer of the engine's claim check
//   judge warn 0|1 D M     the answer of the engine's card warning, with the
//                          shortfall D (hundredths of a trick) and the mark M
//   judge engine           the engine answers both again
//   movedialog X Y         moves the newest dialog to that screen point
//   snap FILE.bmp          the main frame's image as it stands, without the
//                          redraw that shot does first
//   remarkfocus            activates the explanation window, the focus to it
//   monitor-at-start       (anywhere in the script) trace lines of Screen
//                          channels reach the monitor window from the start,
//                          before the numbered texts are read
//   progress start|PERCENT  the search-progress display reset (one star), or
//                          a search's percentage shown as stars
//   userplay click|keys    the user's next card: command 281 while a trick is
//                          to start or a Computer seat plays, then the Human
//                          seat's lowest legal card by two clicks or by its
//                          letters and Enter
#include "shell/testhooks.h"

#include <windows.h>
#include <commctrl.h>

#include <mmsystem.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "classlib/application.h"
#include "classlib/dialog.h"
#include "classlib/gauge.h"
#include "classlib/gdi.h"
#include "classlib/mdi.h"
#include "classlib/module.h"
#include "classlib/propsheet.h"
#include "core/auction.h"
#include "core/bridge.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/dealflow.h"
#include "core/dealing.h"
#include "core/dealrecord.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/scoring.h"
#include "core/startup.h"
#include "core/tricks.h"
#include "core/types.h"
#include "dialogs/config_dialogs_logic.h"
#include "dialogs/contents_logic.h"
#include "dialogs/contents_window.h"
#include "dialogs/dialog_logic.h"
#include "dialogs/dialog_services.h"
#include "dialogs/dialog_settings.h"
#include "dialogs/play_dialogs_logic.h"
#include "dialogs/preferences_logic.h"
#include "dialogs/print_dialog_logic.h"
#include "dialogs/print_page_win.h"
#include "dialogs/print_state.h"
#include "dialogs/step_table.h"
#include "graphics/bidding_box.h"
#include "graphics/card_sets.h"
#include "graphics/graphics_services.h"
#include "knowledge/conventions.h"
#include "lessons/lesson_items.h"
#include "lessons/lesson_model.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_reader.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_sink.h"
#include "lessons/lesson_step_run.h"
#include "platform/platform.h"
#include "playengine/strength.h"
#include "shell/app_commands.h"
#include "shell/bidtab_window.h"
#include "shell/control_line.h"
#include "shell/dialog_texts.h"
#include "shell/doc_launch.h"
#include "shell/documents.h"
#include "shell/general_quiz_window.h"
#include "shell/language_library.h"
#include "shell/login_dialog.h"
#include "shell/mdi_child.h"
#include "shell/mdi_client.h"
#include "shell/play_window.h"
#include "shell/play_window_boxes.h"
#include "shell/popup_menu_win.h"
#include "shell/prog_hint_window.h"
#include "shell/record_window.h"
#include "shell/remark_window.h"
#include "shell/screen_metrics.h"
#include "shell/shell_services.h"
#include "shell/sound_player.h"
#include "shell/status_bar.h"
#include "shell/status_bar_win.h"
#include "shell/table_window.h"
#include "shell/text_window.h"

namespace {

// The script holds the step "intro": a new user's intro shows.
bool g_intro_asked = false;
bool g_monitor_at_start = false;

constexpr UINT STEP_MESSAGE = WM_APP + 1;
constexpr UINT_PTR RETRY_TIMER = 1;
constexpr UINT LOGIN_MESSAGE = WM_APP + 2;
constexpr UINT_PTR LOGIN_RETRY_TIMER = 2;
constexpr int WAIT_ROUNDS = 500;  // 20 ms each

struct box_record {
  int kind, buttons, answer;
  std::string caption, text;
  bool answered;
};

struct script_state {
  std::vector<std::string> steps;
  size_t next = 0;
  std::deque<std::vector<std::string>> logins;  // the actions of each login
  std::deque<int> answers;
  std::deque<std::string> answer_gates;  // of each answer: the file it waits for, or ""
  std::vector<std::string> login_actions;  // of the open login dialog
  size_t login_next = 0;
  HWND login_dialog = nullptr;
  std::vector<std::pair<std::string, bool>> sounds;  // path, result
  std::vector<box_record> boxes;
  std::vector<std::pair<UINT, std::string>> commands;
  std::vector<long> bid_calls;  // the long parameter of each command 253
  std::vector<std::string> errors;
  std::vector<HWND> dialogs;  // opened by the dialog verb
  std::string dialog_run;     // the last run function, its result
  int dialog_result = -1;
  std::string traces;
  size_t traces_dumped = 0;
  HWND window = nullptr;
  int wait_rounds = 0;
  bool userplay_sent = false;  // the 281 of a userplay step went
  bool keys_set = false;
  BYTE saved_keys[256]{};
};
script_state g;

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// ---- hooks -----------------------------------------------------------------

int default_answer(int buttons) {
  switch (buttons & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    default: return IDOK;
  }
}

int hook_message_box(int kind, int buttons, const char* caption, const char* text) {
  box_record r{kind, buttons, default_answer(buttons), caption ? caption : "", text ? text : "", false};
  if (!g.answers.empty()) {
    r.answer = g.answers.front();
    r.answered = true;
    g.answers.pop_front();
    const std::string gate = g.answer_gates.front();
    g.answer_gates.pop_front();
    // The harness acts while the box is open (lets a held file go), then
    // lets the answer through.
    if (!gate.empty()) {
      if (FILE* f = std::fopen((gate + ".asked").c_str(), "w")) {
        std::fprintf(f, "%d %d %s|%s", kind, buttons, r.caption.c_str(), r.text.c_str());
        std::fclose(f);
      }
      for (int i = 0; i < 1500 && GetFileAttributesA(gate.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(20);
    }
  }
  g.boxes.push_back(r);
  return r.answer;
}

void hook_login_opened(HWND dialog) {
  g.login_actions = {"play"};
  if (!g.logins.empty()) {
    g.login_actions = g.logins.front();
    g.logins.pop_front();
  }
  g.login_next = 0;
  g.login_dialog = dialog;
  PostMessageA(g.window, LOGIN_MESSAGE, 0, 0);
}

void hook_trace(const char* text) { g.traces += text; }

void observe_command(UINT id, const char* table) {
  g.commands.emplace_back(id, table);
  if (id == CM_BIDOK) g.bid_calls.push_back(static_cast<long>(TWindow::CommandParam()));
}

// ---- JSON --------------------------------------------------------------------

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x80) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);  // code page 1252 read as Latin-1
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string rect_json(const RECT& r) {
  std::ostringstream o;
  o << "[" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "]";
  return o.str();
}

std::string rgb_json(COLORREF c) {
  std::ostringstream o;
  o << "[" << int(GetRValue(c)) << ", " << int(GetGValue(c)) << ", " << int(GetBValue(c)) << "]";
  return o.str();
}

std::string window_text(HWND hwnd) {
  char buf[512] = "";
  GetWindowTextA(hwnd, buf, sizeof buf);
  return buf;
}

// The caption as the window holds it, in UTF-16, read without asking the
// window (an ANSI window would answer through the code page): letters
// outside the ANSI code page survive.
std::string wide_caption_json(HWND hwnd) {
  wchar_t buf[512];
  const int n = InternalGetWindowText(hwnd, buf, static_cast<int>(sizeof buf / sizeof buf[0]));
  std::string out = "\"";
  for (int i = 0; i < n; ++i) {
    const unsigned c = buf[i];
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out += esc;
    }
  }
  return out + "\"";
}

void window_json(std::ostringstream& o, HWND hwnd) {
  char cls[128];
  GetClassNameA(hwnd, cls, sizeof cls);
  RECT r, c;
  GetWindowRect(hwnd, &r);
  GetClientRect(hwnd, &c);
  o << "{\"class\": " << quoted(cls) << ", \"id\": " << GetDlgCtrlID(hwnd)
    << ", \"caption\": " << quoted(window_text(hwnd)) << ", \"wide\": " << wide_caption_json(hwnd)
    << ", \"style\": " << static_cast<unsigned long>(GetWindowLongA(hwnd, GWL_STYLE))
    << ", \"rect\": " << rect_json(r) << ", \"client\": [" << c.right << ", " << c.bottom << "]"
    << ", \"object\": " << (TWindow::FromHandle(hwnd) ? "true" : "false") << ", \"children\": [";
  bool first = true;
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!first) o << ", ";
    first = false;
    window_json(o, child);
  }
  o << "]}";
}

void menu_json(std::ostringstream& o, HMENU menu, HWND frame, bool enable) {
  o << "[";
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    if (i) o << ", ";
    char text[256] = "";
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    GetMenuItemInfoA(menu, i, TRUE, &info);
    if (info.fType & MFT_SEPARATOR) {
      o << "{\"separator\": true}";
    } else if (info.hSubMenu) {
      if (enable) SendMessageA(frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(info.hSubMenu), MAKELPARAM(i, FALSE));
      o << "{\"text\": " << quoted(text) << ", \"items\": ";
      menu_json(o, info.hSubMenu, frame, enable);
      o << "}";
    } else {
      o << "{\"id\": " << info.wID << ", \"text\": " << quoted(text)
        << ", \"enabled\": " << ((info.fState & MFS_DISABLED) ? "false" : "true")
        << ", \"checked\": " << ((info.fState & MFS_CHECKED) ? "true" : "false") << "}";
    }
  }
  o << "]";
}

TDecoratedMDIFrame* main_frame() {
  TApplication* app = TApplication::Current();
  return app ? dynamic_cast<TDecoratedMDIFrame*>(app->GetMainWindow()) : nullptr;
}

// The text windows, the record text, the monitor, the control line and what
// was started.
void text_windows_json(std::ostringstream& o) {
  o << "\"text_windows\": [";
  const std::vector<TMultiTextWindow*>& all = all_text_windows();
  for (size_t i = 0; i < all.size(); ++i) {
    TMultiTextWindow* w = all[i];
    RECT r{};
    if (w->GetHandle()) GetWindowRect(w->GetHandle(), &r);
    o << (i ? ", " : "") << "{\"kind\": " << w->GetKind() << ", \"rect\": " << rect_json(r)
      << ", \"created\": " << (w->GetHandle() ? "true" : "false") << ", \"pitch\": " << w->GetLinePitch()
      << ", \"tenths\": " << w->GetTextTenths() << ", \"range\": " << w->GetScrollRange()
      << ", \"pos\": " << w->GetScrollPos() << ", \"title\": " << quoted(w->GetTitle())
      << ", \"print_button\": " << (GetDlgItem(w->GetHandle(), PRINT_BUTTON_ID) ? "true" : "false")
      << ", \"print_label\": " << quoted(window_text(GetDlgItem(w->GetHandle(), PRINT_BUTTON_ID)))
      << ", \"style\": " << (w->GetHandle() ? GetWindowLongA(w->GetHandle(), GWL_STYLE) : 0)
      << ", \"buttons\": [";
    const std::vector<TChoiceButton*>& buttons = w->GetChoiceButtons();
    for (size_t k = 0; k < buttons.size(); ++k) {
      RECT b{};
      GetWindowRect(buttons[k]->GetHandle(), &b);
      MapWindowPoints(nullptr, w->GetHandle(), reinterpret_cast<POINT*>(&b), 2);
      o << (k ? ", " : "") << "{\"id\": " << GetDlgCtrlID(buttons[k]->GetHandle()) << ", \"label\": "
        << quoted(buttons[k]->GetCaption()) << ", \"mode\": " << buttons[k]->GetMode() << ", \"rect\": " << rect_json(b)
        << "}";
    }
    o << "]}";
  }
  o << "],\n\"record_text\": " << quoted(get_record_text()) << ",\n\"record_frame\": ";
  if (TMDIChild* f = get_record_frame(); f && f->GetHandle()) {
    RECT r;
    GetWindowRect(f->GetHandle(), &r);
    if (mdi_client) MapWindowPoints(nullptr, mdi_client->GetHandle(), reinterpret_cast<POINT*>(&r), 2);
    o << "{\"rect\": " << rect_json(r) << ", \"style\": " << GetWindowLongA(f->GetHandle(), GWL_STYLE)
      << ", \"caption\": " << quoted(f->GetCaption()) << ", \"icon\": "
      << (SendMessageA(f->GetHandle(), WM_GETICON, ICON_BIG, 0) ? "true" : "false") << "}";
  } else {
    o << "null";
  }
  o << ",\n\"monitor_length\": " << get_monitor_length() << ",\n\"control_line\": ";
  if (TPCLine* line = get_play_control_line()) {
    o << "{\"slots\": [";
    for (int i = 0; i <= line->GetLastIndex(); ++i) {
      const control_slot& s = line->GetSlot(i);
      o << (i ? ", " : "") << "{\"id\": " << s.control_id << ", \"command\": " << s.command << ", \"caption\": "
        << quoted(s.button ? s.button->GetCaption() : "") << ", \"x\": " << s.x << ", \"width\": " << s.width
        << ", \"hidden\": " << s.hidden_by << "}";
    }
    o << "], \"status_text\": " << quoted(line->GetStatusText()) << ", \"status_label\": "
      << quoted(line->GetStatusLabel()) << "}";
  } else {
    o << "null";
  }
  o << ",\n\"started\": [";
  const std::vector<started_program>& started = get_started_programs();
  for (size_t i = 0; i < started.size(); ++i)
    o << (i ? ", " : "") << "{\"call\": " << quoted(started[i].call) << ", \"path\": " << quoted(started[i].path)
      << ", \"result\": " << started[i].result << "}";
  o << "],\n";
}

TDialog* newest_dialog() {
  const std::vector<TDialog*>& open = TDialog::OpenDialogs();
  return open.empty() ? nullptr : open.back();
}

bool is_marked(const std::vector<const void*>& marked, const void* item) {
  for (const void* m : marked)
    if (m == item) return true;
  return false;
}

// The rows of the contents dialog's lists as they are drawn.
void contents_list_json(std::ostringstream& o, HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  const int width = client.right - client.left;
  TWindow* object = TWindow::FromHandle(list);
  auto* chapters = dynamic_cast<TChapterList*>(object);
  auto* steps = dynamic_cast<TStepList*>(object);
  o << "[";
  const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    const LRESULT data = SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
    const LRESULT height = SendMessageA(list, LB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0);
    const bool selected = SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0;
    o << (i ? ", " : "") << "{\"height\": " << height << ", \"selected\": " << (selected ? "true" : "false");
    if (chapters && data) {
      const auto* node = reinterpret_cast<const lesson_node*>(data);
      const section_row r = make_section_row(node, width, g_screen.char_width);
      char path[64];
      format_section_number(node, false, path, sizeof path);
      o << ", \"number\": " << quoted(path) << ", \"text\": " << quoted(r.title) << ", \"font\": " << r.font_kind
        << ", \"columns\": [" << (r.has_counts ? quoted(r.counts) : "") << "], \"x\": ["
        << (r.has_counts ? std::to_string(r.counts_x) : "") << "], \"focus\": "
        << (is_marked(chapters->Marked(), node) ? "true" : "false");
    } else if (steps && data) {
      const auto* step = reinterpret_cast<const lesson_step*>(data);
      const step_row r = make_step_row(step, width, get_solved_mode());
      o << ", \"number\": " << step->number << ", \"text\": " << quoted(r.title) << ", \"columns\": ["
        << quoted(r.seen) << ", " << quoted(r.solved) << "], \"x\": [" << r.seen_x << ", " << r.solved_x
        << "], \"focus\": " << (is_marked(steps->Marked(), step) ? "true" : "false");
    }
    o << "}";
  }
  o << "]";
}

// The texts of a list's or combo box's rows (none for owner-drawn lists
// without strings).
std::string list_items_json(HWND c, bool combo) {
  const LONG style = GetWindowLongA(c, GWL_STYLE);
  if (!combo && (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && !(style & LBS_HASSTRINGS)) return "[]";
  std::string out = "[";
  const int n = static_cast<int>(SendMessageA(c, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    const LRESULT length = SendMessageA(c, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    std::string text(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
    if (length > 0)
      SendMessageA(c, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(std::strlen(text.c_str()));
    out += (i ? ", " : "") + quoted(text);
  }
  return out + "]";
}

// Where the lesson stands and how it goes on, and the statistics options.
void lesson_settings_json(std::ostringstream& o) {
  const act_play& at = get_outer_act_play();
  char section[64] = "", step[STEP_ID_MAX] = "";
  format_section_number(at.section, false, section, sizeof section);
  if (at.step) format_step_id(at.step, step, sizeof step);
  o << ", \"lesson\": {\"read\": " << (get_first_section(false) ? "true" : "false") << ", \"section\": "
    << quoted(section) << ", \"step\": " << quoted(step) << ", \"order\": " << get_step_order()
    << ", \"repeat_mode\": " << get_repeat_mode() << ", \"filters\": [";
  for (int k = 0; k < 4; ++k) {
    bool on = false;
    const int count = get_step_kind_filter(k, &on);
    o << (k ? ", " : "") << "{\"shown\": " << (on ? "true" : "false") << ", \"steps\": " << count << "}";
  }
  o << "], \"division\": " << get_use_second_division() << "}, \"statistics_options\": {\"sort\": "
    << quoted(std::string(1, get_statistics_sort())) << ", \"days\": " << get_statistics_days() << "}";
}

// The running property sheet, once its window exists.
TPropertySheet* running_sheet() {
  TPropertySheet* sheet = TPropertySheet::Active();
  return sheet && sheet->GetHandle() ? sheet : nullptr;
}

// Where the dialog steps act: the running sheet's current page, else the
// newest open dialog.
HWND active_container() {
  if (TPropertySheet* sheet = running_sheet()) return sheet->CurrentPageHandle();
  TDialog* d = newest_dialog();
  return d ? d->GetHandle() : nullptr;
}

// The controls of a dialog or page: id, class, text, style, marks, rows.
void controls_json(std::ostringstream& o, HWND h);

// The running sheet: its caption, pages and current page's controls.
void sheet_json(std::ostringstream& o, TPropertySheet* sheet) {
  HWND page = sheet->CurrentPageHandle();
  const std::vector<TPropertyPage*> pages = sheet->Pages();
  int current = -1, template_id = 0;
  o << "{\"sheet\": true, \"caption\": " << quoted(window_text(sheet->GetHandle())) << ", \"pages\": [";
  for (size_t i = 0; i < pages.size(); ++i) {
    o << (i ? ", " : "") << quoted(pages[i]->GetCaption());
    if (pages[i]->GetHandle() && pages[i]->GetHandle() == page) {
      current = static_cast<int>(i);
      template_id = pages[i]->GetResourceId();
    }
  }
  o << "], \"page\": " << current << ", \"template\": " << template_id << ", \"controls\": [";
  if (page) controls_json(o, page);
  o << "]}";
}

void controls_json(std::ostringstream& o, HWND h) {
  bool first = true;
  for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[64];
    GetClassNameA(c, cls, sizeof cls);
    const std::string k = lower(cls);
    LRESULT rows = -1, selection = -1, position = -1;
    if (k == "msctls_trackbar32") position = SendMessageA(c, TBM_GETPOS, 0, 0);
    if (k == "listbox") {
      rows = SendMessageA(c, LB_GETCOUNT, 0, 0);
      selection = SendMessageA(c, LB_GETCURSEL, 0, 0);
    } else if (k == "combobox") {
      rows = SendMessageA(c, CB_GETCOUNT, 0, 0);
      selection = SendMessageA(c, CB_GETCURSEL, 0, 0);
    }
    const bool button = k == "button";
    o << (first ? "" : ", ") << "{\"id\": " << GetDlgCtrlID(c) << ", \"class\": " << quoted(cls)
      << ", \"text\": " << quoted(window_text(c)) << ", \"wide\": " << wide_caption_json(c)
      << ", \"style\": " << static_cast<unsigned long>(GetWindowLongA(c, GWL_STYLE))
      << ", \"checked\": " << (button && SendMessageA(c, BM_GETCHECK, 0, 0) == BST_CHECKED ? "true" : "false")
      << ", \"enabled\": " << (IsWindowEnabled(c) ? "true" : "false")
      << ", \"visible\": " << (IsWindowVisible(c) ? "true" : "false") << ", \"rows\": " << rows
      << ", \"selection\": " << selection << ", \"position\": " << position;
    if (k == "listbox" || k == "combobox") o << ", \"items\": " << list_items_json(c, k == "combobox");
    o << "}";
    first = false;
  }
}

// Every shown page of the running sheet by index, with the active one and
// Apply's state; the pages that applied in the running or last
// preferences sheet.
void sheet_pages_json(std::ostringstream& o) {
  o << "\"sheet_pages\": ";
  if (TPropertySheet* sheet = running_sheet()) {
    const HWND active = sheet->CurrentPageHandle();
    const std::vector<TPropertyPage*> pages = sheet->Pages();
    int active_index = -1;
    for (size_t i = 0; i < pages.size(); ++i)
      if (pages[i]->GetHandle() && pages[i]->GetHandle() == active) active_index = static_cast<int>(i);
    o << "{\"caption\": " << quoted(window_text(sheet->GetHandle())) << ", \"active\": " << active_index
      << ", \"apply_enabled\": " << (sheet->IsApplyEnabled() ? "true" : "false") << ", \"pages\": [";
    bool first = true;
    for (size_t i = 0; i < pages.size(); ++i) {
      if (!pages[i]->GetHandle()) continue;
      o << (first ? "" : ", ") << "{\"index\": " << i << ", \"template\": " << pages[i]->GetResourceId()
        << ", \"title\": " << quoted(pages[i]->GetCaption()) << ", \"controls\": [";
      controls_json(o, pages[i]->GetHandle());
      o << "]}";
      first = false;
    }
    o << "]}";
  } else {
    o << "null";
  }
  o << ",\n\"pages_applied\": [";
  const std::vector<int>& applied = preferences_pages_applied();
  for (size_t i = 0; i < applied.size(); ++i) o << (i ? ", " : "") << applied[i];
  o << "],\n";
}

// The settings of the conventions, strength, sound and first-start dialogs.
void config_dialog_settings_json(std::ostringstream& o) {
  o << ", \"lead_conv\": [";
  for (int side = 0; side < 2; ++side)
    for (int kind = 0; kind < 2; ++kind)
      o << (side || kind ? ", " : "") << quoted(lead_conv_code(*get_lead_conv(side, kind)));
  o << "], \"signal_conv\": [" << quoted(signal_conv_code(*get_signal_conv(0))) << ", "
    << quoted(signal_conv_code(*get_signal_conv(1))) << "], \"strength\": [";
  for (int side = 0; side < 2; ++side) {
    char text[STRENGTH_TEXT_MAX];
    o << (side ? ", " : "") << quoted(strength_text(text, sizeof text, *get_strength(side, 'C'), 1, ','));
  }
  o << "], \"memory_model\": " << get_memory_model() << ", \"cheating\": " << get_cheating()
    << ", \"explain_mode\": " << get_explain_mode() << ", \"effective_explain_mode\": "
    << get_effective_explain_mode() << ", \"sound_played\": " << (get_sound_played() ? "true" : "false")
    << ", \"have_mp3\": " << (get_have_mp3() ? "true" : "false") << ", \"use_mp3\": "
    << (get_use_mp3() ? "true" : "false") << ", \"init_config_mode\": " << get_init_config_mode()
    << ", \"skip_init_sound_text\": " << get_skip_init_sound_text()
    << ", \"skip_init_playing_strength\": " << get_skip_init_playing_strength();
}

// The newest open dialog of the layer, the last run function's result and
// writes, and the settings that the settings dialogs show.
void active_dialog_json(std::ostringstream& o) {
  o << "\"dialog\": ";
  if (TPropertySheet* sheet = running_sheet()) {
    sheet_json(o, sheet);
  } else if (TDialog* d = newest_dialog(); d && d->GetHandle()) {
    HWND h = d->GetHandle();
    // The language library, else the program's own module.
    char module[MAX_PATH] = "";
    TResourceLibrary* library = load_language_library();
    if (library && d->GetTemplateModule() == library->GetHandle())
      std::snprintf(module, sizeof module, "%s", library->GetPath().c_str());
    else
      GetModuleFileNameA(d->GetTemplateModule(), module, sizeof module);
    const char* base = std::strrchr(module, '\\');
    RECT r;
    GetWindowRect(h, &r);
    o << "{\"template\": " << d->GetResourceId() << ", \"module\": " << quoted(base ? base + 1 : module)
      << ", \"caption\": " << quoted(window_text(h)) << ", \"wide\": " << wide_caption_json(h)
      << ", \"rect\": " << rect_json(r) << ", \"heading\": " << quoted(window_text(GetDlgItem(h, CHAPTER_LABEL_ID)))
      << ", \"lists\": {";
    if (d->GetResourceId() == CONTENTS_DIALOG_ID) {
      o << "\"150\": ";
      contents_list_json(o, GetDlgItem(h, CHAPTER_LIST_ID));
      o << ", \"151\": ";
      contents_list_json(o, GetDlgItem(h, STEP_LIST_ID));
    }
    o << "}, \"focus\": " << GetDlgCtrlID(GetFocus()) << ", \"controls\": [";
    controls_json(o, h);
    o << "], \"gauges\": [";
    bool first = true;
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      auto* gauge = dynamic_cast<TGauge*>(TWindow::FromHandle(c));
      if (!gauge) continue;
      RECT gr;
      GetWindowRect(c, &gr);
      MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&gr), 2);
      const COLORREF colour = gauge->GetColor();
      o << (first ? "" : ", ") << "{\"id\": " << GetDlgCtrlID(c) << ", \"value\": " << gauge->GetValue()
        << ", \"colour\": " << rgb_json(colour) << ", \"visible\": " << (IsWindowVisible(c) ? "true" : "false")
        << ", \"rect\": " << rect_json(gr) << "}";
      first = false;
    }
    o << "]}";
  } else {
    o << "null";
  }
  o << ",\n\"dialog_run\": {\"function\": " << quoted(g.dialog_run) << ", \"result\": " << g.dialog_result
    << ", \"writes\": [";
  const setter_list& writes = last_dialog_writes();
  for (size_t i = 0; i < writes.size(); ++i) {
    static const char* const names[] = {"set_scoring_method", "set_preference_flags2", "set_seat_kind",
                                        "set_seat_view"};
    const setter_call& w = writes[i];
    o << (i ? ", " : "") << "{\"setter\": " << quoted(names[static_cast<int>(w.kind)]) << ", \"a\": " << w.a
      << ", \"b\": " << w.b << ", \"letter\": " << quoted(w.letter ? std::string(1, w.letter) : "") << "}";
  }
  o << "]},\n";
  sheet_pages_json(o);
  o << "\"dialog_settings\": {\"scoring_method\": " << get_scoring_method()
    << ", \"preference_flags\": " << get_preference_flags()
    << ", \"preference_flags2\": " << get_preference_flags2()
    << ", \"bidbox_size\": " << quoted(std::string(1, get_bidbox_size())) << ", \"seats\": [";
  for (int s = 0; s < 4; ++s)
    o << (s ? ", " : "") << "{\"kind\": " << get_seat_kind(s) << ", \"view\": " << get_seat_view(s) << "}";
  o << "]";
  lesson_settings_json(o);
  config_dialog_settings_json(o);
  o << "},\n";
}

// The open login dialog: its template, place, tab order and the colours it
// answered.
void login_json(std::ostringstream& o) {
  const login_dialog_state& s = get_login_dialog_state();
  o << "\"login\": ";
  if (!s.dialog || !IsWindow(s.dialog)) {
    o << "null,\n";
    return;
  }
  RECT r;
  GetWindowRect(s.dialog, &r);
  o << "{\"template\": " << s.template_id << ", \"rect\": " << rect_json(r) << ", \"caption\": "
    << quoted(window_text(s.dialog)) << ", \"logo\": " << quoted(s.logo) << ", \"name\": "
    << quoted(window_text(GetDlgItem(s.dialog, 105))) << ", \"tab_order\": [";
  HWND first = GetNextDlgTabItem(s.dialog, nullptr, FALSE);
  HWND c = first;
  for (int n = 0; c && n < 32; ++n) {
    o << (n ? ", " : "") << GetDlgCtrlID(c);
    c = GetNextDlgTabItem(s.dialog, c, FALSE);
    if (c == first) break;
  }
  RECT logo{};
  if (HWND l = GetDlgItem(s.dialog, 19)) GetWindowRect(l, &logo);
  o << "], \"logo_rect\": " << rect_json(logo) << ", \"info_lines\": [";
  for (int id = 12; id <= 15; ++id) o << (id > 12 ? ", " : "") << quoted(window_text(GetDlgItem(s.dialog, id)));
  o << "], \"colours\": [";
  for (size_t i = 0; i < s.colours.size(); ++i) o << (i ? ", " : "") << quoted(s.colours[i]);
  o << "]},\n";
}

std::string unescape_line_feeds(const std::string& s);
bool click_window(HWND b);
HWND line_button(TPCLine* line, int command);

// The explanation window and the program-hint window.
void remark_json(std::ostringstream& o, HWND frame) {
  o << "\"remark\": ";
  TRemarkWindow* w = remark_window;
  if (!w || !w->GetHandle()) {
    o << "null";
  } else {
    HWND h = w->GetHandle();
    WINDOWPLACEMENT place{};
    place.length = sizeof place;
    GetWindowPlacement(h, &place);
    bool close_entry = false;
    HMENU sys = GetSystemMenu(h, FALSE);
    for (int i = 0; sys && i < GetMenuItemCount(sys); ++i)
      if (GetMenuItemID(sys, i) == SC_CLOSE) close_entry = true;
    o << "{\"owner_is_frame\": " << (GetWindow(h, GW_OWNER) == frame ? "true" : "false")
      << ", \"style\": " << GetWindowLongA(h, GWL_STYLE) << ", \"caption\": " << quoted(w->GetCaption())
      << ", \"close_entry\": " << (close_entry ? "true" : "false")
      << ", \"iconic\": " << (IsIconic(h) ? "true" : "false")
      << ", \"icon\": " << (SendMessageA(h, WM_GETICON, ICON_BIG, 0) ? "true" : "false")
      << ", \"normal_rect\": " << rect_json(place.rcNormalPosition) << ", \"move_index\": " << w->move_index
      << ", \"position\": " << w->position << ", \"has_text\": " << (w->has_text ? "true" : "false")
      << ", \"open_target\": " << quoted(w->GetOpenTarget() ? w->GetOpenTarget() : "") << ", \"text\": "
      << quoted(w->GetTextWindow() && w->GetTextWindow()->GetText() ? w->GetTextWindow()->GetText() : "")
      << ", \"buttons\": [";
    if (TPCLine* line = w->GetControlLine()) {
      for (int i = 0; i <= line->GetLastIndex(); ++i) {
        const control_slot& s = line->GetSlot(i);
        const bool shown = s.button && s.button->GetHandle() && IsWindowVisible(s.button->GetHandle());
        o << (i ? ", " : "") << "{\"command\": " << s.command << ", \"caption\": "
          << quoted(s.button ? s.button->GetCaption() : "") << ", \"shown\": " << (shown ? "true" : "false") << "}";
      }
    }
    o << "]}";
  }
  o << ",\n\"prog_hint\": ";
  TProgHintWindow* hint = get_prog_hint_window();
  TMDIChild* hint_frame = get_prog_hint_frame();
  if (!hint || !hint->GetHandle()) {
    o << "null";
  } else {
    const char* text = hint->GetTextWindow() ? hint->GetTextWindow()->GetText() : nullptr;
    o << "{\"text\": " << quoted(text ? text : "")
      << ", \"checked\": " << (hint->GetCheckBox() && hint->GetCheckBox()->IsChecked() ? "true" : "false");
    if (hint_frame && hint_frame->GetHandle())
      o << ", \"caption\": " << quoted(hint_frame->GetCaption())
        << ", \"style\": " << GetWindowLongA(hint_frame->GetHandle(), GWL_STYLE) << ", \"icon\": "
        << (SendMessageA(hint_frame->GetHandle(), WM_GETICON, ICON_BIG, 0) ? "true" : "false");
    o << "}";
  }
  o << ",\n\"prog_hint_nr\": " << get_prog_hint_nr() << ",\n";
}

// One explanation function with its arguments.
void run_remark(const std::string& rest) {
  std::istringstream in(rest);
  std::string what;
  in >> what;
  std::string args;
  std::getline(in, args);
  if (!args.empty() && args[0] == ' ') args.erase(0, 1);
  int a = 0, b = 0, c = 0;
  const int n = std::sscanf(args.c_str(), "%d %d %d", &a, &b, &c);
  if (what == "update") {
    static std::string text;
    text = unescape_line_feeds(args);
    update_remark_window(text.c_str(), false, "harness");
  } else if (what == "open" && n >= 1) {
    open_remark_window(a != 0);
  } else if (what == "control" && n == 3) {
    control_remark(a, b != 0, c != 0);
  } else if (what == "open-button") {
    static std::string name;
    name = args;
    show_open_button(name.c_str());
  } else if (what == "size" && n >= 1) {
    set_remark_size_mode(a != 0);
  } else if (what == "pos" && n >= 1) {
    set_pos_remark_window(a);
  } else if (what == "move" && n >= 1) {
    set_remark_move_index(a);
  } else if (what == "check") {
    check_remark_position();
  } else if (what == "expl") {
    const std::string text = unescape_line_feeds(args);
    add_expl_text(text.c_str(), 1);
  } else if (what == "clear-expl") {
    clear_expl_text();
  } else if (what == "name" && n >= 2) {
    name_remark(a, b);
  } else if (what == "click" && n >= 1) {
    if (!remark_window || !click_window(line_button(remark_window->GetControlLine(), a)))
      g.errors.push_back("remark click: no visible button " + args);
  } else {
    g.errors.push_back("bad remark step: " + rest);
  }
}

// ---- the hands of the play window ------------------------------------------

int seat_of_letter(const std::string& w) {
  if (w.size() != 1) return -1;
  const char* p = std::strchr("NESW", std::toupper(static_cast<unsigned char>(w[0])));
  return p ? static_cast<int>(p - "NESW") : -1;
}

int card_of_name(const std::string& w) {
  if (w.size() < 2) return -1;
  const char* suit = std::strchr("CDHS", std::toupper(static_cast<unsigned char>(w[0])));
  if (!suit) return -1;
  std::string rank = w.substr(1);
  if (rank == "10") rank = "T";
  if (rank.size() != 1) return -1;
  const char* r = std::strchr("23456789TJQKA", std::toupper(static_cast<unsigned char>(rank[0])));
  return r ? make_card(static_cast<int>(r - "23456789TJQKA"), static_cast<int>(suit - "CDHS")) : -1;
}

// The hand window of the seat and a client point on the card's strip.
TPlayer* hand_point(int seat, int card, POINT* at) {
  TPlayWindow* pw = get_play_window();
  TPlayer* hand = pw && is_seat(seat) ? pw->hand(seat) : nullptr;
  if (!hand || !hand->GetHandle() || card < 0) return nullptr;
  POINT p{};
  if (!hand->GetCardPos(card, &p)) return nullptr;
  ScreenToClient(hand->GetHandle(), &p);
  *at = POINT{p.x + 3, p.y + 8};
  return hand;
}

void send_mouse(TPlayer* hand, UINT msg, POINT at) {
  SendMessageA(hand->GetHandle(), msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(at.x, at.y));
}

// A move of `pixels` from the point toward the table.
POINT toward_table(int position, POINT at, int pixels) {
  switch (position) {
    case POS_TOP: return POINT{at.x, at.y + pixels};
    case POS_RIGHT: return POINT{at.x - pixels, at.y};
    case POS_BOTTOM: return POINT{at.x, at.y - pixels};
    default: return POINT{at.x + pixels, at.y};
  }
}

bool hand_verb(const std::string& verb, const std::string& rest) {
  std::istringstream in(rest);
  std::string seat_word, card_word;
  int pixels = 0;
  in >> seat_word;
  const int seat = seat_of_letter(seat_word);
  if (verb == "cancelmode") {
    TPlayWindow* pw = get_play_window();
    TPlayer* hand = pw && seat >= 0 ? pw->hand(seat) : nullptr;
    if (!hand || !hand->GetHandle()) return false;
    SendMessageA(hand->GetHandle(), WM_CANCELMODE, 0, 0);
    return true;
  }
  in >> card_word;
  if (verb == "drag" && !(in >> pixels)) return false;
  int card = card_of_name(card_word);
  if (!card_word.empty() && card_word[0] == '#') {
    // The n-th card the hand holds, clubs first, each suit from the top.
    TPlayWindow* pw = get_play_window();
    TPlayer* h = pw && seat >= 0 ? pw->hand(seat) : nullptr;
    int n = std::atoi(card_word.c_str() + 1);
    card = -1;
    for (int s = 0; h && s < 4 && card < 0; ++s)
      for (int i = 0; i < h->state().count_suit(s) && card < 0; ++i)
        if (--n == 0) card = h->state().suits[s][i].card_code;
  }
  POINT at{};
  TPlayer* hand = hand_point(seat, card, &at);
  if (!hand) return false;
  send_mouse(hand, WM_LBUTTONDOWN, at);
  if (verb == "drag") {
    send_mouse(hand, WM_MOUSEMOVE, toward_table(hand->position(), at, pixels));
    send_mouse(hand, WM_LBUTTONUP, toward_table(hand->position(), at, pixels));
    return true;
  }
  send_mouse(hand, WM_LBUTTONUP, at);
  if (verb == "dblclick") {
    SendMessageA(hand->GetHandle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    MSG msg;
    while (PeekMessageA(&msg, hand->GetHandle(), WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) DispatchMessageA(&msg);
  }
  return true;
}

void int_list(std::ostringstream& o, const int32_t* v, int n) {
  o << "[";
  for (int i = 0; i < n; ++i) o << (i ? ", " : "") << v[i];
  o << "]";
}

void slot_json(std::ostringstream& o, const suit_slot& sl) {
  o << "[" << sl.x << ", " << sl.y << ", " << sl.first << ", " << sl.last << ", " << (sl.right_aligned ? 1 : 0) << "]";
}

void window_rect_json(std::ostringstream& o, TWindow* w, TPlayWindow* pw) {
  RECT r{};
  if (w && w->GetHandle()) {
    GetWindowRect(w->GetHandle(), &r);
    MapWindowPoints(nullptr, pw->GetHandle(), reinterpret_cast<POINT*>(&r), 2);
  }
  o << "[" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "]";
}

void point_json(std::ostringstream& o, const box_point& p) { o << "[" << p.x << ", " << p.y << "]"; }

void screen_rect_json(std::ostringstream& o, TWindow* w) {
  RECT r{};
  if (w && w->GetHandle()) GetWindowRect(w->GetHandle(), &r);
  o << "[" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "]";
}

// The information boxes (texts as built, what the last paint drew) and the
// name boxes (outer by position, then the inner ones).
void boxes_json(std::ostringstream& o, TPlayWindow* pw) {
  play_box_set* set = pw->box_set();
  o << ", \"boxes\": [";
  for (int k = 0; set && k < 4; ++k) {
    TBox* b = set->box(k);
    o << (k ? ", " : "") << "{\"kind\": " << b->kind() << ", \"rect\": ";
    window_rect_json(o, b, pw);
    o << ", \"screen\": ";
    screen_rect_json(o, b);
    o << ", \"lines\": [";
    for (int i = 0; i < 3; ++i) o << (i ? ", " : ""), point_json(o, b->lines()[i]);
    o << "], \"texts\": [";
    const auto texts = b->built_texts();
    for (size_t i = 0; i < texts.size(); ++i) o << (i ? ", " : "") << quoted(texts[i]);
    o << "], \"drawn\": [";
    for (size_t i = 0; i < b->last_drawn.size(); ++i) {
      const box_text& t = b->last_drawn[i];
      o << (i ? ", " : "") << "[" << t.x << ", " << t.y << ", " << quoted(t.text) << "]";
    }
    o << "], \"zone\": " << b->click_zone() << ", \"level\": "
      << (k == 1 ? static_cast<TDealerBox*>(b)->level() : -1) << "}";
  }
  o << "], \"names\": [";
  std::vector<TPlayerBox*> names;
  for (int p = 0; set && p < 4; ++p) names.push_back(set->name_box(p));
  for (int s : {NORTH, SOUTH})
    if (set && set->inner_box(s)) names.push_back(set->inner_box(s));
  for (size_t i = 0; i < names.size(); ++i) {
    TPlayerBox* n = names[i];
    o << (i ? ", " : "") << "{\"position\": " << n->position() << ", \"inner\": " << (n->inner() ? 1 : 0)
      << ", \"visible\": " << (n->GetHandle() && IsWindowVisible(n->GetHandle()) ? 1 : 0) << ", \"rect\": ";
    window_rect_json(o, n, pw);
    o << ", \"screen\": ";
    screen_rect_json(o, n);
    o << ", \"seat\": " << n->last.seat << ", \"form\": " << n->last.form << ", \"text\": " << quoted(n->last.text)
      << ", \"icon\": " << n->last.icon << ", \"glyph\": " << int(n->last.glyph) << ", \"row_order\": "
      << n->row_order() << ", \"text_at\": ";
    point_json(o, n->last.text_at);
    o << ", \"glyph_at\": ";
    point_json(o, n->last.glyph_at);
    o << ", \"icon_at\": ";
    point_json(o, n->last.icon_at);
    o << "}";
  }
  o << "], \"box_rects\": [";
  for (int k = 0; k < 4; ++k) o << (k ? ", " : ""), int_list(o, g_layout.box_rects[k], 4);
  o << "], \"name_rects\": [";
  for (int p = 0; p < 4; ++p) o << (p ? ", " : ""), int_list(o, g_layout.name_rects[p], 4);
  o << "]";
}

// The play window's inputs of the layout, its hands and the marks drawn.
void play_json(std::ostringstream& o) {
  TPlayWindow* pw = get_play_window();
  o << "\"play\": ";
  if (!pw) {
    o << "null,\n";
    return;
  }
  const card_metrics& c = hand_card_metrics;
  const layout_metrics& l = g_layout;
  o << "{\"cards\": [" << c.max_width << ", " << c.max_height << ", " << c.width << ", " << c.height << ", " << c.rise
    << "], \"frame\": [" << GetSystemMetrics(SM_CXFRAME) << ", " << GetSystemMetrics(SM_CYFRAME) << ", "
    << GetSystemMetrics(SM_CYCAPTION) << ", " << GetSystemMetrics(SM_CYBORDER) << "], \"arc_option\": "
    << ((get_preference_flags() & PREF_DISPLAY_NS_HANDS_AS_ARC) ? 1 : 0) << ", \"layout\": {\"arc_hands\": "
    << int(l.arc_hands) << ", \"seat_markers\": " << int(l.large_screen) << ", \"marker\": " << l.name_extra_x
    << ", \"box_width\": " << l.box_width << ", \"ns_card_step\": " << l.ns_card_step << ", \"ns_suit_gap\": "
    << l.ns_suit_gap << ", \"ew_card_step\": " << l.ew_card_step << ", \"ew_row_step\": " << l.ew_suit_gap
    << ", \"hand_margin_x\": " << l.hand_margin_x << ", \"hand_margin_y\": " << l.hand_margin_y
    << ", \"table_gap_x\": " << l.table_gap_x << ", \"row_gap_y\": " << l.row_gap_y
    << ", \"control_line_height\": " << l.control_line_height << ", \"line_pitch\": " << l.name_line_step
    << ", \"button_gap\": " << l.button_gap << ", \"button_width\": " << l.button_width
    << ", \"client_rect\": ";
  int_list(o, l.client_rect, 4);
  o << ", \"window_rect\": ";
  int_list(o, l.window_rect, 4);
  o << ", \"table_rect\": ";
  int_list(o, l.table_rect, 4);
  o << "}, \"hands\": [";
  for (int seat = 0; seat < 4; ++seat) {
    TPlayer* h = pw->hand(seat);
    if (!h) continue;
    const hand_state& st = h->state();
    RECT r{}, screen{};
    if (h->GetHandle()) {
      GetWindowRect(h->GetHandle(), &r);
      screen = r;
      MapWindowPoints(nullptr, pw->GetHandle(), reinterpret_cast<POINT*>(&r), 2);
    }
    o << (seat ? ", " : "") << "{\"seat\": " << seat << ", \"position\": " << st.position << ", \"rect\": ["
      << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "], \"screen\": " << rect_json(screen)
      << ", \"suits\": [";
    for (int s = 0; s < 4; ++s) {
      o << (s ? ", " : "") << "[";
      for (int i = 0; i < st.count_suit(s); ++i)
        o << (i ? ", " : "") << "[" << st.suits[s][i].card_code << ", " << st.suits[s][i].mark << "]";
      o << "]";
    }
    o << "], \"faceup_slots\": [";
    for (int s = 0; s < 4; ++s) o << (s ? ", " : ""), slot_json(o, st.faceup_slots[s]);
    o << "], \"facedown_slots\": [";
    for (int s = 0; s < 4; ++s) o << (s ? ", " : ""), slot_json(o, st.facedown_slots[s]);
    o << "], \"wrap_suit\": " << st.wrap_suit << ", \"overflow_slot\": ";
    slot_json(o, st.overflow_slot);
    o << ", \"face_down\": " << (st.face_down ? "true" : "false") << ", \"review_clicks\": "
      << (h->ReviewClicks() ? "true" : "false") << "}";
  }
  o << "], \"bars\": ";
  if (pw->last_bars) {
    o << "[";
    for (int i = 0; i < 4; ++i) {
      const hand_rect& b = pw->last_bars->rects[i];
      o << (i ? ", " : "") << "{\"rect\": [" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom
        << "], \"red\": " << (pw->last_bars->red[i] ? "true" : "false") << "}";
    }
    o << "]";
  } else {
    o << "null";
  }
  o << ", \"dealer\": " << get_dealer() << ", \"gstat\": " << get_gstat() << ", \"arrows_drawn\": " << pw->arrows_drawn << ", \"ns_switched\": " << (pw->ns_switched() ? "true" : "false");
  boxes_json(o, pw);
  o << "},\n";
}

// ---- the side windows: choice quiz, bidding table, card move ---------------

// The fixture records live as long as the program: a replaced window may be
// deleted only after the command that replaced it.
struct harness_quiz {
  std::deque<std::string> strings;
  std::deque<lesson_text> texts;
  std::deque<gquiz_choice> choices;
  gquiz_item item{};
  overview_item overview{};
  std::deque<overview_elem> elems;
  lesson_step restart_step{};
  lesson_item restart_item{};
  set_record restart_set{};
};
std::deque<harness_quiz> g_quizzes;

struct animation_record {
  bool done = false;
  POINT from{}, to{};
  int card = -1, changed_outside = 0, changed_inside = 0, wrong_inside = 0, width = 0, height = 0;
  std::vector<std::string> over;  // the program's windows over the final place, as JSON records
};
animation_record g_animation;

std::string unescape_line_feeds(const std::string& s);
void show_on_screen(int channel);

const char* keep(harness_quiz& q, const std::string& text) {
  q.strings.push_back(unescape_line_feeds(text));
  return q.strings.back().c_str();
}

lesson_text* keep_text(harness_quiz& q, const std::string& text) {
  q.texts.push_back(lesson_text{0, 0, keep(q, text)});
  return &q.texts.back();
}

bool read_fixture(const std::string& path, std::vector<std::pair<std::string, std::string>>* lines) {
  std::ifstream f(path);
  if (!f) return false;
  std::string line;
  while (std::getline(f, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t blank = line.find(' ');
    lines->push_back({line.substr(0, blank), blank == std::string::npos ? "" : line.substr(blank + 1)});
  }
  return true;
}

bool run_quiz_fixture(const std::string& path) {
  show_on_screen(4);  // the quiz window's channel
  std::vector<std::pair<std::string, std::string>> lines;
  if (!read_fixture(path, &lines)) return false;
  harness_quiz& q = g_quizzes.emplace_back();
  q.item.position = 255;
  gquiz_choice** tail = &q.item.first;
  for (const auto& [key, value] : lines) {
    uint16_t quiz_class = 0;
    if (key == "heading") q.item.heading = keep_text(q, value);
    else if (key == "position") q.item.position = static_cast<uint16_t>(std::atoi(value.c_str()));
    else if (key == "hint") quiz_class = QC_HINT;
    else if (key == "ok") quiz_class = QC_OK;
    else if (key == "wrong") quiz_class = QC_WRONG;
    else if (!key.empty()) return false;
    if (!quiz_class) continue;
    gquiz_choice& c = q.choices.emplace_back();
    c.quiz_class = quiz_class;
    c.seat = 255;
    c.label = keep(q, value);
    *tail = &c;
    tail = &c.next;
  }
  return run_gquiz(&q.item);
}

// Every answer of the newest quiz gives rc when chosen.
bool set_choice_result(int rc) {
  if (g_quizzes.empty() || rc < 0 || rc > 2) return false;
  harness_quiz& q = g_quizzes.back();
  q.restart_set.command = 12;
  q.restart_item = lesson_item{IK_SET, &q.restart_set, nullptr};
  q.restart_step.items = &q.restart_item;
  for (gquiz_choice& c : q.choices) {
    if (c.quiz_class == QC_HINT) continue;
    c.quiz_class = rc == 1 ? QC_WRONG : QC_OK;
    c.nested = rc == 2 ? &q.restart_step : nullptr;
  }
  return true;
}

bool open_overview_fixture(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> lines;
  if (!read_fixture(path, &lines)) return false;
  harness_quiz& q = g_quizzes.emplace_back();
  overview_elem** tail = &q.overview.first;
  for (const auto& [key, value] : lines) {
    if (key == "title") {
      q.overview.title = keep(q, value);
    } else if (key == "heading") {
      q.overview.heading = keep_text(q, value);
    } else if (key == "row") {
      const size_t bar = value.find('|');
      overview_elem& e = q.elems.emplace_back();
      e.label = keep(q, value.substr(0, bar));
      e.text = keep_text(q, bar == std::string::npos ? "" : value.substr(bar + 1));
      *tail = &e;
      tail = &e.next;
    } else if (!key.empty()) {
      return false;
    }
  }
  open_overview(&q.overview);
  return true;
}

// The play window's client area with its children, row by row.
std::vector<COLORREF> client_pixels(HWND w, int* width, int* height) {
  RECT r{};
  GetClientRect(w, &r);
  *width = r.right, *height = r.bottom;
  std::vector<COLORREF> out;
  if (r.right <= 0 || r.bottom <= 0) return out;
  HDC dc = GetDCEx(w, nullptr, DCX_CACHE);
  HDC mem = CreateCompatibleDC(dc);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = r.right;
  info.bmiHeader.biHeight = -r.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bmp && bits) {
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
    GdiFlush();
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    out.assign(p, p + static_cast<size_t>(r.right) * static_cast<size_t>(r.bottom));
    for (COLORREF& c : out) c &= 0xFFFFFF;
    SelectObject(mem, old);
  }
  if (bmp) DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(w, dc);
  return out;
}

// Whether window a lies above window b on the screen: the two ancestors
// just below the first parent they share, in that parent's z-order. A window
// never lies above its own ancestor or descendant.
bool lies_above(HWND a, HWND b) {
  std::vector<HWND> up_a, up_b;  // each from the window up to the desktop
  for (HWND h = a; h; h = GetAncestor(h, GA_PARENT)) up_a.push_back(h);
  for (HWND h = b; h; h = GetAncestor(h, GA_PARENT)) up_b.push_back(h);
  size_t i = up_a.size(), j = up_b.size();
  while (i > 0 && j > 0 && up_a[i - 1] == up_b[j - 1]) --i, --j;
  if (i == 0 || j == 0) return false;
  for (HWND h = GetWindow(up_a[i - 1], GW_HWNDNEXT); h; h = GetWindow(h, GW_HWNDNEXT))
    if (h == up_b[j - 1]) return true;
  return false;
}

BOOL CALLBACK collect_window(HWND h, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
  return TRUE;
}

// Every visible window of this program that lies above the play window and
// covers part of the screen rectangle: what a card drawn there cannot show
// through. Each as {class, text, rect on the screen}.
std::vector<std::string> windows_over(HWND play, const RECT& place) {
  std::vector<HWND> all, top;
  EnumWindows(collect_window, reinterpret_cast<LPARAM>(&top));
  for (HWND h : top) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid != GetCurrentProcessId()) continue;
    all.push_back(h);
    EnumChildWindows(h, collect_window, reinterpret_cast<LPARAM>(&all));
  }
  std::vector<std::string> out;
  for (HWND h : all) {
    RECT r{}, common{};
    if (!IsWindowVisible(h) || !GetWindowRect(h, &r) || !IntersectRect(&common, &r, &place)) continue;
    if (!lies_above(h, play)) continue;
    char cls[64] = "";
    GetClassNameA(h, cls, sizeof cls);
    out.push_back("{\"class\": " + quoted(cls) + ", \"text\": " + quoted(window_text(h)) +
                  ", \"rect\": " + rect_json(r) + "}");
  }
  return out;
}

bool animate_step(const std::string& rest) {
  std::istringstream in(rest);
  std::string seat_word, card_word, mode;
  in >> seat_word >> card_word >> mode;
  const int seat = seat_of_letter(seat_word);
  int card = card_of_name(card_word);
  TPlayWindow* pw = get_play_window();
  TPlayer* hand = pw && seat >= 0 ? pw->hand(seat) : nullptr;
  if (hand && !card_word.empty() && card_word[0] == '#') {
    // The n-th card the hand holds, clubs first, each suit from the top.
    int n = std::atoi(card_word.c_str() + 1);
    for (int s = 0; s < 4 && card < 0; ++s)
      for (int i = 0; i < hand->state().count_suit(s) && card < 0; ++i)
        if (--n == 0) card = hand->state().suits[s][i].card_code;
  }
  if (!hand || !hand->GetHandle() || card < 0 || !hand_card_set) return false;
  POINT from{};
  if (!hand->GetCardPos(card, &from)) {
    g.errors.push_back("animate: the hand cannot show the card");
    return false;
  }
  POINT to = from;
  if (mode != "still") {
    if (play_table_api* t = get_table()) {
      const screen_point p = t->GetPlayedCardScreenPos(seat);
      to = POINT{p.x, p.y};
    } else {
      // Until the table centre knows the places of played cards: the middle
      // of the table's rectangle.
      const int32_t* r = g_layout.table_rect;
      to = POINT{(r[0] + r[2] - hand_card_set->metrics->width) / 2, (r[1] + r[3] - hand_card_set->metrics->height) / 2};
      ClientToScreen(pw->GetHandle(), &to);
    }
  }
  HWND w = pw->GetHandle();
  animation_record a;
  a.card = card;
  a.from = from, a.to = to;
  int width = 0, height = 0;
  const std::vector<COLORREF> before = client_pixels(w, &width, &height);
  pw->AnimateCardMove(screen_point{from.x, from.y}, screen_point{to.x, to.y}, card);
  const std::vector<COLORREF> after = client_pixels(w, &width, &height);
  a.width = hand_card_set->metrics->width, a.height = hand_card_set->metrics->height;
  a.over = windows_over(w, RECT{to.x, to.y, to.x + a.width, to.y + a.height});
  if (before.size() != after.size() || before.empty()) {
    g.errors.push_back("animate: no capture");
    return false;
  }
  POINT target = to;
  ScreenToClient(w, &target);
  const bool moved = from.x != to.x || from.y != to.y;
  HDC pic = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(pic, hand_card_set->pictures[card]);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      const bool inside = moved && x >= target.x && x < target.x + a.width && y >= target.y && y < target.y + a.height;
      if (!inside) {
        a.changed_outside += after[i] != before[i];
        continue;
      }
      a.changed_inside += after[i] != before[i];
      a.wrong_inside += after[i] != (GetPixel(pic, x - target.x, y - target.y) & 0xFFFFFF);
    }
  SelectObject(pic, old);
  DeleteDC(pic);
  a.to = target;
  ScreenToClient(w, &a.from);
  a.done = true;
  g_animation = a;
  return true;
}

void side_child_json(std::ostringstream& o, HWND parent) {
  bool first = true;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    char cls[64];
    GetClassNameA(c, cls, sizeof cls);
    o << (first ? "" : ", ") << "{\"id\": " << GetDlgCtrlID(c) << ", \"class\": " << quoted(cls)
      << ", \"text\": " << quoted(window_text(c)) << ", \"visible\": " << (IsWindowVisible(c) ? "true" : "false")
      << ", \"rect\": " << rect_json(r) << "}";
    first = false;
  }
}

// A side window's caption, rectangle, client size and children, its record
// left open for what the window adds.
void side_window_head_json(std::ostringstream& o, HWND h) {
  RECT r{}, c{};
  GetWindowRect(h, &r);
  GetClientRect(h, &c);
  o << "{\"caption\": " << quoted(window_text(h)) << ", \"rect\": " << rect_json(r) << ", \"client\": ["
    << c.right << ", " << c.bottom << "], \"children\": [";
  side_child_json(o, h);
  o << "]";
}

// The choice quiz and bidding-table windows, the quiz's answer mark and the
// last card move.
void side_windows_json(std::ostringstream& o) {
  o << "\"side_windows\": {\"quiz\": ";
  if (general_quiz_window && general_quiz_window->GetHandle()) {
    side_window_head_json(o, general_quiz_window->GetHandle());
    o << "}";
  } else {
    o << "null";
  }
  o << ", \"bidtab\": ";
  if (bidtab_window && bidtab_window->GetHandle()) {
    side_window_head_json(o, bidtab_window->GetHandle());
    o << ", \"item_heights\": [";
    HWND list = bidtab_window->list ? bidtab_window->list->GetHandle() : nullptr;
    const LRESULT n = list ? SendMessageA(list, LB_GETCOUNT, 0, 0) : 0;
    for (LRESULT i = 0; i < n; ++i)
      o << (i ? ", " : "") << SendMessageA(list, LB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0);
    // The pixel right of the left column's frame in each of the first rows,
    // and the two row colours.
    o << "], \"row_pixels\": [";
    if (list) {
      UpdateWindow(list);
      HDC dc = GetDC(list);
      const int xs = bidtab_window->list->left_columns * g_screen.char_width;
      for (LRESULT i = 0; i < n && i < 2; ++i) {
        RECT item{};
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        const COLORREF px = GetPixel(dc, xs + 1, item.top + 1) & 0xFFFFFF;
        o << (i ? ", " : "") << rgb_json(px);
      }
      ReleaseDC(list, dc);
    }
    o << "], \"row_colours\": [";
    for (int k = 0; k < 2; ++k) {
      COLORREF col = 0;
      GetColorRef(&col, 60 + k);
      o << (k ? ", " : "") << rgb_json(col);
    }
    o << "]}";
  } else {
    o << "null";
  }
  o << ", \"animation\": ";
  if (g_animation.done) {
    const animation_record& a = g_animation;
    o << "{\"card\": " << a.card << ", \"from\": [" << a.from.x << ", " << a.from.y << "], \"to\": [" << a.to.x
      << ", " << a.to.y << "], \"size\": [" << a.width << ", " << a.height << "], \"changed_outside\": "
      << a.changed_outside << ", \"changed_inside\": " << a.changed_inside << ", \"wrong_inside\": "
      << a.wrong_inside << ", \"over\": [";
    for (size_t i = 0; i < a.over.size(); ++i) o << (i ? ", " : "") << a.over[i];
    o << "]}";
  } else {
    o << "null";
  }
  o << "},\n";
}

// The table centre: its rectangle, geometry, cards, marker, centre text and
// the cells drawn since its last paint began.
void table_json(std::ostringstream& o) {
  TPlayWindow* pw = get_play_window();
  TTable* t = pw ? pw->table_window() : nullptr;
  o << "\"table\": ";
  if (!t || !t->GetHandle()) {
    o << "null,\n";
    return;
  }
  RECT r{};
  GetWindowRect(t->GetHandle(), &r);
  MapWindowPoints(nullptr, pw->GetHandle(), reinterpret_cast<POINT*>(&r), 2);
  const auto rect = [&](const tc_rect& x) {
    o << "[" << x.left << ", " << x.top << ", " << x.right << ", " << x.bottom << "]";
  };
  const table_geometry_values& g = t->geometry();
  const table_input in = t->input();
  o << "{\"rect\": [" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "], \"input\": ["
    << in.width << ", " << in.height << ", " << in.max_width << ", " << in.max_height << ", " << in.card_width << ", "
    << in.card_height << ", " << in.margin_x << ", " << in.margin_y << ", " << in.screen_mode << ", " << in.char_width
    << ", " << in.char_height << ", " << (in.tall ? 1 : 0) << ", " << in.extra_line << ", " << in.box_indent << ", "
    << in.box_line_unit << "], \"row_height\": " << g.row_height << ", \"header_top\": " << g.header_top
    << ", \"separator_y\": " << g.separator_y << ", \"first_row_top\": " << g.first_row_top << ", \"columns\": ["
    << g.column_left[0] << ", " << g.column_left[1] << ", " << g.column_left[2] << ", " << g.column_left[3]
    << "], \"rows\": " << g.rows << ", \"card_places\": [";
  for (int p = 0; p < 4; ++p) o << (p ? ", " : "") << "[" << g.card_places[p].x << ", " << g.card_places[p].y << "]";
  o << "], \"positions\": [";
  for (int s = 0; s < 4; ++s) o << (s ? ", " : "") << pw->PositionOfSeat(s);
  o << "], \"cards\": [";
  for (int s = 0; s < 4; ++s) o << (s ? ", " : "") << "[" << t->cards().card[s] << ", " << t->cards().mark[s] << "]";
  o << "], \"marker\": " << t->marker_seat() << ", \"arrows\": [";
  if (t->marker_seat() != 255) {
    RECT c;
    GetClientRect(t->GetHandle(), &c);
    const auto corners = turn_arrow_corners({c.left, c.top, c.right, c.bottom}, hand_card_metrics.max_width,
                                            hand_card_metrics.max_height, pw->PositionOfSeat(t->marker_seat()) & 3);
    o << "[" << corners[0].x << ", " << corners[0].y << "], [" << corners[1].x << ", " << corners[1].y << "]";
  }
  o << "], \"centre_text\": " << quoted(t->centre_text()) << ", \"comment_call\": " << t->comment_call()
    << ", \"comment_card\": " << t->comment_card() << ", \"centre_box\": ";
  rect(t->centre_box());
  o << ", \"centre_lines\": " << t->centre_line_count() << ", \"symbol_x\": " << t->centre_symbol_x()
    << ", \"hidden\": " << (t->IsCentreHidden() ? "true" : "false") << ", \"bid_delay\": " << t->bid_delay()
    << ", \"auction_hidden\": " << (t->auction_hidden() ? "true" : "false")
    << ", \"gridless\": " << (t->gridless() ? "true" : "false")
    << ", \"notification\": " << (t->bid_notification() ? "true" : "false") << ", \"cells\": [";
  const auto& cells = t->drawn_cells();
  for (size_t i = 0; i < cells.size(); ++i) {
    o << (i ? ", " : "") << "{\"index\": " << cells[i].index << ", \"mode\": " << cells[i].mode << ", \"rect\": ";
    rect(cells[i].rect);
    o << ", \"mark\": " << quoted(std::string(1, cells[i].mark)) << "}";
  }
  o << "]},\n";
}

// The lowest card (by rank, then clubs to spades) that the seat on turn
// holds and may play; -1 when none.
int lowest_playable_card() {
  const int seat = get_current_player();
  int lead_suit = 0;
  const bool follow = holds_lead_suit(seat, &lead_suit);
  for (int c = 0; c < 52; ++c)
    if (card_owner(c) == seat && get_card_status(c) == 'H' && (!follow || card_suit(c) == lead_suit)) return c;
  return -1;
}

// Plays one card as the play window does after a choice: the trick opened
// when due, the card played and followed up.
bool play_one_card(const std::string& name) {
  const int gstat = get_gstat();
  if (gstat != GS_OPENING_LEAD && gstat != GS_PLAY) return false;
  if (get_trick_nr() < 0 || (get_trick_pos() == 3 && is_trick_complete())) advance_play(true);
  const int card = name == "#" ? lowest_playable_card() : card_of_name(name);
  if (card < 0 || card > 51) return false;
  const bool opening_lead = get_trick_nr() == 0 && get_trick_pos() == 0;
  if (!play_card(card, true)) return false;
  if (opening_lead) expose_dummy();
  for (int seat = 0; seat < 4; ++seat)
    if (seat != get_dummy()) send_player_msg(seat, PM_CARD_PLAYED, "");
  if (!is_trick_complete()) {
    advance_play(true);
  } else {
    settle_trick();
    if (get_trick_nr() == 12) finish_play();
    else advance_play(true);
  }
  return true;
}

// The deal as the flow sees it: the game state, the calls, the contract,
// the tricks, the bidding box, the review and the card selection.
void deal_json(std::ostringstream& o) {
  o << "\"deal\": {\"gstat\": " << get_gstat() << ", \"calls\": [";
  for (int i = 0; i <= get_last_call_index(); ++i) o << (i ? ", " : "") << get_call(i);
  o << "], \"contract\": {\"level\": " << get_contract_level() << ", \"strain\": " << get_contract_strain()
    << ", \"declarer\": " << get_declarer() << "}, \"tricks\": {\"trick\": " << get_trick_nr()
    << ", \"position\": " << get_trick_pos() << ", \"player\": " << get_current_player()
    << ", \"declarer\": " << get_declarer_tricks() << ", \"defenders\": " << get_defender_tricks()
    << "}, \"box\": " << (bidding_box && bidding_box->GetHandle() ? "true" : "false");
  TPlayWindow* pw = get_play_window();
  TTable* t = pw ? pw->table_window() : nullptr;
  o << ", \"review\": {\"mode\": " << (t ? t->review_mode : 0) << ", \"trick\": " << (t ? t->review_trick : 0)
    << "}, \"selection\": {\"card\": " << (pw ? pw->selection().selected_card : 255)
    << ", \"seat\": " << (pw ? pw->selection().selected_seat : 255)
    << "}, \"auto_play\": " << (mdi_client && mdi_client->auto_play ? "true" : "false")
    << ", \"engine_sees_auto_play\": " << (is_autoplay_on() ? "true" : "false") << ", \"played\": [";
  // The tricks begun so far: each seat's card (255 none), the leader and the winner.
  for (int j = 0; j <= get_trick_nr() && j < 13; ++j) {
    const trick_record* t = get_trick(j);
    if (!t) break;
    o << (j ? ", " : "") << "{\"cards\": [" << t->card[0] << ", " << t->card[1] << ", " << t->card[2] << ", "
      << t->card[3] << "], \"leader\": " << t->leader << ", \"winner\": " << t->winner << "}";
  }
  o << "]},\n";
}

bool queue_idle();

// The user's next card of the play: command 281 when a trick is to be
// started or a Computer seat is to play, then, once the computer's cards
// are down, the Human seat's lowest legal card by two clicks ("click") or
// by its letters and Enter ("keys"). 1 done, 0 not yet, -1 refused.
int user_play_step(const std::string& how) {
  if (how != "click" && how != "keys") return -1;
  if (!queue_idle()) return 0;
  const int gstat = get_gstat();
  if (gstat >= 7) return -1;
  const int seat = get_current_player();
  const bool trick_done = gstat == 6 && is_seat(seat) && get_trick_card(seat) != NO_CARD;
  if (gstat == 4 || gstat == 5 || trick_done || (is_seat(seat) && get_seat_kind(seat) == SK_COMPUTER)) {
    if (g.userplay_sent) return 0;
    g.userplay_sent = true;
    if (mdi_client) PostMessageA(mdi_client->GetHandle(), WM_COMMAND, 281, 0);
    return 0;
  }
  if (gstat != 6 || !is_seat(seat) || get_seat_kind(seat) != SK_HUMAN) return -1;
  g.userplay_sent = false;
  const int card = lowest_card_choice(seat);
  if (card == NO_CARD) return -1;
  const std::string name = {"CDHS"[card_suit(card)], "23456789TJQKA"[card_rank(card)]};
  if (how == "click") {
    const std::string target = std::string(1, "NESW"[seat]) + " " + name;
    return hand_verb("click", target) && hand_verb("click", target) ? 1 : -1;
  }
  TPlayWindow* pw = get_play_window();
  if (!pw || !pw->GetHandle()) return -1;
  for (const int vk : {static_cast<int>(name[0]), static_cast<int>(name[1]), VK_RETURN}) {
    PostMessageA(pw->GetHandle(), WM_KEYDOWN, static_cast<WPARAM>(vk), 1);
    PostMessageA(pw->GetHandle(), WM_KEYUP, static_cast<WPARAM>(vk), 1 | (1L << 30) | (1L << 31));
  }
  return 1;
}

bool write_dump(const std::string& path) {
  std::ostringstream o;
  const screen_metrics& s = g_screen;
  o << "{\n\"metrics\": {\"screen_mode\": " << s.screen_mode << ", \"expl_position\": " << s.expl_position
    << ", \"width_class\": " << s.width_class << ", \"side_width\": " << s.side_width
    << ", \"screen_cx\": " << s.screen_cx << ", \"screen_cy\": " << s.screen_cy << ", \"main_rect\": ["
    << s.main_rect[0] << ", " << s.main_rect[1] << ", " << s.main_rect[2] << ", " << s.main_rect[3] << "]"
    << ", \"char_width\": " << s.char_width << ", \"char_height\": " << s.char_height
    << ", \"tall_text\": " << s.tall_text << ", \"font_step\": " << s.font_step << ", \"line_pitch\": " << s.line_pitch
    << ", \"control_line_height\": " << g_layout.control_line_height
    << ", \"view_layout_equal\": " << (std::memcmp(&g_layout, &g_view_layout, sizeof g_layout) == 0 ? "true" : "false")
    << "},\n";

  TDecoratedMDIFrame* frame = main_frame();
  HWND fh = frame ? frame->GetHandle() : nullptr;
  o << "\"windows\": ";
  if (fh) window_json(o, fh);
  else o << "null";
  o << ",\n\"status_parts\": [";
  if (frame && frame->GetStatusBar()) {
    const std::vector<int> parts = frame->GetStatusBar()->GetParts();
    for (size_t i = 0; i < parts.size(); ++i) o << (i ? ", " : "") << parts[i];
  }
  o << "],\n\"menu\": ";
  if (fh && GetMenu(fh)) menu_json(o, GetMenu(fh), fh, true);
  else o << "[]";
  o << ",\n\"child_system_menu\": ";
  if (main_child && main_child->GetHandle()) menu_json(o, GetSystemMenu(main_child->GetHandle(), FALSE), nullptr, false);
  else o << "[]";
  o << ",\n\"commands\": [";
  for (size_t i = 0; i < g.commands.size(); ++i)
    o << (i ? ", " : "") << "{\"id\": " << g.commands[i].first << ", \"table\": " << quoted(g.commands[i].second) << "}";
  o << "],\n\"bid_calls\": [";
  for (size_t i = 0; i < g.bid_calls.size(); ++i) o << (i ? ", " : "") << g.bid_calls[i];
  o << "],\n\"auction\": {\"dealer\": " << get_dealer() << ", \"bidder\": " << get_bidder()
    << ", \"bidbox\": " << (bidding_box && bidding_box->GetHandle() ? "true" : "false") << "}";
  o << ",\n\"boxes\": [";
  for (size_t i = 0; i < g.boxes.size(); ++i) {
    const box_record& b = g.boxes[i];
    o << (i ? ", " : "") << "{\"kind\": " << b.kind << ", \"buttons\": " << b.buttons << ", \"caption\": "
      << quoted(b.caption) << ", \"text\": " << quoted(b.text) << ", \"answer\": " << b.answer
      << ", \"answered\": " << (b.answered ? "true" : "false") << "}";
  }
  o << "],\n";
  text_windows_json(o);
  remark_json(o, fh);
  play_json(o);
  side_windows_json(o);
  table_json(o);
  deal_json(o);
  o << "\"dialogs\": [";
  for (size_t i = 0; i < g.dialogs.size(); ++i) {
    o << (i ? ", " : "");
    window_json(o, g.dialogs[i]);
  }
  o << "],\n";
  active_dialog_json(o);
  login_json(o);
  o << "\"menus_tracked\": [";
  for (size_t i = 0; i < tracked_menus().size(); ++i) {
    const tracked_menu& m = tracked_menus()[i];
    o << (i ? ", " : "") << "{\"result\": " << m.result << ", \"items\": [";
    for (size_t k = 0; k < m.items.size(); ++k) o << (k ? ", " : "") << quoted(m.items[k]);
    o << "]}";
  }
  const status_bar_state bar = get_status_bar_state();
  o << "],\n\"status_bar\": {\"built\": " << (bar.built ? "true" : "false") << ", \"widths\": [" << bar.widths[0]
    << ", " << bar.widths[1] << ", " << bar.widths[2] << "], \"texts\": [" << quoted(bar.texts[0]) << ", "
    << quoted(bar.texts[1]) << ", " << quoted(bar.texts[2]) << "], \"indicator\": " << quoted(bar.indicator)
    << ", \"indicator_visible\": " << (bar.indicator_visible ? "true" : "false")
    << ", \"indicator_rect\": " << rect_json(bar.indicator_rect) << ", \"pane_rects\": [" << rect_json(bar.pane_rects[0])
    << ", " << rect_json(bar.pane_rects[1]) << ", " << rect_json(bar.pane_rects[2]) << "], \"text_widths\": ["
    << bar.text_widths[0] << ", " << bar.text_widths[1] << ", " << bar.text_widths[2]
    << "], \"indicator_text_width\": " << bar.indicator_text_width << "},\n";
  const sound_state sound = get_sound_state();
  o << "\"sound\": {\"open_device\": " << sound.open_device << ", \"superseded\": "
    << (sound.superseded ? "true" : "false") << ", \"type_open\": " << (sound.type_open ? "true" : "false")
    << ", \"played\": [";
  for (size_t i = 0; i < g.sounds.size(); ++i)
    o << (i ? ", " : "") << "{\"path\": " << quoted(g.sounds[i].first)
      << ", \"result\": " << (g.sounds[i].second ? "true" : "false") << "}";
  o << "]},\n";
  o << "\"traces\": " << quoted(g.traces.substr(g.traces_dumped)) << ",\n\"timers\": " << TWindow::PendingTimers()
    << ",\n\"user_dir\": " << quoted(get_user_dir()) << ",\n\"errors\": [";
  for (size_t i = 0; i < g.errors.size(); ++i) o << (i ? ", " : "") << quoted(g.errors[i]);
  o << "]\n}\n";
  g.traces_dumped = g.traces.size();

  std::ofstream f(path, std::ios::binary);
  f << o.str();
  return static_cast<bool>(f);
}

// ---- keys and clicks -----------------------------------------------------

// The visible window with the control id, searched below every top-level
// window of the thread.
struct control_search {
  int id;
  HWND found;
};

BOOL CALLBACK match_child(HWND child, LPARAM lp) {
  auto* s = reinterpret_cast<control_search*>(lp);
  if (GetDlgCtrlID(child) == s->id && IsWindowVisible(child)) {
    s->found = child;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK search_top(HWND top, LPARAM lp) {
  EnumChildWindows(top, match_child, lp);
  return reinterpret_cast<control_search*>(lp)->found ? FALSE : TRUE;
}

HWND find_control(int id) {
  if (HWND container = active_container()) {
    HWND c = GetDlgItem(container, id);
    if (c && IsWindowVisible(c)) return c;
  }
  // The sheet's own buttons (OK, Cancel, Help).
  if (TPropertySheet* sheet = running_sheet()) {
    HWND c = GetDlgItem(sheet->GetHandle(), id);
    if (c && IsWindowVisible(c)) return c;
  }
  control_search s{id, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), search_top, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

bool click_window(HWND b) {
  if (!b || !IsWindowVisible(b)) return false;
  RECT r;
  GetClientRect(b, &r);
  const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
  PostMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(b, WM_LBUTTONUP, 0, at);
  return true;
}

bool click_control(int id) { return click_window(find_control(id)); }

// The button of a command on a control line.
HWND line_button(TPCLine* line, int command) {
  for (int i = 0; line && i <= line->GetLastIndex(); ++i)
    if (line->GetSlot(i).command == command && line->GetSlot(i).button) return line->GetSlot(i).button->GetHandle();
  return nullptr;
}

// A test window holding a text panel, as the explanation window holds one.
class panel_holder : public TWindow {
 public:
  explicit panel_holder(const std::string& text) : TWindow(nullptr, "Panel") {
    Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    Attr.X = 40, Attr.Y = 40, Attr.W = 520, Attr.H = 240;
    panel_ = new TMultiTextWindow(this, TW_PANEL, false, false, text.c_str());
    panel_->Attr.X = 4, panel_->Attr.Y = 4, panel_->Attr.W = 480, panel_->Attr.H = 5 * get_text_line_height();
    text_ = text;
  }
  void SetupWindow() override {
    TWindow::SetupWindow();
    // Buttons are made once the panel exists.
    panel_->SetText(text_.c_str(), false);
  }

 private:
  TMultiTextWindow* panel_;
  std::string text_;
};
panel_holder* g_panel = nullptr;

std::string unescape_line_feeds(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

int virtual_key(const std::string& name) {
  const std::string n = lower(name);
  if (n.size() >= 2 && n[0] == 'f' && std::isdigit(static_cast<unsigned char>(n[1]))) {
    const int k = std::atoi(n.c_str() + 1);
    if (k >= 1 && k <= 24) return VK_F1 + k - 1;
  }
  if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0]))) return std::toupper(static_cast<unsigned char>(n[0]));
  struct named {
    const char* name;
    int vk;
  };
  for (const named& k : {named{"esc", VK_ESCAPE}, {"escape", VK_ESCAPE}, {"enter", VK_RETURN}, {"return", VK_RETURN},
                         {"tab", VK_TAB}, {"space", VK_SPACE}, {"left", VK_LEFT}, {"right", VK_RIGHT}, {"up", VK_UP},
                         {"down", VK_DOWN}, {"delete", VK_DELETE}})
    if (n == k.name) return k.vk;
  return 0;
}

void restore_keys() {
  if (!g.keys_set) return;
  SetKeyboardState(g.saved_keys);
  g.keys_set = false;
}

bool post_key(std::string keys) {
  bool ctrl = false, alt = false;
  for (;;) {
    const std::string l = lower(keys);
    if (l.rfind("ctrl+", 0) == 0) ctrl = true, keys = keys.substr(5);
    else if (l.rfind("alt+", 0) == 0) alt = true, keys = keys.substr(4);
    else break;
  }
  const int vk = virtual_key(keys);
  if (!vk) return false;
  GetKeyboardState(g.saved_keys);
  BYTE state[256];
  std::memcpy(state, g.saved_keys, sizeof state);
  if (ctrl) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
  if (alt) state[VK_MENU] = state[VK_LMENU] = 0x80;
  SetKeyboardState(state);
  g.keys_set = true;

  HWND target = GetFocus();
  if (!target && mdi_client) target = mdi_client->GetHandle();
  const UINT scan = MapVirtualKeyA(static_cast<UINT>(vk), 0);
  const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16) | (alt ? (1L << 29) : 0);
  const LPARAM up = down | (1L << 30) | (1L << 31);
  // With Alt (and without Ctrl) the system key messages, as the keyboard
  // sends them.
  const bool sys = alt && !ctrl;
  PostMessageA(target, sys ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(vk), down);
  PostMessageA(target, sys ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(vk), up);
  return true;
}

bool post_click(int x, int y) {
  TDecoratedMDIFrame* frame = main_frame();
  if (!frame || !frame->GetHandle()) return false;
  POINT p{x, y};
  HWND target = frame->GetHandle();
  for (;;) {
    HWND child = RealChildWindowFromPoint(target, p);
    if (!child || child == target) break;
    MapWindowPoints(target, child, &p, 1);
    target = child;
  }
  const LPARAM at = MAKELPARAM(p.x, p.y);
  PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(target, WM_LBUTTONUP, 0, at);
  return true;
}

// The window of an information box or an outer name box by its harness name.
HWND box_window(const std::string& name) {
  TPlayWindow* pw = get_play_window();
  play_box_set* set = pw ? pw->box_set() : nullptr;
  if (!set) return nullptr;
  static constexpr const char* kinds[4] = {"game", "dealer", "contract", "result"};
  for (int k = 0; k < 4; ++k)
    if (name == kinds[k]) return set->box(k) ? set->box(k)->GetHandle() : nullptr;
  if (name.size() == 5 && name.compare(0, 4, "name") == 0 && name[4] >= '0' && name[4] <= '3') {
    TPlayerBox* b = set->name_box(name[4] - '0');
    return b ? b->GetHandle() : nullptr;
  }
  return nullptr;
}

bool box_click(const std::string& verb, const std::string& rest) {
  char name[16] = {};
  int x = 0, y = 0;
  if (std::sscanf(rest.c_str(), "%15s %d %d", name, &x, &y) != 3) return false;
  HWND w = box_window(name);
  if (!w) return false;
  const LPARAM at = MAKELPARAM(x, y);
  const bool right = verb == "rclick";
  PostMessageA(w, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, at);
  PostMessageA(w, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
  return true;
}

// ---- steps -----------------------------------------------------------------

bool program_ready() {
  TDecoratedMDIFrame* frame = main_frame();
  return frame && frame->GetHandle() && IsWindowVisible(frame->GetHandle());
}

bool queue_idle() {
  return TWindow::PendingTimers() == 0 &&
         HIWORD(GetQueueStatus(QS_POSTMESSAGE | QS_SENDMESSAGE | QS_INPUT | QS_PAINT)) == 0;
}

void post_next() { PostMessageA(g.window, STEP_MESSAGE, 0, 0); }
void retry_later() { SetTimer(g.window, RETRY_TIMER, 20, nullptr); }

int answer_code(const std::string& word) {
  const std::string w = lower(word);
  if (w == "ok") return IDOK;
  if (w == "yes") return IDYES;
  if (w == "no") return IDNO;
  if (w == "cancel") return IDCANCEL;
  return 0;
}

// Queues the answer steps; false for any other step.
bool queue_answer(const std::string& verb, const std::string& rest) {
  if (verb == "login") {
    std::vector<std::string> actions;
    std::istringstream in(rest);
    for (std::string a; std::getline(in, a, ';');)
      if (!trim(a).empty()) actions.push_back(trim(a));
    if (actions.empty()) g.errors.push_back("bad login: " + rest);
    else g.logins.push_back(actions);
    return true;
  }
  if (verb == "msgbox") {
    const std::string words = trim(rest);
    const size_t blank = words.find(' ');
    const int code = answer_code(words.substr(0, blank));
    if (!code) {
      g.errors.push_back("bad msgbox answer: " + rest);
    } else {
      g.answers.push_back(code);
      g.answer_gates.push_back(blank == std::string::npos ? "" : trim(words.substr(blank)));
    }
    return true;
  }
  // The speed test's inputs: leading lines set them before any dialog.
  if (verb == "speedtest") {
    long t1 = 0, t2 = -1;
    if (std::sscanf(rest.c_str(), "%ld %ld", &t1, &t2) < 1 || t1 < 0) g.errors.push_back("bad speedtest: " + rest);
    else set_next_speed_test(t1, t2);
    return true;
  }
  if (verb == "totalmem") {
    unsigned long long bytes = 0;
    if (std::sscanf(rest.c_str(), "%llu", &bytes) != 1) g.errors.push_back("bad totalmem: " + rest);
    else set_total_memory_override(bytes);
    return true;
  }
  return false;
}

// ---- dialogs of the language library ----------------------------------------

INT_PTR CALLBACK library_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    DestroyWindow(dialog);
    return TRUE;
  }
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Opens the template of the language library modeless, with its texts by
// dialog id, for the dump to show.
void open_library_dialog(int id, HWND owner) {
  TResourceLibrary* library = load_language_library();
  HWND dialog = library ? CreateDialogParamA(library->GetHandle(), MAKEINTRESOURCEA(id), owner,
                                             library_dialog_proc, 0)
                        : nullptr;
  if (!dialog) {
    monitor_print(CH_SYSERR, "- dialog %d: no template in the language library\n", id);
    g.errors.push_back("dialog " + std::to_string(id) + " cancelled");
    return;
  }
  set_dialog_texts(id, dialog);
  g.dialogs.push_back(dialog);
}

// The engine's answers that "judge" sets for the play dialogs.
struct judge_answers {
  bool claim = false;
  bool warn = false;
  int shortfall = 0, mark = 0;
} g_judge;

bool judged_claim(int, int, int) { return g_judge.claim; }
bool judged_warn(int, int, int* best, int* shortfall, int* mark) {
  *best = 0;
  *shortfall = g_judge.shortfall;
  *mark = g_judge.mark;
  return g_judge.warn;
}

// "claim 0|1", "warn 0|1 D M" or "engine"; false for anything else.
bool judge_step(const std::string& rest) {
  std::istringstream in(rest);
  std::string what;
  int answer = -1;
  in >> what;
  static play_engine_calls calls;
  if (what == "engine") {
    calls = play_engine_calls{};
  } else if (what == "claim" && (in >> answer) && (answer == 0 || answer == 1)) {
    g_judge.claim = answer == 1;
    calls.claim_ok = judged_claim;
  } else if (what == "warn" && (in >> answer >> g_judge.shortfall >> g_judge.mark) && (answer == 0 || answer == 1)) {
    g_judge.warn = answer == 1;
    calls.card_warn = judged_warn;
  } else {
    return false;
  }
  set_play_engine_calls(&calls);
  return true;
}

// The run functions that rundialog knows.
int run_named_dialog(const std::string& line) {
  TWindow* parent = mdi_client;
  std::istringstream in(line);
  std::string name;
  in >> name;
  if (name == "run_extra_praise_dialog") {
    int count = 0;
    in >> count;
    run_extra_praise_dialog(get_play_window(), count);
    return 0;
  }
  if (name == "run_resposne_dialog" || name == "run_more_tricks_dialog") {
    int reached = 0, ask = 0;
    std::string type = "-", sound, text;
    if (name == "run_more_tricks_dialog") in >> reached >> ask >> type;
    in >> sound;
    std::getline(in, text);
    text = unescape_line_feeds(trim(text));
    const char* sound_path = sound == "-" ? nullptr : sound.c_str();
    if (name == "run_resposne_dialog")
      return run_resposne_dialog(get_play_window(), "Hint", text.c_str(), sound_path) ? 1 : 0;
    const char* play_type = type == "-" ? nullptr : type == "=" ? "" : type.c_str();
    return run_more_tricks_dialog(reached != 0, ask != 0, play_type, text.c_str(), sound_path) ? 1 : 0;
  }
  if (name == "run_intro_dialog") {
    run_intro_dialog(parent);
    return 0;
  }
  if (name == "run_manage_sound_dialog") return run_manage_sound_dialog(parent);
  if (name == "run_scoring_dialog") return run_scoring_dialog(parent);
  if (name == "run_check_actions_dialog") return run_check_actions_dialog(parent);
  if (name == "run_players_dialog") return run_players_dialog(parent) ? 1 : 0;
  if (name == "run_bidding_system_dialog") return run_bidding_system_dialog(parent);
  if (name == "run_index_dialog") return run_index_dialog(parent) ? 1 : 0;
  if (name == "run_old_logs_dialog") return run_old_logs_dialog(parent);
  if (name == "run_lead_conv_dialog") return run_lead_conv_dialog(parent);
  if (name == "run_signal_conv_dialog") return run_signal_conv_dialog(parent);
  if (name == "run_playing_strength_dialog") return run_playing_strength_dialog(parent);
  if (name == "run_sound_dialog") return run_sound_dialog(parent);
  if (name == "run_print_dialog") {
    run_print_dialog(parent);
    return 0;
  }
  if (name == "run_init_config_dialog")
    return run_init_config_dialog(parent ? reinterpret_cast<HWND__*>(parent->GetHandle()) : nullptr);
  if (name == "run_statistics_dialog") {
    run_statistics_dialog(parent);
    return 0;
  }
  if (name == "run_preferences_dialog") {
    run_preferences_dialog(parent);
    return 0;
  }
  if (name == "run_bid_conv_dialog") return run_bid_conv_dialog(parent);
  if (name == "run_monitor_dialog") {
    run_monitor_dialog(parent);
    return 0;
  }
  if (name == "run_eval_dialog") {
    // OWN KIND, then the four excluded viewers and the four excluded viewed
    // seats; the choice is added to the function's name in the dump.
    int own = 0, kind = 255, viewers[4] = {255, 255, 255, 255}, viewed[4] = {255, 255, 255, 255};
    in >> own >> kind;
    for (int& v : viewers) in >> v;
    for (int& v : viewed) in >> v;
    int viewer_out = 77, viewed_out = 77, option = 77;
    unsigned char mark = 0;
    const bool ok = run_eval_dialog(parent, &viewer_out, &viewed_out, own != 0, &mark, kind, &option, viewers, viewed);
    g.dialog_run += " -> " + std::to_string(viewer_out) + " " + std::to_string(viewed_out) + " " +
                    std::to_string(option) + " " + std::to_string(mark);
    return ok ? 1 : 0;
  }
  if (name == "run_hand_eval_dialog") {
    int viewer = 2, viewed = 3;
    in >> viewer >> viewed;
    run_hand_eval_dialog(parent, viewer, viewed);
    return 0;
  }
  if (name == "open_card_enter_dialog") {
    // The seat's modeless card entry, as the next-card command opens it.
    std::string seat;
    in >> seat;
    if (seat_of_letter(seat) < 0) {
      g.errors.push_back("rundialog: bad seat " + seat);
      return -1;
    }
    open_card_enter_dialog(parent, seat_of_letter(seat));
    return 0;
  }
  if (name == "close_card_enter_dialogs") {
    close_card_enter_dialogs();
    return 0;
  }
  if (name == "run_claim_concede_dialog") {
    int tricks = 77;
    const bool ok = run_claim_concede_dialog(parent, &tricks);
    const bool goal_check = switch_goal_check(true);
    switch_goal_check(goal_check);
    g.dialog_run += " -> " + std::to_string(tricks) + " " + (goal_check ? "1" : "0");
    return ok ? 1 : 0;
  }
  if (name == "show_play_warning") {
    std::string seat, card;
    in >> seat >> card;
    if (seat_of_letter(seat) < 0 || card_of_name(card) < 0) {
      g.errors.push_back("rundialog: bad seat or card: " + seat + " " + card);
      return -1;
    }
    return show_play_warning(get_play_window(), seat_of_letter(seat), card_of_name(card)) ? 1 : 0;
  }
  g.errors.push_back("rundialog: unknown function " + name);
  return -1;
}

// A real click on the newest dialog's button when its mark differs.
void set_mark(const std::string& rest, bool on) {
  HWND container = active_container();
  const int id = std::atoi(rest.c_str());
  HWND c = container ? GetDlgItem(container, id) : nullptr;
  if (!c) {
    g.errors.push_back("no dialog control " + rest);
  } else if (!IsWindowEnabled(c)) {
    g.errors.push_back("dialog control " + rest + " is disabled");
  } else if ((SendMessageA(c, BM_GETCHECK, 0, 0) == BST_CHECKED) != on) {
    click_control(id);
  }
}

void select_row(const std::string& rest) {
  int id = 0, row = 0;
  HWND container = active_container();
  HWND c = container && std::sscanf(rest.c_str(), "%d %d", &id, &row) == 2 ? GetDlgItem(container, id) : nullptr;
  if (!c) {
    g.errors.push_back("bad select: " + rest);
    return;
  }
  char cls[32];
  GetClassNameA(c, cls, sizeof cls);
  const bool combo = lower(cls) == "combobox";
  SendMessageA(c, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  PostMessageA(container, WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(c));
}

void put_text(const std::string& rest) {
  std::istringstream in(rest);
  int id = 0;
  in >> id;
  std::string text;
  std::getline(in, text);
  HWND container = active_container();
  HWND c = container ? GetDlgItem(container, id) : nullptr;
  if (!c) {
    g.errors.push_back("bad text: " + rest);
    return;
  }
  SetWindowTextA(c, trim(text).c_str());
  SetFocus(c);
}

void open_bidding_box() {
  if (bidding_box && bidding_box->GetHandle()) {
    bidding_box->OpenForCall();
    return;
  }
  delete bidding_box;
  bidding_box = new TBiddingDlg(mdi_client);
  if (!bidding_box->CreateModeless()) {
    delete bidding_box;
    bidding_box = nullptr;
    g.errors.push_back("bidbox: not created");
  }
}

// Runs one step; false when it must run again later (wait).
// One action on the table centre (see the table step above).
bool table_step(const std::string& rest) {
  TPlayWindow* pw = get_play_window();
  TTable* t = pw ? pw->table_window() : nullptr;
  if (!t) return false;
  std::istringstream in(rest);
  std::string action;
  in >> action;
  std::string tail;
  std::getline(in >> std::ws, tail);
  const auto number = [&](const std::string& w) { return std::atoi(w.c_str()); };
  std::istringstream args(tail);
  std::string a, b, c;
  if (action == "card") {
    args >> a >> b >> c;
    const int seat = seat_of_letter(a), card = card_of_name(b);
    if (seat < 0 || card < 0) return false;
    t->SetPlayedCard(seat, card, number(c));
  } else if (action == "marker") {
    args >> a >> b;
    const int seat = a == "255" ? 255 : seat_of_letter(a);
    if (seat < 0) return false;
    t->SetTurnMarker(seat, number(b) != 0);
  } else if (action == "bidcomment" || action == "cardcomment") {
    args >> a;
    std::string text;
    std::getline(args >> std::ws, text);
    if (action == "bidcomment") {
      t->ShowBidComment(number(a), text.c_str());
    } else {
      const int card = a == "255" ? 255 : card_of_name(a);
      if (card < 0) return false;
      t->ShowCardComment(card, text.c_str());
    }
  } else if (action == "update") {
    t->UpdateCentreText();
  } else if (action == "clear") {
    t->ClearCentreText();
  } else if (action == "hide") {
    t->HideCentre();
  } else if (action == "show") {
    t->ShowCentre(number(tail) != 0);
  } else if (action == "delay") {
    t->SetBidDelay(number(tail));
  } else if (action == "hidden") {
    t->SetAuctionHidden(number(tail) != 0);
  } else if (action == "gridless") {
    t->SetGridlessAuction(number(tail) != 0);
  } else if (action == "notify") {
    t->FlagBidNotification();
  } else if (action == "auction") {
    t->ShowAuction(number(tail));
  } else if (action == "cleartrick") {
    t->ClearTrick();
  } else if (action == "click") {
    // A left click in the table's middle, as the mouse gives it.
    RECT r;
    GetClientRect(t->GetHandle(), &r);
    const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
    SendMessageA(t->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(t->GetHandle(), WM_LBUTTONUP, 0, at);
  } else {
    return false;
  }
  return true;
}

// ---- printing: a recording printer that draws into an enhanced metafile --

// Records the job's calls; its device context is an enhanced metafile,
// each sheet's end marked by a comment record.
class recording_printer : public win_print_port {
 public:
  bool cancel = false;
  std::vector<std::string> calls;
  HENHMETAFILE metafile = nullptr;

  ~recording_printer() override {
    if (metafile) DeleteEnhMetaFile(metafile);
  }
  bool choose(void*) override {
    calls.push_back("PrintDlg");
    return !cancel;
  }
  const char* printer_name() override { return "Recording printer"; }
  bool create_dc() override {
    calls.push_back("CreateDC");
    if (metafile) DeleteEnhMetaFile(metafile);
    metafile = nullptr;
    // The frame is the whole reference device, so the page plays back to scale.
    HDC screen = GetDC(nullptr);
    RECT frame{0, 0, GetDeviceCaps(screen, HORZSIZE) * 100, GetDeviceCaps(screen, VERTSIZE) * 100};
    dc_ = CreateEnhMetaFileA(screen, nullptr, &frame, "velmora\0page\0");
    ReleaseDC(nullptr, screen);
    return dc_ != nullptr;
  }
  bool start_doc(const char* name) override {
    calls.push_back(std::string("StartDoc ") + name);
    return true;
  }
  bool start_page() override {
    calls.push_back("StartPage");
    return true;
  }
  bool end_page() override {
    calls.push_back("EndPage");
    static const char mark[] = "sheet";
    GdiComment(dc_, sizeof mark, reinterpret_cast<const BYTE*>(mark));
    return true;
  }
  bool end_doc() override {
    calls.push_back("EndDoc");
    return true;
  }
  void abort_doc() override { calls.push_back("AbortDoc"); }
  void delete_dc() override {
    calls.push_back("DeleteDC");
    if (dc_) metafile = CloseEnhMetaFile(dc_);
    dc_ = nullptr;
  }
  void free_choice() override { calls.push_back("free"); }
};

recording_printer* g_printer = nullptr;

struct metafile_texts {
  std::ostringstream o;
  int sheet = 0;
  int count = 0;
};

int CALLBACK collect_text(HDC, HANDLETABLE*, const ENHMETARECORD* r, int, LPARAM data) {
  auto* t = reinterpret_cast<metafile_texts*>(data);
  if (r->iType == EMR_GDICOMMENT) {
    ++t->sheet;
  } else if (r->iType == EMR_EXTTEXTOUTW || r->iType == EMR_EXTTEXTOUTA) {
    const auto* e = reinterpret_cast<const EMREXTTEXTOUTW*>(r);
    const char* base = reinterpret_cast<const char*>(r) + e->emrtext.offString;
    std::string text;
    for (DWORD i = 0; i < e->emrtext.nChars; ++i) {
      const unsigned c = r->iType == EMR_EXTTEXTOUTW ? reinterpret_cast<const WCHAR*>(base)[i]
                                                     : static_cast<unsigned char>(base[i]);
      text += c < 256 ? static_cast<char>(c) : '?';
    }
    // The advances of the characters, in logical units: how far the text
    // reaches, and how far its last letter (-1 when the record has none).
    long width = -1, ink_width = -1;
    if (e->emrtext.offDx) {
      const auto* dx = reinterpret_cast<const INT*>(reinterpret_cast<const char*>(r) + e->emrtext.offDx);
      width = ink_width = 0;
      for (DWORD i = 0; i < e->emrtext.nChars; ++i) {
        width += dx[i];
        if (text[i] != ' ') ink_width = width;
      }
    }
    t->o << (t->count++ ? ", " : "") << "{\"text\": " << quoted(text) << ", \"x\": " << e->emrtext.ptlReference.x
         << ", \"y\": " << e->emrtext.ptlReference.y << ", \"width\": " << width << ", \"ink_width\": " << ink_width
         << ", \"sheet\": " << t->sheet
         << "}";
  }
  return 1;
}

// The metafile played record by record onto a white bitmap, one picture
// per sheet kept for a person: the first as PATH, sheet n as PATH-n.bmp
// without its ".bmp" (a job's sheets would overprint one another on one
// bitmap).
struct sheet_player {
  HDC memory;
  HBITMAP bitmap;
  int w, h;
  std::string path;
  int sheet = 0;
  bool drawn = false;  // records played since the last sheet's end
  bool ok = true;
};

std::string sheet_path(const std::string& path, int sheet) {
  if (sheet <= 1) return path;
  const std::string stem = path.size() > 4 && path.compare(path.size() - 4, 4, ".bmp") == 0
                               ? path.substr(0, path.size() - 4) : path;
  return stem + "-" + std::to_string(sheet) + ".bmp";
}

void clear_sheet(sheet_player* p) {
  RECT r{0, 0, p->w, p->h};
  FillRect(p->memory, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

bool write_sheet(sheet_player* p) {
  BITMAPINFOHEADER bih{};
  bih.biSize = sizeof bih;
  bih.biWidth = p->w;
  bih.biHeight = p->h;
  bih.biPlanes = 1;
  bih.biBitCount = 24;
  const size_t stride = (static_cast<size_t>(p->w) * 3 + 3) & ~static_cast<size_t>(3);
  std::vector<unsigned char> pixels(stride * p->h);
  // The bitmap is read while it is not selected: a stand-in takes its place.
  HBITMAP stand_in = CreateCompatibleBitmap(p->memory, 1, 1);
  SelectObject(p->memory, stand_in);
  GetDIBits(p->memory, p->bitmap, 0, p->h, pixels.data(), reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS);
  SelectObject(p->memory, p->bitmap);
  DeleteObject(stand_in);
  BITMAPFILEHEADER bfh{};
  bfh.bfType = 0x4D42;
  bfh.bfOffBits = sizeof bfh + sizeof bih;
  bfh.bfSize = static_cast<DWORD>(bfh.bfOffBits + pixels.size());
  std::ofstream f(sheet_path(p->path, ++p->sheet), std::ios::binary);
  f.write(reinterpret_cast<const char*>(&bfh), sizeof bfh);
  f.write(reinterpret_cast<const char*>(&bih), sizeof bih);
  f.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  return static_cast<bool>(f);
}

int CALLBACK play_sheet_record(HDC dc, HANDLETABLE* table, const ENHMETARECORD* r, int objects, LPARAM data) {
  auto* p = reinterpret_cast<sheet_player*>(data);
  PlayEnhMetaFileRecord(dc, table, r, static_cast<UINT>(objects));
  if (r->iType == EMR_GDICOMMENT) {
    // The sheet's end: kept, and the next sheet starts white. The drawing
    // state (objects, modes) goes on as the job left it.
    p->ok = write_sheet(p) && p->ok;
    clear_sheet(p);
    p->drawn = false;
  } else if (r->iType != EMR_HEADER && r->iType != EMR_EOF) {
    p->drawn = true;
  }
  return 1;
}

bool save_metafile_bitmap(HENHMETAFILE m, const std::string& path) {
  HDC screen = GetDC(nullptr);
  sheet_player p{CreateCompatibleDC(screen), nullptr, GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, VERTRES), path};
  p.bitmap = CreateCompatibleBitmap(screen, p.w, p.h);
  HGDIOBJ old = SelectObject(p.memory, p.bitmap);
  clear_sheet(&p);
  RECT r{0, 0, p.w, p.h};
  EnumEnhMetaFile(p.memory, m, play_sheet_record, &p, &r);
  // A job that ended without closing its last sheet still shows it.
  if (p.drawn || p.sheet == 0) p.ok = write_sheet(&p) && p.ok;
  SelectObject(p.memory, old);
  DeleteObject(p.bitmap);
  DeleteDC(p.memory);
  ReleaseDC(nullptr, screen);
  return p.ok;
}

// The last job of the recording printer: its calls and text records as
// JSON in FILE, its page as FILE.bmp.
void dump_print_job(const std::string& file) {
  if (!g_printer) {
    g.errors.push_back("printdump: no recording printer");
    return;
  }
  metafile_texts t;
  if (g_printer->metafile) EnumEnhMetaFile(nullptr, g_printer->metafile, collect_text, &t, nullptr);
  std::ofstream f(file);
  f << "{\"calls\": [";
  for (size_t i = 0; i < g_printer->calls.size(); ++i) f << (i ? ", " : "") << quoted(g_printer->calls[i]);
  f << "], \"printing\": " << (is_printing() ? "true" : "false") << ", \"hand_form\": " << print_hand_form
    << ", \"early_page_end\": " << (print_early_page_end ? "true" : "false")
    << ", \"compact\": " << (print_compact_texts ? "true" : "false") << ", \"sheets\": " << t.sheet
    << ", \"hand_count\": " << get_cards_item_hand_count()
    << ", \"texts\": [" << t.o.str() << "]}\n";
  if (g_printer->metafile && !save_metafile_bitmap(g_printer->metafile, file + ".bmp"))
    g.errors.push_back("cannot write " + file + ".bmp");
}

// Runs the current lesson step's items on, TIMES runs (1); false when one
// of them ran nothing.
bool run_step_items(const std::string& times) {
  const int n = times.empty() ? 1 : std::atoi(times.c_str());
  if (n < 1 || !get_act_play().step) return false;
  for (int i = 0; i < n; ++i)
    if (!run_lesson_items()) return false;
  return true;
}

// printer record|cancel|system, printjob FORM OPTIONS FILE, printdump FILE.
bool print_step(const std::string& verb, const std::string& rest, HWND owner) {
  if (verb == "printer") {
    if (!g_printer) g_printer = new recording_printer;
    g_printer->cancel = rest == "cancel";
    g_printer->calls.clear();
    set_print_port_for_test(rest == "system" ? nullptr : g_printer);
    return true;
  }
  if (verb == "printjob") {
    std::istringstream in(rest);
    int form = 0, options = 0;
    std::string file;
    in >> form >> options >> file;
    if (g_printer) g_printer->calls.clear();
    run_print_job(owner, form, options);
    dump_print_job(file);
    return true;
  }
  if (verb == "printdump") {
    dump_print_job(rest);
    return true;
  }
  return false;
}

bool run_step(const std::string& line) {
  std::istringstream in(line);
  std::string verb;
  in >> verb;
  verb = lower(verb);
  std::string rest;
  std::getline(in, rest);
  rest = trim(rest);
  TDecoratedMDIFrame* frame = main_frame();
  HWND fh = frame ? frame->GetHandle() : nullptr;

  if (queue_answer(verb, rest)) return true;
  if (print_step(verb, rest, fh)) return true;
  if (verb == "intro") {
    // Read with the script: the intro is let through.
  } else if (verb == "explain") {
    set_explain_mode(std::atoi(rest.c_str()), 'U');
  } else if (verb == "declarer") {
    const int seat = seat_of_letter(rest);
    if (seat < 0) g.errors.push_back("bad seat: " + rest);
    else set_declarer(seat);
  } else if (verb == "cmd") {
    if (fh) PostMessageA(fh, WM_COMMAND, static_cast<WPARAM>(std::strtoul(rest.c_str(), nullptr, 10)), 0);
  } else if (verb == "key") {
    if (!post_key(rest)) g.errors.push_back("bad key: " + rest);
  } else if (verb == "mainfocus") {
    // The keyboard back to the main window, as a click on it gives it.
    if (fh) SetActiveWindow(fh);
    if (mdi_client) SetFocus(mdi_client->GetHandle());
  } else if (verb == "monitor-at-start") {
    // Read with the script.
  } else if (verb == "remarkfocus") {
    // The explanation window active with the keyboard, as a click on it
    // makes it.
    if (!remark_window || !remark_window->GetHandle()) {
      g.errors.push_back("remarkfocus: no explanation window");
    } else {
      SetActiveWindow(remark_window->GetHandle());
      SetFocus(remark_window->GetHandle());
    }
  } else if (verb == "progress") {
    // "start" as a search begins; a percentage as the search reports it.
    if (rest == "start") clear_progress_display(true);
    else show_progress(std::atoi(rest.c_str()), 1, 0);
  } else if ((verb == "click" || verb == "rclick") && box_window(lower(rest.substr(0, rest.find(' '))))) {
    if (!box_click(verb, lower(rest))) g.errors.push_back("bad " + verb + ": " + rest);
  } else if (verb == "tricks") {
    int a = 0, e = 0, c = 0;
    if (std::sscanf(rest.c_str(), "%d %d %d", &a, &e, &c) != 3 || !show_result_box_score(a, e, c))
      g.errors.push_back("bad tricks: " + rest);
  } else if (verb == "gstat") {
    const int state = std::atoi(rest.c_str());
    if (state < GS_NOTHING || state > GS_DEAL_OVER) g.errors.push_back("bad gstat: " + rest);
    else set_gstat(state);
  } else if (verb == "levels") {
    int b = 0, p = 0;
    if (std::sscanf(rest.c_str(), "%d %d", &b, &p) != 2 || !set_dealer_box_levels(b, p))
      g.errors.push_back("bad levels: " + rest);
  } else if ((verb == "click" && seat_of_letter(rest.substr(0, rest.find(' '))) >= 0) || verb == "dblclick" ||
             verb == "drag" || verb == "cancelmode") {
    if (!hand_verb(verb, rest)) g.errors.push_back("bad " + verb + ": " + rest);
  } else if (verb == "click") {
    int x = 0, y = 0;
    if (std::sscanf(rest.c_str(), "%d %d", &x, &y) != 2 || !post_click(x, y)) g.errors.push_back("bad click: " + rest);
  } else if (verb == "timer") {
    unsigned id = 0, ms = 0;
    if (std::sscanf(rest.c_str(), "%u %u", &id, &ms) != 2 || !mdi_client || !mdi_client->SetTimer(id, ms))
      g.errors.push_back("bad timer: " + rest);
  } else if (verb == "config") {
    unsigned before[TRACE_CHANNELS];
    for (int c = 0; c < TRACE_CHANNELS; ++c) before[c] = get_monitor_switches(c);
    config_line cl;
    if (!split_config_line(rest.c_str(), &cl) ||
        !interpret_config_key(cl.keys[0], cl.keys[1], cl.keys[2], cl.keys[3], cl.value, cl.value2))
      g.errors.push_back("config line refused: " + rest);
    for (int c = 0; c < TRACE_CHANNELS; ++c)
      if ((get_monitor_switches(c) & MON_SCREEN) && !(before[c] & MON_SCREEN)) g_shell_hooks.monitor_window = true;
  } else if (verb == "wait") {
    if (!queue_idle() && ++g.wait_rounds < WAIT_ROUNDS) return false;
    if (g.wait_rounds >= WAIT_ROUNDS) g.errors.push_back("wait: still busy after 10 s");
    g.wait_rounds = 0;
  } else if (verb == "await") {
    // A step of another process (a second copy of the program, the test):
    // the script goes on once the file exists, at most a minute later.
    if (!plat_exists(rest.c_str()) && ++g.wait_rounds < 6 * WAIT_ROUNDS) return false;
    if (g.wait_rounds >= 6 * WAIT_ROUNDS) g.errors.push_back("await: no " + rest + " after 60 s");
    g.wait_rounds = 0;
  } else if (verb == "sleep") {
    // Real time passes: a lesson that holds back clicks for a while after
    // its question gets them as from a user who read it.
    Sleep(static_cast<DWORD>(std::clamp(std::atoi(rest.c_str()), 0, 10000)));
  } else if (verb == "dump") {
    if (!write_dump(rest)) g.errors.push_back("cannot write " + rest);
  } else if (verb == "shot") {
    // The running sheet, else the newest open dialog, else the main frame.
    TDialog* d = newest_dialog();
    HWND target = d && d->GetHandle() ? d->GetHandle() : fh;
    if (TPropertySheet* sheet = running_sheet()) target = sheet->GetHandle();
    if (target) RedrawWindow(target, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    if (!target || !save_window_bitmap(target, rest.c_str())) g.errors.push_back("cannot write " + rest);
  } else if (verb == "snap") {
    // The main frame as the screen shows it now, nothing redrawn first: a
    // window that painted over another stays visible.
    if (!fh || !save_window_bitmap(fh, rest.c_str())) g.errors.push_back("cannot write " + rest);
  } else if (verb == "deal") {
    reset_deal(true, false, true);
    // The login's lesson step leaves no dealer; a script's deal is dealt by
    // North, as at start-up.
    if (!is_seat(get_dealer())) set_dealer(NORTH);
    // The dealing seeds from the calendar time: held at SECONDS while the
    // cards are dealt, the same SECONDS deals the same cards on every run;
    // the timers go on by the real tick count.
    plat_fake_set_time(std::strtoll(rest.c_str(), nullptr, 10));
    plat_fake_hold_time(true);
    start_new_deal();
    deal_unknown_cards();
    plat_fake_hold_time(false);
    show_new_deal();
    set_gstat(GS_BIDDING);
  } else if (verb == "bid") {
    enter_calls_text(rest.c_str());
    if (is_auction_over()) {
      set_gstat(GS_AUCTION_OVER);
      log_auction();
      const bool contract = is_seat(get_declarer());
      end_bidding(contract ? 'Y' : 'N');
      if (contract) advance_play(true);
    }
  } else if (verb == "bidbox") {
    open_bidding_box();
  } else if (verb == "gmode") {
    const int form = std::atoi(rest.c_str());
    if (form < GM_PLAY || form > GM_MINI) g.errors.push_back("bad gmode: " + rest);
    else set_gmode(form);
  } else if (verb == "panel") {
    delete g_panel;
    g_panel = new panel_holder(unescape_line_feeds(rest));
    if (!g_panel->Create()) g.errors.push_back("panel not created");
  } else if (verb == "remark") {
    run_remark(rest);
  } else if (verb == "hint") {
    TProgHintWindow* w = get_prog_hint_window();
    if (!w || !click_window(line_button(w->GetControlLine(), std::atoi(rest.c_str()))))
      g.errors.push_back("hint: no visible button " + rest);
  } else if (verb == "vscroll") {
    const std::vector<TMultiTextWindow*>& all = all_text_windows();
    if (all.empty() || !all.back()->GetHandle()) g.errors.push_back("vscroll: no text window");
    else SendMessageA(all.back()->GetHandle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, std::atoi(rest.c_str())), 0);
  } else if (verb == "button") {
    if (!click_control(std::atoi(rest.c_str()))) g.errors.push_back("button: no visible control " + rest);
  } else if (verb == "open-text") {
    open_text_file(rest.c_str());
  } else if (verb == "dialog") {
    open_library_dialog(std::atoi(rest.c_str()), fh);
  } else if (verb == "check" || verb == "uncheck") {
    set_mark(rest, verb == "check");
  } else if (verb == "escape") {
    if (!newest_dialog()) g.errors.push_back("escape: no dialog");
    else post_key("escape");
  } else if (verb == "close") {
    if (TDialog* d = newest_dialog(); d && d->GetHandle()) PostMessageA(d->GetHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    else g.errors.push_back("close: no dialog");
  } else if (verb == "select") {
    select_row(rest);
  } else if (verb == "text") {
    put_text(rest);
  } else if (verb == "seatmenu") {
    const int seat = seat_of_letter(rest);
    TPlayWindow* w = get_play_window();
    if (seat < 0 || !w || !w->GetHandle()) g.errors.push_back("bad seatmenu: " + rest);
    else track_seat_menu(w->GetHandle(), 20, 20, seat);
  } else if (verb == "popup") {
    if (lower(rest) == "dismiss") queue_popup_answer(-1);
    else queue_popup_answer(std::atoi(rest.c_str()));
  } else if (verb == "sound") {
    std::string path = rest;
    bool wait = false;
    if (path.size() > 5 && lower(path.substr(path.size() - 5)) == " wait") {
      wait = true;
      path = trim(path.substr(0, path.size() - 5));
    }
    g.sounds.emplace_back(path, play_sound(path.c_str(), wait, false));
  } else if (verb == "notify") {
    if (mdi_client && mdi_client->GetHandle())
      PostMessageA(mdi_client->GetHandle(), MM_MCINOTIFY, static_cast<WPARAM>(std::atoi(rest.c_str())),
                   static_cast<LPARAM>(get_sound_state().open_device));
  } else if (verb == "page") {
    TPropertySheet* sheet = running_sheet();
    if (!sheet || !sheet->SelectPage(std::atoi(rest.c_str()))) g.errors.push_back("bad page: " + rest);
  } else if (verb == "focus") {
    TDialog* d = newest_dialog();
    HWND c = d && d->GetHandle() ? GetDlgItem(d->GetHandle(), std::atoi(rest.c_str())) : nullptr;
    if (!c) g.errors.push_back("no dialog control " + rest);
    else SetFocus(c);
  } else if (verb == "lesson") {
    // Read again: the fixture may have changed the files since the login.
    read_lection();
    load_user_data();
  } else if (verb == "apply") {
    TPropertySheet* sheet = running_sheet();
    if (!sheet || !sheet->IsApplyEnabled()) g.errors.push_back("apply: no enabled Apply button");
    else click_window(GetDlgItem(sheet->GetHandle(), 0x3021));
  } else if (verb == "slider") {
    int id = 0, pos = 0;
    HWND page = active_container();
    HWND c = page && std::sscanf(rest.c_str(), "%d %d", &id, &pos) == 2 ? GetDlgItem(page, id) : nullptr;
    if (!c) g.errors.push_back("bad slider: " + rest);
    else SendMessageA(c, TBM_SETPOS, TRUE, pos);
  } else if (verb == "startpage") {
    set_preferences_start_page(std::atoi(rest.c_str()));
  } else if (verb == "quit") {
    if (fh) PostMessageA(fh, WM_CLOSE, 0, 0);
  } else if (verb == "quiz") {
    if (!run_quiz_fixture(rest)) g.errors.push_back("bad quiz: " + rest);
  } else if (verb == "choice") {
    if (!set_choice_result(std::atoi(rest.c_str()))) g.errors.push_back("bad choice: " + rest);
  } else if (verb == "overview") {
    if (!open_overview_fixture(rest)) g.errors.push_back("bad overview: " + rest);
  } else if (verb == "animate") {
    if (!animate_step(rest)) g.errors.push_back("bad animate: " + rest);
  } else if (verb == "play") {
    std::istringstream cards(rest);
    std::string name;
    while (cards >> name)
      if (!play_one_card(name)) {
        g.errors.push_back("play refused: " + name);
        break;
      }
  } else if (verb == "table") {
    if (!table_step(rest)) g.errors.push_back("bad table step: " + rest);
  } else if (verb == "stepitems") {
    if (!run_step_items(rest)) g.errors.push_back("stepitems: the step has nothing more to run: " + rest);
  } else if (verb == "judge") {
    if (!judge_step(rest)) g.errors.push_back("bad judge step: " + rest);
  } else if (verb == "movedialog") {
    TDialog* d = newest_dialog();
    int x = 0, y = 0;
    std::istringstream at(rest);
    if (!d || !d->GetHandle() || !(at >> x >> y)) g.errors.push_back("bad movedialog: " + rest);
    else SetWindowPos(d->GetHandle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (verb == "userplay") {
    const int done = user_play_step(lower(rest));
    if (done == 0 && ++g.wait_rounds < WAIT_ROUNDS) return false;
    if (done != 1) g.errors.push_back("userplay: " + rest + " at gstat " + std::to_string(get_gstat()));
    g.wait_rounds = 0;
    g.userplay_sent = false;
  } else {
    g.errors.push_back("unknown step: " + line);
  }
  return true;
}

// Runs the open login dialog's next action; the last one ends the dialog.
void login_step() {
  HWND d = g.login_dialog;
  if (!d || !IsWindow(d) || g.login_next >= g.login_actions.size()) return;
  // A modal dialog shows itself once its queue is empty: wait for that.
  if (!IsWindowVisible(d)) {
    SetTimer(g.window, LOGIN_RETRY_TIMER, 20, nullptr);
    return;
  }
  const std::string action = g.login_actions[g.login_next++];
  const std::string verb = lower(action.substr(0, action.find(' ')));
  const std::string rest = action.find(' ') == std::string::npos ? "" : trim(action.substr(action.find(' ')));
  HWND name = GetDlgItem(d, 105);
  auto type = [&](const std::string& text) {
    SetFocus(name);
    for (unsigned char ch : text) PostMessageA(name, WM_CHAR, ch, 1);
  };
  if (verb == "name") {
    SendMessageA(name, EM_SETSEL, 0, -1);
    type(rest);
  } else if (verb == "dump") {
    if (!write_dump(rest)) g.errors.push_back("cannot write " + rest);
  } else if (verb == "shot") {
    RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    if (!save_window_bitmap(d, rest.c_str())) g.errors.push_back("cannot write " + rest);
  } else if (verb == "play" || verb == "contents") {
    if (verb == "play" && GetWindowTextLengthA(name) == 0) type("Tester");
    PostMessageA(d, WM_COMMAND, verb == "play" ? 106 : 107, 0);
  } else if (verb == "enter" || verb == "escape") {
    post_key(verb);
  } else if (verb == "cancel") {
    PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  } else {
    g.errors.push_back("unknown login action: " + action);
  }
  PostMessageA(g.window, LOGIN_MESSAGE, 0, 0);
}

// A dialog of the start is open before the main window shows (the login
// dialog has its own actions).
bool start_dialog_open() {
  TDialog* d = newest_dialog();
  return d && d->GetHandle() && d->GetHandle() != g.login_dialog && IsWindowVisible(d->GetHandle());
}

void step() {
  if (!program_ready() && !start_dialog_open()) {
    retry_later();
    return;
  }
  // A modal dialog shows itself once its queue is empty: wait for that.
  if (TDialog* d = newest_dialog(); d && d->GetHandle() && !IsWindowVisible(d->GetHandle())) {
    retry_later();
    return;
  }
  if (TPropertySheet::Active() && (!running_sheet() || !IsWindowVisible(running_sheet()->GetHandle()))) {
    retry_later();
    return;
  }
  restore_keys();
  if (g.next >= g.steps.size()) return;
  // A dialog runs its own loop: the next step goes first.
  const std::string& line = g.steps[g.next];
  const bool bidsys = lower(line) == "bidsys" || lower(line) == "bidsys first";
  if (lower(line.substr(0, 10)) == "rundialog " || bidsys) {
    const std::string name = bidsys ? "run_bidding_system_dialog" : trim(line.substr(10));
    // "bidsys first": the reduced form of the first-start configuration.
    const bool first_start = lower(line) == "bidsys first";
    ++g.next;
    post_next();
    g.dialog_run = name;
    g.dialog_result = -1;
    if (first_start) set_init_config_mode(INIT_CONFIG_MENU);
    g.dialog_result = run_named_dialog(name);
    if (first_start) set_init_config_mode(INIT_CONFIG_NONE);
    return;
  }
  if (!run_step(g.steps[g.next])) {
    retry_later();
    return;
  }
  ++g.next;
  post_next();
}

LRESULT CALLBACK script_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == STEP_MESSAGE) {
    step();
    return 0;
  }
  if (msg == LOGIN_MESSAGE) {
    login_step();
    return 0;
  }
  if (msg == WM_TIMER && wp == LOGIN_RETRY_TIMER) {
    KillTimer(hwnd, LOGIN_RETRY_TIMER);
    login_step();
    return 0;
  }
  if (msg == WM_TIMER && wp == RETRY_TIMER) {
    KillTimer(hwnd, RETRY_TIMER);
    step();
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

void show_on_screen(int channel) {
  int amount = 1;
  bool screen = false, log = false, error = false;
  get_monitor_entry(channel, &amount, &screen, &log, &error);
  set_monitor_entry(channel, amount > 0 ? amount : 1, true, log, error);
}

}  // namespace

void install_test_hooks() {
  const char* path = std::getenv("VELMORA_SCRIPT");
  if (!path || !*path) return;
  std::ifstream f(path);
  if (!f) {
    std::fprintf(stderr, "velmora_test: cannot read the script %s\n", path);
    std::exit(3);
  }
  std::string line;
  bool leading = true;
  while (std::getline(f, line)) {
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    std::string rest;
    std::getline(in, rest);
    // Answers before any other step are there before the main window.
    if (leading && queue_answer(lower(verb), trim(rest))) continue;
    leading = false;
    if (lower(verb) == "intro") g_intro_asked = true;
    if (lower(verb) == "monitor-at-start") g_monitor_at_start = true;
    g.steps.push_back(line);
  }
  g_shell_hooks.skip_intro = !g_intro_asked;

  g_shell_hooks.message_box = hook_message_box;
  g_shell_hooks.login_opened = hook_login_opened;
  g_shell_hooks.trace = hook_trace;
  // The harness's own trace channels fill no monitor window unless the
  // script asks for the program's monitor from the start.
  g_shell_hooks.monitor_window = g_monitor_at_start;
  set_command_observer(observe_command);
  show_on_screen(CH_DEBUG);
  show_on_screen(CH_BID_PLAY);

  WNDCLASSA wc{};
  wc.lpfnWndProc = script_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "VelmoraScript";
  RegisterClassA(&wc);
  g.window = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  post_next();
}
