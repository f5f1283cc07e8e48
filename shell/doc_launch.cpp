// What opens a document: see doc_launch.h.
#include "shell/doc_launch.h"

#include <cstdio>
#include <cstring>

namespace {

// The path with '/' as '\'; a path that does not fit or holds a quotation
// mark (no file name can) gives false.
bool backslash_path(char* out, const char* path) {
  if (!path || !*path || std::strchr(path, '"')) return false;
  copy_backslash_path(out, path);
  return out[0] != '\0';
}

// A leading backslash or a drive colon counts as full, so "C:a.txt" is not joined to a folder.
bool is_full_path(const char* path) { return path[0] == '\\' || (path[0] && path[1] == ':'); }

doc_launch program(const char* command, const char* path) {
  doc_launch d;
  // The quotation marks keep a path with spaces as one argument: write.exe "C:\a b.txt". A command
  // that would be cut off gives an empty plan instead of a shortened path.
  const int n = std::snprintf(d.command, sizeof d.command, "%s \"%s\"", command, path);
  if (n < 0 || static_cast<size_t>(n) >= sizeof d.command) return doc_launch{};
  d.kind = launch_kind::program;
  std::snprintf(d.path, sizeof d.path, "%s", path);
  return d;
}

doc_launch associated(const char* path) {
  doc_launch d;
  d.kind = launch_kind::associated;
  std::snprintf(d.path, sizeof d.path, "%s", path);
  std::snprintf(d.command, sizeof d.command, "%s", path);
  return d;
}

// The setting must be exactly this one capital letter; "w" or "Write" is taken as a program's
// command.
bool is_letter_setting(const char* setting, char letter) {
  return setting && setting[0] == letter && setting[1] == '\0';
}

}  // namespace

doc_launch plan_registered_file(const char* path) {
  // The buffer serves for its size alone: the path must fit, and its slashes stay as they are.
  char p[PATH_BUFFER];
  if (!path || !*path || std::strchr(path, '"') || std::strlen(path) >= sizeof p) return doc_launch{};
  return associated(path);
}

doc_launch plan_doc_file(const char* path, const char* setting) {
  char p[PATH_BUFFER];
  if (!backslash_path(p, path)) return doc_launch{};
  // A null or empty setting counts as "D", the associated program.
  const char* s = setting && *setting ? setting : "D";
  if (is_letter_setting(s, 'W')) return program("write.exe", p);
  if (is_letter_setting(s, 'D')) return associated(p);
  return program(s, p);
}

doc_launch plan_text_file(const char* path, const char* setting, const char* current_folder) {
  char p[PATH_BUFFER];
  if (!backslash_path(p, path)) return doc_launch{};
  const char* s = setting && *setting ? setting : "N";
  // Notepad gets the path as it stands, relative to the current folder.
  if (is_letter_setting(s, 'N')) return program("notepad.exe", p);
  char full[PATH_BUFFER];
  if (is_full_path(p)) {
    std::snprintf(full, sizeof full, "%s", p);
  } else if (!format_path(full, "%s\\%s", current_folder ? current_folder : ".", p)) {
    return doc_launch{};
  }
  if (is_letter_setting(s, 'D')) return associated(full);
  return program(s, full);
}
