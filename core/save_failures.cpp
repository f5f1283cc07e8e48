// The failed saves told in this run and the question at the end of the run.
#include "core/save_failures.h"

#include <string>
#include <vector>

#include "core/bridge.h"
#include "core/helpers.h"
#include "core/monitor.h"

namespace {

// Paths as told, by file_key.
std::vector<std::string> g_told;

bool was_told(const std::string& key) {
  for (const std::string& k : g_told)
    if (k == key) return true;
  return false;
}

}  // namespace

void tell_failed_save(const char* path, const char* reason) {
  if (!path || !path[0]) return;
  if (!reason) reason = "";
  // The box tells it: the line need not open the monitor window, which the
  // next deal would clear at once.
  monitor_print_unshown(CH_SYSERR, "cannot save %s (%s)\n", path, reason);
  const std::string key = file_key(path);
  if (is_unreadable_file_kept(path) || was_told(key)) return;
  g_told.push_back(key);
  message_box(4, MBX_OK, 77, nullptr, nullptr, {path, reason});
}

void note_file_saved(const char* path) {
  if (!path) return;
  const std::string key = file_key(path);
  std::erase(g_told, key);
}

bool ask_to_retry_save(const char* path, const char* reason) {
  if (!path || !path[0] || is_unreadable_file_kept(path)) return false;
  if (!reason) reason = "";
  monitor_print_unshown(CH_SYSERR, "cannot save %s (%s)\n", path, reason);
  return message_box(2, MBX_YESNO, 83, nullptr, nullptr, {path, reason}) == IDX_YES;
}

void reset_failed_saves_for_test() { g_told.clear(); }
