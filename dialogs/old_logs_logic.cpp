// The old-logs lists and actions.
#include "dialogs/old_logs_logic.h"

#include <algorithm>
#include <cstring>

#include "core/config.h"
#include "core/gamelog.h"
#include "core/helpers.h"
#include "core/monitor.h"
#include "core/startup.h"
#include "platform/platform.h"

namespace {

// Builds the dialog's start values, lists the logs of a folder, and deletes or moves one log.
// Delete and keep get their paths from old_log_path, where an empty string stands for a name that
// cannot be used, and compare the source with the open game log before they touch the disk. No
// state is held between calls, so each result reflects the folder at that moment. Refusals are
// traced here, while showing the outcome is left to the caller.
void trace_refused(const std::string& name) {
  monitor_print(CH_SYSERR, "- old logs: the name <%s> is refused\n", name.c_str());
}

}  // namespace

std::string old_logs_new_name() { return std::string("abcxyz.") + kept_log_extension(); }

old_logs_fields old_logs_start_fields() {
  old_logs_fields f;
  // Set first, since the log folder is built from it: a user folder C:\U gives C:\U\data and then
  // C:\U\data\log.
  f.data_folder = std::string(get_user_dir()) + "\\data";
  f.log_folder = f.data_folder + "\\log";
  f.log_pattern = "*.bdl";
  f.kept_pattern = std::string("*.") + kept_log_extension();
  f.new_name = old_logs_new_name();
  return f;
}

// Collects the names and closes the search before it reads any description. A search that cannot
// be built or opened gives an empty list.
std::vector<std::string> old_log_items(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> items;
  char search[PATH_BUFFER];
  if (!make_kept_log_path(search, folder.c_str(), pattern.c_str(), nullptr)) return items;
  plat_search* s = plat_search_open(search, false);
  if (!s) return items;
  std::vector<std::string> names;
  for (const char* name = plat_search_next(s); name; name = plat_search_next(s)) names.emplace_back(name);
  plat_search_close(s);
  // Plain character order, not numeric: "10.bdl" comes before "9.bdl".
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    char path[PATH_BUFFER];
    if (!make_kept_log_path(path, folder.c_str(), name.c_str(), nullptr) || is_current_game_log(path)) continue;
    items.push_back(name + "\t" + read_file_description(path));
  }
  return items;
}

// Without a tab, find gives npos and the whole row is returned.
std::string old_log_name(const std::string& item) { return item.substr(0, item.find('\t')); }

std::string old_log_path(const std::string& folder, const std::string& name) {
  char path[PATH_BUFFER];
  if (!is_plain_file_name(name.c_str()) || !format_path(path, "%s\\%s", folder.c_str(), name.c_str())) return "";
  return path;
}

log_result delete_old_log(const std::string& folder, const std::string& name) {
  const std::string path = old_log_path(folder, name);
  if (path.empty() || is_current_game_log(path.c_str())) {
    trace_refused(name);
    return log_result::refused;
  }
  return plat_remove(path.c_str()) ? log_result::done : log_result::failed;
}

log_result keep_old_log(const std::string& folder, const std::string& name, const std::string& data_folder,
                        const std::string& new_name, std::string* target) {
  const std::string source = old_log_path(folder, name);
  const std::string to = old_log_path(data_folder, new_name);
  // Filled in before any check, so the caller can name the file that is in the way when the result
  // is target_exists.
  if (target) *target = to;
  if (source.empty() || to.empty() || is_current_game_log(source.c_str())) {
    trace_refused(source.empty() ? name : new_name);
    return log_result::refused;
  }
  if (plat_exists(to.c_str())) return log_result::target_exists;
  // The move itself must refuse an existing target, since one may appear after the check above.
  if (plat_rename_no_replace(source.c_str(), to.c_str())) return log_result::done;
  // Made between the check and the move: still never replaced.
  return plat_exists(to.c_str()) ? log_result::target_exists : log_result::failed;
}
