// The bidding-system dialog's rows, and copying and deleting system files.
#include "graphics/bidsys_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/bidsys.h"
#include "core/config.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/timing.h"

// Builds the rows of the system list from the files on disk and carries out copying and deleting.
// A row is the name, a tab and the description, and row_name takes the name out again, so sorting
// and searching work on rows without a second list. The file operations check a name before they
// make a path from it, and report failure through their result.
std::string system_row(const std::string& name, const std::string& description) {
  return name + "\t" + description;
}

// A row without a tab is returned whole, since find then gives npos: "abc\tText" and "abc" both
// give "abc".
std::string row_name(std::string_view row) { return std::string(row.substr(0, row.find('\t'))); }

std::vector<std::string> list_system_rows() {
  std::vector<std::string> rows;
  char pattern[PATH_BUFFER];
  if (!make_bidsys_path(pattern, "*")) return rows;
  int mode = 1;
  for (const char* file = search_files(pattern, &mode); file; file = search_files(pattern, &mode)) {
    std::string name(file);
    // Only the last extension is cut, so a file "a.b.c" is listed as "a.b".
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    char path[PATH_BUFFER];
    if (!is_plain_system_name(name.c_str()) || !make_bidsys_path(path, name.c_str())) continue;
    rows.push_back(system_row(name, read_file_description(path)));
  }
  // By name, as Windows lists its own folders, whatever the file system.
  std::sort(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) {
    return compare_nocase(row_name(a).c_str(), row_name(b).c_str()) < 0;
  });
  return rows;
}

int find_system_row(const std::vector<std::string>& rows, const char* name) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (compare_nocase(row_name(rows[i]).c_str(), name ? name : "") == 0) return static_cast<int>(i);
  return -1;
}

// The text is cut to COPY_NAME_MAX before spaces become underscores; the replacement keeps the
// length, so the limit still holds.
std::string copy_name_from_field(std::string_view typed) {
  std::string name(typed.substr(0, COPY_NAME_MAX));
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
}

bool is_allowed_copy_name(const char* name) {
  return is_plain_system_name(name) && !std::strpbrk(name, "*?");
}

std::string copied_system_text(std::string_view source, const char* language, std::string_view description) {
  // A double quote would end the quoted value early, so each one becomes an apostrophe.
  std::string quoted(description);
  for (char& c : quoted)
    if (c == '"') c = '\'';
  std::string out;
  size_t start = 0;
  while (start < source.size()) {
    size_t end = source.find('\n', start);
    const bool line_end = end != std::string_view::npos;
    if (!line_end) end = source.size();
    const std::string_view line = source.substr(start, end - start);
    // 12 is the length of ".description", so the test looks at the start of the line alone. A
    // shorter line simply compares unequal.
    if (line.compare(0, 12, ".description") == 0) {
      out.append(".description.").append(language).append(" = \"").append(quoted).append("\"\n");
    } else {
      out.append(line);
      // A last line without a line end is copied without one, so no empty line is added.
      if (line_end) out += '\n';
    }
    start = end + 1;
  }
  return out;
}

copy_result copy_bidding_system(const char* source, const char* name, std::string_view description) {
  char new_path[PATH_BUFFER], old_path[PATH_BUFFER];
  if (!is_allowed_copy_name(name) || !make_bidsys_path(new_path, name)) return copy_result::refused_name;
  // Tested before the source is read, so an existing system is not overwritten.
  if (file_exists(new_path)) return copy_result::exists;
  if (!is_plain_system_name(source) || !make_bidsys_path(old_path, source)) return copy_result::failed;
  std::string text;
  if (read_whole_file(old_path, text) != file_read::ok) return copy_result::failed;
  // The copy is written in text mode: its lines end as the platform's do.
  std::string normalized;
  // Without this, a source line ending in CR LF would keep its CR and get another when Windows
  // text mode expands the LF.
  normalized.reserve(text.size());
  for (char c : text)
    if (c != '\r') normalized += c;
  return replace_file(new_path, copied_system_text(normalized, language_code_lower(), description))
             ? copy_result::copied
             : copy_result::failed;
}

// The checks run from left to right, so nothing is removed unless the name passed and the path was
// made.
bool delete_bidding_system(const char* name) {
  char path[PATH_BUFFER];
  return is_plain_system_name(name) && make_bidsys_path(path, name) && remove_file(path);
}
