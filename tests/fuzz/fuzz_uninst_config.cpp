// The uninstaller's UNINST.CFG as sorvane reads it: the settings and the
// removal table, the required keys, the installation-folder placeholder and
// the checks against the path rules. A file that passes removes nothing
// outside the installation folder, no protected folder, and links only from
// the Start menu and the desktops.
#include <string>
#include <vector>

#include "tests/fuzz/support.h"
#include "uninstaller/path_rules.h"
#include "uninstaller/uninst_config.h"

namespace {

bool has_link_extension(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return end == ".lnk" || end == ".pif" || end == ".url";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> protected_folders = {
      "C:\\Windows", "C:\\Windows\\System32", "C:\\Program Files", "C:\\Users\\anna",
      "C:\\Users\\anna\\Documents", "C:\\Users\\anna\\Desktop"};
  static const LinkFolders link_folders = {{"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"},
                                           {"C:\\Users\\Public\\Desktop", "C:\\Users\\anna\\Desktop"}};
  ResetUninstallConfig();
  const std::string path = fuzz_write("UNINST.CFG", fuzz_bytes(data, size));
  FUZZ_CHECK(ReadUninstallConfig(path.c_str()) == 1);
  const UninstallConfig& config = GetUninstallConfig();
  FUZZ_CHECK(config.prog.size() < kProgField && config.install_dir.size() < kInstallDirField);
  FUZZ_CHECK(config.uninst_exe.size() < kUninstExeField && config.title.size() < kTitleField);
  FUZZ_CHECK(config.entries.size() <= kMaxEntries);
  if (FindMissingKey()) return 0;
  if (!ReplaceInstallDirPrefix(config.install_dir)) return 0;
  if (!CheckUninstallConfig(protected_folders, link_folders)) {
    FUZZ_CHECK(!config.refused.empty());
    return 0;
  }
  FUZZ_CHECK(config.refused.empty());
  std::string install;
  FUZZ_CHECK(NormalizeWindowsPath(config.install_dir, install));
  FUZZ_CHECK(!IsDriveRoot(install));
  for (const std::string& folder : protected_folders) FUZZ_CHECK(!IsAtOrBelow(folder, install));
  FUZZ_CHECK(IsPlainFileName(config.uninst_exe));
  for (const UninstallEntry& entry : config.entries) {
    FUZZ_CHECK(entry.path.size() <= kMaxEntryPath);
    std::string full;
    FUZZ_CHECK(NormalizeWindowsPath(entry.path, full));
    if (entry.kind == kDirWithSubfolders || entry.kind == kDirWithoutSubfolders)
      FUZZ_CHECK(IsAtOrBelow(full, install));
    if (entry.kind == kLinkEntry) {
      FUZZ_CHECK(has_link_extension(full));
      // Below a Start-menu Programs folder, or directly on a desktop.
      bool placed = false;
      for (const std::string& menu : link_folders.start_menus)
        placed = placed || (IsAtOrBelow(full, menu) && !IsSamePath(full, menu));
      const std::string parent = full.substr(0, full.rfind('\\'));
      for (const std::string& desktop : link_folders.desktops) placed = placed || IsSamePath(parent, desktop);
      FUZZ_CHECK(placed);
    }
    if (entry.kind == kFolderEntry) {
      FUZZ_CHECK(!IsDriveRoot(full));
      for (const std::string& folder : protected_folders) FUZZ_CHECK(!IsAtOrBelow(folder, full));
    }
  }
  return 0;
}
