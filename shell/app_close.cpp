// The close test of the application object and the saves of the fast exit.
#include "shell/app_close.h"

#include <cstdint>

#include "core/bridge.h"
#include "core/config.h"
#include "core/monitor.h"
#include "lessons/lesson_shell.h"

namespace {
int32_t g_close_count = 0;
}  // namespace

bool app_close_test() {
  monitor_print(CH_DEBUG, "..TApp::CanClose %d\n", g_close_count);
  // Repeated close requests during shut-down never save twice.
  if (g_close_count++ >= 2) return true;

  const uint32_t flags = get_preference_flags();
  if ((flags & PREF_AUTOSAVE_PREFS) && config_changed()) {
    if (flags & PREF_ASK_BEFORE_AUTOSAVE_PREFS) {
      const int answer = message_box(2, MBX_YESNOCANCEL, 177, nullptr, nullptr);
      if (answer == IDX_CANCEL) {
        --g_close_count;  // the next close asks again
        return false;
      }
      if (answer == IDX_YES) write_config_file(nullptr, "", CONFIG_WRITE_USER_END);
    } else {
      write_config_file(nullptr, "", CONFIG_WRITE_USER_END);
    }
  }
  write_preferences();
  save_user_data(1);
  return true;
}

void app_fast_exit_saves() {
  monitor_print(CH_DEBUG, "..FastExit\n");
  save_user_data(1);
}

void reset_app_close_for_test() { g_close_count = 0; }
