// lumiset: the program's entry and its one dialog, which explains the
// update, looks for updates on the server, shows what is new and has it
// downloaded and installed. The work runs on the update worker thread.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "src/update/dialog.h"
#include "src/update/langtext.h"
#include "src/update/paths.h"
#include "src/update/trace.h"
#include "src/update/updater.h"

namespace {

// One line of the log shown in the edit field. The node and its text are separate heap blocks
// owned by the list, and the text already ends in CR LF, so lines can be joined without a
// separator.
struct log_line {
  log_line* next;
  char* text;
};

HINSTANCE hInstance = nullptr;
HWND hDialog = nullptr;
FILE* trace_log = nullptr;
// 1 while the download button is offered: Exit then ends at once.
int enableQuickExit = 0;
// Set once the dialog has been told to end; later notices are dropped.
bool dialog_ending = false;

// Both pointers are null when the list is empty. NotifyUpdateMessage appends at the end and
// ExecuteUpdateDlg frees the lines after the dialog has ended.
log_line* first_log_line = nullptr;
log_line* last_log_line = nullptr;
// Guards the list between the thread that adds lines and the dialog that reads them. It is
// initialised only while ExecuteUpdateDlg runs, so NotifyUpdateMessage must not be called outside
// that time.
CRITICAL_SECTION log_sync;

// Returns a heap copy the caller must free, or null when memory runs out; the n + 1 bytes include
// the terminator.
char* copy_text(const char* text) {
  size_t n = std::strlen(text);
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (copy) std::memcpy(copy, text, n + 1);
  return copy;
}

// Posts a notice whose text the dialog frees; the text is freed here when
// the notice cannot be posted.
void post_text(int command, const char* text) {
  char* copy = copy_text(text ? text : "");
  if (!copy) return;
  // Posting returns without waiting for the dialog, so the calling thread is not held up while a
  // message box is open. Once posted, the copy belongs to UpdateDlg.
  if (!PostMessageA(hDialog, WM_COMMAND, command, reinterpret_cast<LPARAM>(copy))) std::free(copy);
}

void post_value(int command, LPARAM value) { PostMessageA(hDialog, WM_COMMAND, command, value); }

void show_assertion(const char* message) { MessageBoxA(nullptr, message, "lumiset", MB_OK | MB_ICONERROR); }

void AllocTracingConsole() {
  trace_log = OpenLogFile();
  if (trace_log) SetTraceStream(trace_log);
}

// Centres the window, shifted down by a twentieth of the screen height. With H = 1000 and h = 400,
// y is 50 + 300 = 350; with h = 960 it would be 70 and the bottom would lie at 1030, so y becomes
// 40. A window larger than the screen keeps its right and bottom edges visible, not its left and
// top.
void PosWindow(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  int W = GetSystemMetrics(SM_CXSCREEN), H = GetSystemMetrics(SM_CYSCREEN);
  int x = (W - w) / 2;
  if (x + w > W) x = W - w;
  int y = H / 20 + (H - h) / 2;
  if (y + h > H) y = H - h;
  MoveWindow(hwnd, x, y, w, h, TRUE);
}

// Rebuilds the whole edit text from the list instead of adding the newest line, so one call shows
// all lines added so far, however many notices are still queued.
void UpdateLogWindow(HWND hwnd) {
  EnterCriticalSection(&log_sync);
  size_t total = 0;
  // The lengths are summed and the lines copied under the same lock; a line added between the two
  // passes would overrun the block.
  for (log_line* l = first_log_line; l; l = l->next) total += std::strlen(l->text);
  char* joined = static_cast<char*>(std::malloc(total + 1));
  if (!joined) {
    LeaveCriticalSection(&log_sync);
    return;
  }
  size_t used = 0;
  for (log_line* l = first_log_line; l; l = l->next) {
    size_t n = std::strlen(l->text);
    std::memcpy(joined + used, l->text, n);
    used += n;
  }
  joined[used] = '\0';
  if (used != total) UpdTrace("buffer overflow!, len=%d, total_size=%d\n", static_cast<int>(used), static_cast<int>(total + 1));
  // The lock is released before the control is touched, so a thread adding a line does not wait
  // for the window to redraw.
  LeaveCriticalSection(&log_sync);
  SetDlgItemTextA(hwnd, IDC_INFO_TEXT, joined);
  // The edit control stops at its last line, so a huge line count scrolls to the end and keeps the
  // newest entry in view.
  SendDlgItemMessageA(hwnd, IDC_INFO_TEXT, EM_LINESCROLL, 0, 65535);
  std::free(joined);
}

// EndDialog only marks the dialog for closing, and messages can still reach UpdateDlg before it is
// gone. The flag makes UpdateDlg free their texts and do nothing else.
void EndUpdateDlg(HWND hwnd, int code) {
  dialog_ending = true;
  EndDialog(hwnd, code);
}

// The look button offered again, the download button put away.
void ShowReadyState(HWND hwnd) {
  // With the flag cleared, a download command is ignored and Exit again asks before it stops a
  // running worker.
  enableQuickExit = 0;
  ShowWindow(GetDlgItem(hwnd, IDC_DOWNLOAD), SW_HIDE);
  EnableWindow(GetDlgItem(hwnd, IDC_DOWNLOAD), TRUE);
  ShowWindow(GetDlgItem(hwnd, IDC_LOOK), SW_SHOW);
  EnableWindow(GetDlgItem(hwnd, IDC_LOOK), TRUE);
}

// Ends the dialog with 1 while a download is on offer and with 2 when the user leaves at another
// time. A running worker is stopped only after the user agrees, except while the download is on
// offer, when no question is asked.
void OnExit(HWND hwnd) {
  if (enableQuickExit == 1) {
    if (UpdateRunning()) FinishUpdates();
    EndUpdateDlg(hwnd, 1);
    return;
  }
  if (!UpdateRunning()) {
    EndUpdateDlg(hwnd, 2);
    return;
  }
  // The message box runs its own message loop, so UpdateDlg goes on handling posted notices while
  // the question is open. That is why the worker's state is read again after the answer.
  int answer = MessageBoxA(hwnd, GetLangText(LT_ABORT_QUESTION), GetLangText(LT_QUESTION), MB_YESNO | MB_ICONQUESTION);
  if (answer != IDYES) return;
  // A final notice may have arrived while the question was open.
  if (dialog_ending) return;
  if (UpdateRunning()) FinishUpdates();
  EndUpdateDlg(hwnd, 2);
}

// Finishes the worker before the message box opens, then ends the dialog with 1 once the user has
// confirmed.
void OnFinalMessage(HWND hwnd, int text_row) {
  if (UpdateRunning()) FinishUpdates();
  MessageBoxA(hwnd, GetLangText(text_row), GetLangText(LT_INFORMATION), MB_OK);
  EndUpdateDlg(hwnd, 1);
}

// Drives the update in steps: the look button starts CheckForUpdates, the notice of available
// updates swaps in the download button, and that button starts DownloadUpdates. A final notice
// ends the dialog, while an error notice leads back to the look button.
INT_PTR CALLBACK UpdateDlg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // The notice functions post to this handle, so it must be set before a button can start the
      // worker.
      hDialog = hwnd;
      PosWindow(hwnd);
      SetWindowTextA(hwnd, GetLangText(LT_CAPTION));
      SetDlgItemTextA(hwnd, IDC_INFO_TEXT, GetLangText(LT_INTRODUCTION));
      SetDlgItemTextA(hwnd, IDC_LOOK, GetLangText(LT_LOOK));
      SetDlgItemTextA(hwnd, IDC_DOWNLOAD, GetLangText(LT_DOWNLOAD));
      SetDlgItemTextA(hwnd, IDC_EXIT, GetLangText(LT_EXIT));
      // The range 0 to 100 lets progress notices pass their percentage on as the bar position
      // unchanged.
      SendDlgItemMessageA(hwnd, IDC_PROGRESS, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
      return TRUE;

    case WM_CLOSE:
      OnExit(hwnd);
      return TRUE;

    case WM_COMMAND: {
      const int command = LOWORD(wParam);
      // Texts of notices 500 and 505 are owned by the message.
      char* text = (command == CMD_UPDATE_ERROR || command == CMD_UPDATE_AVAILABLE) ? reinterpret_cast<char*>(lParam)
                                                                                     : nullptr;
      // Ownership of the text came with the message, so it must be freed even when the notice is
      // dropped; for other commands text is null and free does nothing.
      if (dialog_ending) {
        std::free(text);
        return TRUE;
      }
      // The whole wParam is compared, not just its low word, so only a notification code of 0,
      // which is a button click, counts as Exit.
      if (wParam == IDC_EXIT) {
        OnExit(hwnd);
        return TRUE;
      }
      switch (command) {
        case IDC_LOOK:
          // Also the Escape key: it looks only when no worker runs.
          if (UpdateRunning()) break;
          EnableWindow(GetDlgItem(hwnd, IDC_LOOK), FALSE);
          CheckForUpdates();
          break;
        case IDC_DOWNLOAD:
          if (enableQuickExit != 1) break;  // only while the button is offered
          enableQuickExit = 0;
          EnableWindow(GetDlgItem(hwnd, IDC_DOWNLOAD), FALSE);
          DownloadUpdates();
          break;
        case CMD_UPDATE_ERROR:
          if (UpdateRunning()) FinishUpdates();
          MessageBoxA(hwnd, text ? text : "", GetLangText(LT_UPDATE_FAILED), MB_OK | MB_ICONERROR);
          std::free(text);
          // The message box dispatches messages while it is open, so the dialog may already have
          // been told to end by the time it returns.
          if (!dialog_ending) ShowReadyState(hwnd);
          break;
        case CMD_UPDATE_PROGRESS:
          SendDlgItemMessageA(hwnd, IDC_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(lParam), 0);
          break;
        case CMD_UPDATE_MESSAGE:
          UpdateLogWindow(hwnd);
          break;
        case CMD_UPDATE_FINISHED:
          // Both success notices share one command; lParam is 1 when some files wait for a restart
          // and 0 otherwise.
          OnFinalMessage(hwnd, lParam == 1 ? LT_FINISHED_RESTART : LT_FINISHED);
          break;
        case CMD_ALREADY_UPDATED:
          OnFinalMessage(hwnd, LT_UP_TO_DATE);
          break;
        case CMD_UPDATE_AVAILABLE:
          ShowWindow(GetDlgItem(hwnd, IDC_LOOK), SW_HIDE);
          EnableWindow(GetDlgItem(hwnd, IDC_DOWNLOAD), TRUE);
          ShowWindow(GetDlgItem(hwnd, IDC_DOWNLOAD), SW_SHOW);
          // The control keeps its own copy of the text, so the message's block can be freed below.
          SetDlgItemTextA(hwnd, IDC_INFO_TEXT, text ? text : "");
          SendDlgItemMessageA(hwnd, IDC_PROGRESS, PBM_SETPOS, 0, 0);
          std::free(text);
          enableQuickExit = 1;
          break;
        default:
          break;
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

HINSTANCE GetAppInstance() { return hInstance; }

// Runs the dialog to its end and returns the code given to EndUpdateDlg, or -1 when the dialog
// could not be created. The lock must exist before the dialog opens and is deleted only after the
// list has been emptied.
int ExecuteUpdateDlg() {
  UpdTrace("=[%s] entry\n", "ExecuteUpdateDlg");
  InitializeCriticalSection(&log_sync);
  dialog_ending = false;
  INT_PTR code = DialogBoxParamA(hInstance, MAKEINTRESOURCEA(1), nullptr, UpdateDlg, 0);
  EnterCriticalSection(&log_sync);
  while (first_log_line) {
    log_line* next = first_log_line->next;
    std::free(first_log_line->text);
    std::free(first_log_line);
    first_log_line = next;
  }
  // A pointer left over from this run would make the next NotifyUpdateMessage link its line to a
  // freed node.
  last_log_line = nullptr;
  LeaveCriticalSection(&log_sync);
  DeleteCriticalSection(&log_sync);
  hDialog = nullptr;
  UpdTrace("=[%s] exit\n", "ExecuteUpdateDlg");
  return static_cast<int>(code);
}

void NotifyUpdateError(const char* text) { post_text(CMD_UPDATE_ERROR, text); }
void NotifyUpdateProgress(int percent) { post_value(CMD_UPDATE_PROGRESS, percent); }
void NotifyUpdateFinished() { post_value(CMD_UPDATE_FINISHED, 0); }
void NotifyUpdateFinishedAfterReboot() { post_value(CMD_UPDATE_FINISHED, 1); }
void NotifyAlreadyUpdated() { post_value(CMD_ALREADY_UPDATED, 0); }
void NotifyUpdateAvailable(const char* text) { post_text(CMD_UPDATE_AVAILABLE, text); }

// Copies the text, which must not be null, adds a line break and appends it to the list. The
// notice itself carries no text, because UpdateLogWindow reads the list. When memory runs out the
// line is dropped without a notice.
void NotifyUpdateMessage(const char* text) {
  EnterCriticalSection(&log_sync);
  auto* line = static_cast<log_line*>(std::calloc(1, sizeof(log_line)));
  size_t n = std::strlen(text);
  // The 3 extra bytes hold CR, LF and the terminator, so "abc" takes 6 bytes.
  char* copy = line ? static_cast<char*>(std::malloc(n + 3)) : nullptr;
  if (!line || !copy) {
    std::free(line);
    LeaveCriticalSection(&log_sync);
    return;
  }
  std::memcpy(copy, text, n);
  std::memcpy(copy + n, "\r\n", 3);
  line->text = copy;
  if (last_log_line)
    last_log_line->next = line;
  else
    first_log_line = line;
  last_log_line = line;
  LeaveCriticalSection(&log_sync);
  post_value(CMD_UPDATE_MESSAGE, 0);
}

// The progress bar class must be registered before the dialog is created, and the language read
// before WM_INITDIALOG fetches the captions. The log file is closed last because ExecuteUpdateDlg
// still traces on its way out.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  hInstance = instance;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  InitZAppRootDir();
  AllocTracingConsole();
  SetAssertHandler(show_assertion);
  ReadLanguageConfig();
  ExecuteUpdateDlg();
  if (trace_log) std::fclose(trace_log);
  return 0;
}
