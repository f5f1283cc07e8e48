// Starting what the document plans say: a program by CreateProcess with the
// document as one argument, or the registered program by ShellExecute.
#include <windows.h>

#include <shellapi.h>

#include "core/config.h"
#include "core/monitor.h"
#include "shell/doc_launch.h"

namespace {

bool start(const doc_launch& d) {
  if (d.kind == launch_kind::none) return false;
  monitor_print(CH_DEBUG, "- run: %s\n", d.command);
  if (d.kind == launch_kind::associated) {
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", d.path, nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
  }
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION pi{};
  char command[sizeof d.command];
  lstrcpynA(command, d.command, sizeof command);  // CreateProcessA may write into it
  if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

}  // namespace

int open_htm_file(const char* path) { return start(plan_registered_file(path)) ? 0 : -1; }
int open_pdf_file(const char* path) { return start(plan_registered_file(path)) ? 0 : -1; }
int open_doc_file(const char* path) { return start(plan_doc_file(path, get_editor_doc())) ? 0 : -1; }

void open_text_file(const char* path) {
  char folder[MAX_PATH] = ".";
  const DWORD n = GetCurrentDirectoryA(sizeof folder, folder);
  if (n == 0 || n >= sizeof folder) lstrcpynA(folder, ".", sizeof folder);
  if (start(plan_text_file(path, get_editor_txt(), folder))) return;
  // The planned editor cannot start: the program registered for the file.
  start(plan_doc_file(path, "D"));
}
