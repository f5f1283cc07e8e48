// winclick: answers dialogs and message boxes of the program under test.
//
//   winclick texts <caption> [timeout-ms]
//       waits for a dialog (class "#32770") with the caption and prints the
//       texts of its controls, one line each: id, a tab, class, a tab, text.
//   winclick press <caption> <button-id> [timeout-ms]
//       the same, then presses the button with that id.
//   winclick gone <caption> [timeout-ms]
//       waits until no such dialog is left.
//   winclick state <caption> <control-id> [timeout-ms]
//       waits for the dialog and prints "enabled visible" of the control
//       as two digits 0 or 1.
//
// A caption that starts with '~' matches any caption that contains the rest.
// Exit status: 0 done, 2 no such dialog in time, 3 no such button, 1 usage.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct search {
  const char* caption;
  HWND found;
};

bool caption_matches(const char* want, const char* have) {
  if (want[0] == '~') return std::strstr(have, want + 1) != nullptr;
  return std::strcmp(want, have) == 0;
}

BOOL CALLBACK find_dialog(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<search*>(lp);
  char cls[64], text[512];
  GetClassNameA(hwnd, cls, sizeof cls);
  if (std::strcmp(cls, "#32770") != 0 || !IsWindowVisible(hwnd)) return TRUE;
  GetWindowTextA(hwnd, text, sizeof text);
  if (!caption_matches(s->caption, text)) return TRUE;
  s->found = hwnd;
  return FALSE;
}

HWND find(const char* caption) {
  search s{caption, nullptr};
  EnumWindows(find_dialog, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND wait_for(const char* caption, DWORD timeout) {
  DWORD start = GetTickCount();
  for (;;) {
    if (HWND h = find(caption)) return h;
    if (GetTickCount() - start > timeout) return nullptr;
    Sleep(50);
  }
}

BOOL CALLBACK print_child(HWND hwnd, LPARAM) {
  char cls[64];
  GetClassNameA(hwnd, cls, sizeof cls);
  std::string text(65536, '\0');
  LRESULT n = SendMessageA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  std::printf("%d\t%s\t%s\n", GetDlgCtrlID(hwnd), cls, text.c_str());
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: winclick texts|press|gone <caption> [id] [timeout-ms]\n");
    return 1;
  }
  const std::string verb = argv[1];
  const char* caption = argv[2];
  int id = 0;
  int next = 3;
  if (verb == "press" || verb == "state") {
    if (argc < 4) return 1;
    id = std::atoi(argv[3]);
    next = 4;
  }
  DWORD timeout = argc > next ? static_cast<DWORD>(std::atol(argv[next])) : 20000;

  if (verb == "gone") {
    DWORD start = GetTickCount();
    while (find(caption)) {
      if (GetTickCount() - start > timeout) return 2;
      Sleep(50);
    }
    return 0;
  }
  HWND dlg = wait_for(caption, timeout);
  if (!dlg) {
    std::fprintf(stderr, "winclick: no dialog \"%s\"\n", caption);
    return 2;
  }
  Sleep(100);  // let the dialog finish its set-up
  if (verb == "state") {
    HWND control = GetDlgItem(dlg, id);
    if (!control) return 3;
    std::printf("%d %d\n", IsWindowEnabled(control) ? 1 : 0, (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) ? 1 : 0);
    return 0;
  }
  EnumChildWindows(dlg, print_child, 0);
  std::fflush(stdout);
  if (verb != "press") return 0;
  HWND button = GetDlgItem(dlg, id);
  if (!button) {
    std::fprintf(stderr, "winclick: no button %d\n", id);
    return 3;
  }
  PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  return 0;
}
