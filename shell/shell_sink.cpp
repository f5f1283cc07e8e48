// Message boxes through MessageBoxExA over the main window, and the trace
// lines the screen switch sends (kept for the test harness).
#include "shell/shell_sink.h"

#include <windows.h>

#include "classlib/application.h"
#include "classlib/window.h"
#include "shell/control_line.h"
#include "shell/record_window.h"
#include "shell/shell_services.h"
#include "shell/text_window.h"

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
  void monitor_append(const char* text, bool show_now) override {
    if (g_shell_hooks.trace && text) g_shell_hooks.trace(text);
    if (g_shell_hooks.monitor_window) ::monitor_append(text, show_now);
  }
  void monitor_flush() override { ::monitor_flush(); }
  void create_text_window(int kind, int print_button, int centred, const char* title, const char* text) override {
    ::create_text_window(kind, print_button != 0, centred != 0, title, text);
  }
  void show_auction_record(int last_index) override { ::show_auction_record(last_index); }
  void show_play_record(int trick) override { ::show_play_record(trick); }
  void clear_record_window() override { ::clear_record_window(); }
  void make_control_line(const char* tag, int force) override { make_play_control_line(tag, force); }
};

}  // namespace

window_sink& shell_sink() {
  static shell_window_sink sink;
  return sink;
}
