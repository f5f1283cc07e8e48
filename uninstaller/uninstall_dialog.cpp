// The log dialog: it asks, then runs the removal one posted step at a time,
// so that the log is redrawn between the steps.
#include <windows.h>

#include <cstdlib>

#include "uninstaller/log_text.h"
#include "uninstaller/sorvane_win.h"
#include "uninstaller/uninst_config.h"
#include "uninstaller/uninst_texts.h"

namespace {

constexpr int kLogEdit = 101;
// The value equals IDOK, so pressing Enter in the dialog sends the same command as clicking the
// button.
constexpr int kCloseButton = 1;

HWND g_dialog = nullptr;
char* g_log = nullptr;  // the text of the log edit, for the time of the dialog
bool g_run_over = false;

void next_step(HWND dialog, int command) { PostMessageA(dialog, WM_COMMAND, command, 0); }

// Ends the dialog with 2 when the user declines. After a yes, stage 2 goes straight to the
// removal, while stage 1 first tries to hand over to the temporary copy and removes nothing itself
// if that succeeds.
void confirm(HWND dialog) {
  const UninstallConfig& config = GetUninstallConfig();
  std::string question =
      Format(GetMessageText(g_stage == 1 ? kRowConfirmFirst : kRowConfirmLast), config.prog.c_str());
  if (MessageBoxA(dialog, question.c_str(), GetMessageText(kRowQuestion), MB_YESNO) != IDYES) {
    EndDialog(dialog, 2);
    return;
  }
  if (g_stage == 2) {
    next_step(dialog, kCmdRemoveIcons);
    return;
  }
  if (StartTemporaryCopy()) {
    EndDialog(dialog, 1);  // the copy takes over
    return;
  }
  // Without a temporary copy the removal can still run from here, but only after the user accepts
  // that it will probably be incomplete.
  std::string warning = Format(GetMessageText(kRowIncomplete), config.prog.c_str());
  if (MessageBoxA(dialog, warning.c_str(), GetMessageText(kRowInformation), MB_OKCANCEL) == IDOK)
    next_step(dialog, kCmdRemoveIcons);  // remove from this first stage
  else
    EndDialog(dialog, 2);
}

void closing_lines(HWND dialog) {
  const UninstallConfig& config = GetUninstallConfig();
  std::string folder = g_private_folder.empty() ? TempFolder() : g_private_folder;
  LogLine(Format(GetMessageText(kRowFinished), config.prog.c_str()).c_str());
  LogLine("");
  LogLine(GetMessageText(kRowCleanupHint));
  LogLine(Format(GetMessageText(kRowCleanupFiles), folder.c_str(), config.uninst_exe.c_str(),
                 g_protocol_name.c_str())
              .c_str());
  // From here on the close command ends the dialog; until then the flag stops Enter, which can
  // arrive as a command without a click on the button.
  g_run_over = true;
  EnableWindow(GetDlgItem(dialog, kCloseButton), TRUE);
}

void on_command(HWND dialog, int command) {
  switch (command) {
    case kCmdConfirm:
      confirm(dialog);
      break;
    case kCmdRemoveIcons:
      LogLine(GetMessageText(kRowRemovingIcons));
      RemoveLinksAndFolders();
      LogLine("");
      DeleteUninstallKey(GetUninstallConfig().prog.c_str());
      next_step(dialog, kCmdRemoveFiles);
      break;
    case kCmdRemoveFiles:
      LogLine(GetMessageText(kRowRemovingFiles));
      RemoveDirectories();
      LogLine("");
      next_step(dialog, kCmdClosingLines);
      break;
    case kCmdClosingLines:
      closing_lines(dialog);
      break;
    case kCloseButton:
      if (g_run_over) EndDialog(dialog, 1);  // Enter does nothing while the run goes on
      break;
    default:  // Escape (2) included: the run cannot be cancelled
      break;
  }
}

}  // namespace

// Lines are dropped unless the dialog is open, since both globals are set only for its lifetime.
// The edit control holds the log: its text is read back into the buffer, extended and written
// again. When the line is refused as full, the shown text stays as it was.
void LogLine(const char* text) {
  if (!g_dialog || !g_log) return;
  HWND edit = GetDlgItem(g_dialog, kLogEdit);
  GetWindowTextA(edit, g_log, static_cast<int>(kLogCapacity));
  if (AppendLogLine(g_log, kLogCapacity, text) == kLogFull) return;
  SendMessageA(edit, WM_SETREDRAW, FALSE, 0);
  SetWindowTextA(edit, g_log);
  SendMessageA(edit, WM_SETREDRAW, TRUE, 0);
  // Switching redraw back on does not repaint by itself, so the edit is invalidated explicitly.
  InvalidateRect(edit, nullptr, TRUE);
  // Replacing the text puts the view back at the top. Scrolling down by the total line count is
  // more than enough, as the control stops at the last line.
  LRESULT lines = SendMessageA(edit, EM_GETLINECOUNT, 0, 0);
  SendMessageA(edit, EM_LINESCROLL, 0, lines);
}

extern "C" INT_PTR CALLBACK UinstallDlg(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      // Must be set before the first LogLine below, which would otherwise discard its text.
      g_dialog = dialog;
      g_run_over = false;
      SetWindowTextA(dialog, GetMessageText(kRowLogCaption));
      SetDlgItemTextA(dialog, kCloseButton, GetMessageText(kRowCloseButton));
      EnableWindow(GetDlgItem(dialog, kCloseButton), FALSE);
      LogLine(Format("%s: %s", GetMessageText(kRowProgramLocation), GetUninstallConfig().install_dir.c_str())
                  .c_str());
      LogLine("");
      next_step(dialog, kCmdConfirm);
      return TRUE;
    }
    case WM_COMMAND:
      on_command(dialog, LOWORD(wparam));
      return TRUE;
  }
  return FALSE;
}

// Blocks until the dialog ends. Returns 1 after a finished run or a handover to the copy, 2 when
// the user declined, and -1 when the log buffer cannot be allocated.
INT_PTR RunUninstallDialog() {
  g_log = static_cast<char*>(std::malloc(kLogCapacity));
  if (!g_log) return -1;
  g_log[0] = '\0';
  INT_PTR result = DialogBoxParamA(g_instance, MAKEINTRESOURCEA(1), g_main_window, UinstallDlg, 0);
  std::free(g_log);
  g_log = nullptr;
  g_dialog = nullptr;
  return result;
}
