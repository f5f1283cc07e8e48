// The close test of the application object and the saves of the fast exit.
#include "shell/app_close.h"

#include <cstdint>
#include <string>

#include "core/bridge.h"
#include "core/config.h"
#include "core/helpers.h"
#include "core/monitor.h"
#include "core/save_failures.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_shell.h"

namespace {
int32_t g_close_count = 0;

// A settings file the run changed is saved again while its save fails and
// the user asks to try again; with No the program quits without it.
template <class Save>
void save_settings_file(Save save) {
  for (;;) {
    clear_last_failed_replace();
    save();
    std::string path, reason;
    if (!last_failed_replace(&path, &reason) || !ask_to_retry_save(path.c_str(), reason.c_str())) return;
  }
}

void save_progress() {
  std::string path, reason;
  save_user_data(1);
  while (last_user_data_save_failed(&path, &reason) && ask_to_retry_save(path.c_str(), reason.c_str()))
    save_user_data(1);
}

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
      if (answer == IDX_YES) save_settings_file([] { write_config_file(nullptr, "", CONFIG_WRITE_USER_END); });
    } else {
      save_settings_file([] { write_config_file(nullptr, "", CONFIG_WRITE_USER_END); });
    }
  }
  save_settings_file([] { write_preferences(); });
  save_progress();
  return true;
}

void app_fast_exit_saves() {
  monitor_print(CH_DEBUG, "..FastExit\n");
  save_progress();
}

void reset_app_close_for_test() { g_close_count = 0; }
