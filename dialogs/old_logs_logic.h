// The old-logs dialog's logic, free of windows: the fields at set-up, the
// lists of logs with their descriptions, and the view, delete and keep
// actions, which accept only plain file names and never touch the open
// game log or replace a file.
#pragma once

#include <string>
#include <vector>

struct old_logs_fields {
  std::string log_folder;    // 116
  std::string log_pattern;   // 113
  std::string data_folder;   // 117
  std::string kept_pattern;  // 114
  std::string new_name;      // 132
};
old_logs_fields old_logs_start_fields();
// "abcxyz." and the kept-log extension.
std::string old_logs_new_name();

// The files of the folder that match the pattern (a pattern without a dot
// gets the kept-log extension), sorted by name, the open game log left
// out: "name<tab>description" each.
std::vector<std::string> old_log_items(const std::string& folder, const std::string& pattern);
// The part of a list row before its tab.
std::string old_log_name(const std::string& item);

enum class log_result { done, refused, target_exists, failed };
// The file's path in the folder; empty for a name that is not plain.
std::string old_log_path(const std::string& folder, const std::string& name);
// Deletes the log; refused for a name that is not plain and for the open
// game log.
log_result delete_old_log(const std::string& folder, const std::string& name);
// Moves the log into the data folder under the new name (no extension is
// added); refused as delete is, and for a new name that is not plain.
// target gets the target's path.
log_result keep_old_log(const std::string& folder, const std::string& name, const std::string& data_folder,
                        const std::string& new_name, std::string* target);
