// Message boxes through MessageBoxExA over the main window, and the trace
// lines the screen switch sends (kept for the test harness).
#include "shell/shell_sink.h"

#include <windows.h>

#include "classlib/application.h"
#include "classlib/window.h"
#include "shell/shell_services.h"

shell_hooks g_shell_hooks;

namespace {

class shell_window_sink : public window_sink {
 public:
  int show_message_box(int kind, int buttons, const char* caption, const char* text) override {
    if (g_shell_hooks.message_box) return g_shell_hooks.message_box(kind, buttons, caption, text);
    HWND owner = nullptr;
    if (TApplication* app = TApplication::Current())
      if (TWindow* main = app->GetMainWindow()) owner = main->GetHandle();
    UINT icon = MB_ICONINFORMATION;
    if (kind == 2) icon = MB_ICONQUESTION;
    else if (kind == 3) icon = MB_ICONWARNING;
    else if (kind >= 4) icon = MB_ICONERROR;
    return MessageBoxExA(owner, text, caption, static_cast<UINT>(buttons) | icon, 0);
  }
  void monitor_append(const char* text, bool) override {
    if (g_shell_hooks.trace) g_shell_hooks.trace(text);
  }
};

}  // namespace

window_sink& shell_sink() {
  static shell_window_sink sink;
  return sink;
}
