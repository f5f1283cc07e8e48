/*
 * Judges Windows paths by their text against given folders. The checks on whole paths first bring
 * each path into one normal form through full_path, which also asks the caller's resolver, and
 * only then compare without regard to case. The comparing functions IsDriveRoot, IsSamePath and
 * IsAtOrBelow do not normalize, so they rely on being given that form. The verdicts come from the
 * first rule that fails.
 */
#include "uninstaller/path_rules.h"

#include <cstring>

const char kPrivateFolderPrefix[] = "sorvane-";

namespace {

// Windows compares names without case; the ANSI letters of code page 1252
// fold as well as the ASCII ones.
unsigned char fold(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // 0xC4 becomes 0xE4, for example. 0xD7 is the multiplication sign, which has no small form.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  return c;
}

bool equal_folded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(static_cast<unsigned char>(a[i])) != fold(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool forbidden_in_name(unsigned char c) {
  // The first test also catches the zero byte, which strchr would otherwise find at the end of the
  // list. Refusing the colon rules out a second drive and stream names such as "a.txt:b".
  return c < 0x20 || std::strchr("<>:\"|?*", c) != nullptr;
}

// Normalizes, then lets the resolver expand short names; the resolver's
// answer is normalized again and ignored when it is not a full path.
bool full_path(std::string_view path, PathResolver resolve, std::string& out) {
  if (!NormalizeWindowsPath(path, out)) return false;
  if (resolve) {
    std::string resolved;
    if (NormalizeWindowsPath(resolve(out), resolved)) out = resolved;
  }
  return true;
}

bool touches_protected(const std::string& dir, const std::vector<std::string>& protected_folders,
                       PathResolver resolve) {
  for (const std::string& p : protected_folders) {
    std::string full;
    if (full_path(p, resolve, full) && IsAtOrBelow(full, dir)) return true;
  }
  return false;
}

std::string_view last_name(std::string_view full) {
  size_t slash = full.rfind('\\');
  return slash == std::string_view::npos ? full : full.substr(slash + 1);
}

}  // namespace

// Turns "c:/a//b/../d." into "C:\a\d", without a slash at the end except for a drive root. On
// failure out is empty. The names are views into path until the end, so path must not refer to
// out, which is cleared first.
bool NormalizeWindowsPath(std::string_view path, std::string& out) {
  out.clear();
  if (path.size() < 3) return false;
  unsigned char drive = static_cast<unsigned char>(path[0]);
  bool letter = (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
  if (!letter || path[1] != ':' || (path[2] != '\\' && path[2] != '/')) return false;

  std::vector<std::string_view> names;
  size_t i = 3;
  // The equals sign lets the loop see an empty last name, as in "C:\", which is skipped; i then
  // passes the size and the loop ends.
  while (i <= path.size()) {
    size_t end = i;
    while (end < path.size() && path[end] != '\\' && path[end] != '/') ++end;
    std::string_view name = path.substr(i, end - i);
    i = end + 1;
    for (char c : name)
      if (forbidden_in_name(static_cast<unsigned char>(c))) return false;
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      // A step above the drive root is refused, not ignored.
      if (names.empty()) return false;
      names.pop_back();
      continue;
    }
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
    if (name.empty()) return false;  // "...", " " and the like name nothing sure
    names.push_back(name);
  }
  out.push_back(static_cast<char>(drive >= 'a' ? drive - 32 : drive));
  out += ":\\";
  for (size_t n = 0; n < names.size(); ++n) {
    if (n) out.push_back('\\');
    out.append(names[n]);
  }
  return true;
}

// In normal form only a root such as "C:\" has three characters.
bool IsDriveRoot(std::string_view full_path) { return full_path.size() == 3; }

bool IsSamePath(std::string_view a, std::string_view b) { return equal_folded(a, b); }

bool IsAtOrBelow(std::string_view path, std::string_view folder) {
  if (equal_folded(path, folder)) return true;
  if (path.size() <= folder.size()) return false;
  if (!equal_folded(path.substr(0, folder.size()), folder)) return false;
  // The match must end at a name: C:\Application begins with C:\App, but the next character is no
  // backslash. A drive root already ends with one. The folder must not be empty.
  return folder.back() == '\\' || path[folder.size()] == '\\';
}

PathVerdict CheckInstallDir(std::string_view dir, const std::vector<std::string>& protected_folders,
                            PathResolver resolve) {
  std::string full;
  if (!full_path(dir, resolve, full)) return kPathNotFull;
  if (IsDriveRoot(full)) return kPathDriveRoot;
  if (touches_protected(full, protected_folders, resolve)) return kPathSystemFolder;
  return kPathOk;
}

PathVerdict CheckDirEntry(std::string_view path, std::string_view install_dir, PathResolver resolve) {
  std::string full, root;
  if (!full_path(path, resolve, full)) return kPathNotFull;
  // kPathNotFull is kept for the entry itself; with an unusable install folder, nothing can lie
  // inside it.
  if (!full_path(install_dir, resolve, root)) return kPathOutsideInstallDir;
  return IsAtOrBelow(full, root) ? kPathOk : kPathOutsideInstallDir;
}

PathVerdict CheckLinkEntry(std::string_view path, const LinkFolders& link_folders,
                           const std::vector<std::string>& protected_folders, PathResolver resolve) {
  std::string full;
  if (!full_path(path, resolve, full)) return kPathNotFull;
  std::string_view name = last_name(full);
  bool link_suffix = false;
  if (name.size() >= 4) {
    std::string_view ext = name.substr(name.size() - 4);
    for (const char* allowed : {".lnk", ".pif", ".url"})
      if (equal_folded(ext, allowed)) link_suffix = true;
  }
  if (!link_suffix) return kPathNotLinkFile;

  std::string_view folder(full);
  // For a file in a drive root this leaves "C:", which equals no normal path.
  folder = folder.substr(0, folder.rfind('\\'));
  for (const std::string& d : link_folders.desktops) {
    std::string desktop;
    // On a desktop the link must lie directly in the folder; below a start menu, any depth will
    // do.
    if (full_path(d, resolve, desktop) && !IsDriveRoot(desktop) && IsSamePath(folder, desktop)) return kPathOk;
  }
  for (const std::string& m : link_folders.start_menus) {
    std::string menu;
    if (!full_path(m, resolve, menu) || IsDriveRoot(menu) || !IsAtOrBelow(full, menu) || IsSamePath(full, menu))
      continue;
    // A menu folder that is or contains a protected folder does not count, but later ones still
    // may.
    if (touches_protected(menu, protected_folders, resolve)) continue;
    return kPathOk;
  }
  return kPathNotLinkFolder;
}

PathVerdict CheckFolderEntry(std::string_view path, const std::vector<std::string>& protected_folders,
                             PathResolver resolve) {
  return CheckInstallDir(path, protected_folders, resolve);
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty()) return false;
  bool only_dots_and_blanks = true;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u == '\\' || u == '/' || forbidden_in_name(u)) return false;
    if (c != '.' && c != ' ') only_dots_and_blanks = false;
  }
  // Refuses ".", ".." and names of blanks, which name no file of their own.
  return !only_dots_and_blanks;
}

bool IsConfigInInstallDir(std::string_view config_path, std::string_view install_dir,
                          PathResolver resolve) {
  std::string config, root;
  if (!full_path(config_path, resolve, config) || !full_path(install_dir, resolve, root)) return false;
  if (IsDriveRoot(config)) return false;
  std::string_view folder(config);
  folder = folder.substr(0, folder.rfind('\\'));
  // Without its slash a root is "C:", two characters long.
  if (folder.size() == 2) return false;  // the file lies in a drive root
  return IsSamePath(folder, root);
}

bool IsPrivateFolder(std::string_view folder, std::string_view temp_folder, PathResolver resolve) {
  std::string full, temp;
  if (!full_path(folder, resolve, full) || !full_path(temp_folder, resolve, temp)) return false;
  if (IsDriveRoot(full)) return false;
  std::string_view parent(full);
  parent = parent.substr(0, parent.rfind('\\'));
  // Puts the slash back for a folder directly in a drive root, so that it can equal a temp folder
  // "C:\".
  if (parent.size() == 2) parent = std::string_view(full).substr(0, 3);
  std::string_view name = last_name(full);
  // The name must be longer than the prefix; the prefix alone is refused.
  return IsSamePath(parent, temp) && name.size() > std::strlen(kPrivateFolderPrefix) &&
         equal_folded(name.substr(0, std::strlen(kPrivateFolderPrefix)), kPrivateFolderPrefix);
}
