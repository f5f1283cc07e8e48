#include "uninstaller/uninst_config.h"

#include <cstdio>
#include <cstring>

#include "uninstaller/uninst_texts.h"

namespace {

UninstallConfig g_config;

constexpr size_t kShownValue = 100;  // how much of a refused value the error box shows

// Reads one line without its line feed; a carriage return before the line
// feed goes too, as the text mode of the Windows runtime drops it. Returns
// false at the end of the file. A line longer than kMaxLine keeps only its
// first kMaxLine + 1 characters, so that its length tells it.
bool read_line(std::FILE* f, std::string& line) {
  line.clear();
  int c;
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (line.size() <= kMaxLine + 1) line.push_back(static_cast<char>(c));
  }
  if (!any) return false;
  if (c == '\n' && !line.empty() && line.back() == '\r' && line.size() <= kMaxLine + 1)
    line.pop_back();
  return true;
}

bool begins_with(const std::string& line, const char* key) {
  return line.compare(0, std::strlen(key), key) == 0;
}

std::string value_from(const std::string& line, size_t position) {
  return line.size() > position ? line.substr(position) : std::string();
}

// A setting keeps the value only when it fits its field. A second line of
// the same key refuses the file: whichever line won, the other one named
// something the installer may not have meant (another program's key, say).
void set_field(std::string& field, bool& seen, size_t size, const char* key, const std::string& value) {
  if (value.size() >= size || seen)
    RefuseEntry(key, value);
  else
    field = value;
  seen = true;
}

}  // namespace

const UninstallConfig& GetUninstallConfig() { return g_config; }

void ResetUninstallConfig() {
  g_config = UninstallConfig{};
  SetMessageLanguage(0);
}

void RefuseEntry(const std::string& key, const std::string& value) {
  if (!g_config.refused.empty()) return;
  std::string shown = value.size() > kShownValue ? value.substr(0, kShownValue) + "..." : value;
  g_config.refused = shown.empty() ? key : key + " " + shown;
}

int ReadUninstallConfig(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return 0;
  std::string line;
  bool seen_prog = false, seen_install_dir = false, seen_uninst_exe = false;
  while (read_line(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.size() > kMaxLine) {
      // A cut line could name a parent folder: the file is refused.
      size_t blank = line.find(' ');
      RefuseEntry(line.substr(0, blank), blank == std::string::npos ? std::string() : line.substr(blank + 1));
      continue;
    }
    if (begins_with(line, "PROG ")) {
      set_field(g_config.prog, seen_prog, kProgField, "PROG", value_from(line, 5));
    } else if (begins_with(line, "DIR ")) {
      bool with_subfolders = line.size() > 4 && line[4] == 'R';
      AddDirEntry(value_from(line, 6), with_subfolders);
    } else if (begins_with(line, "UNINSTEXE ")) {
      set_field(g_config.uninst_exe, seen_uninst_exe, kUninstExeField, "UNINSTEXE", value_from(line, 10));
    } else if (begins_with(line, "LANG ")) {
      SetMessageLanguage(GetLanguageIndex(value_from(line, 5).c_str()));
    } else if (begins_with(line, "INSTALLDIR ")) {
      set_field(g_config.install_dir, seen_install_dir, kInstallDirField, "INSTALLDIR", value_from(line, 11));
    } else if (begins_with(line, "FOLDER ")) {
      AddFolderEntry(value_from(line, 7));
    } else if (begins_with(line, "LINK ")) {
      AddLinkEntry(value_from(line, 7));
    }
  }
  std::fclose(f);
  g_config.title = std::string(GetMessageText(kRowUninstall)) + " - " + g_config.prog;
  if (g_config.title.size() >= kTitleField) g_config.title.resize(kTitleField - 1);
  return 1;
}

const char* FindMissingKey() {
  if (g_config.install_dir.size() < 4) return "INSTALLDIR";
  if (g_config.uninst_exe.empty()) return "UNINSTEXE";
  if (g_config.prog.empty()) return "PROG";
  return nullptr;
}

int ReplaceInstallDirPrefix(const std::string& install_dir) {
  static const char kPlaceholder[] = "%INSTALLDIR";
  const size_t n = sizeof kPlaceholder - 1;
  int ok = 1;
  for (UninstallEntry& e : g_config.entries) {
    if (e.path.compare(0, n, kPlaceholder) != 0) continue;
    std::string replaced = install_dir + e.path.substr(n);
    if (replaced.size() > kMaxEntryPath) {
      RefuseEntry(EntryKeyText(e.kind), e.path);
      ok = 0;
      continue;
    }
    e.path = replaced;
  }
  return ok;
}

void AddEntry(const std::string& path, int kind) {
  if (g_config.entries.size() >= kMaxEntries) return;
  g_config.entries.push_back(UninstallEntry{kind, path});
}

void AddDirEntry(const std::string& path, bool with_subfolders) {
  AddEntry(path, with_subfolders ? kDirWithSubfolders : kDirWithoutSubfolders);
}

void AddLinkEntry(const std::string& path) { AddEntry(path, kLinkEntry); }

void AddFolderEntry(const std::string& path) { AddEntry(path, kFolderEntry); }

int GetLanguageIndex(const char* code) {
  static const char* const kCodes[] = {"deu", "fra", "ita", "dan", "pol"};
  for (int i = 0; i < 5; ++i)
    if (std::strncmp(code, kCodes[i], 3) == 0) return i + 1;
  return 0;
}

const char* EntryKeyText(int kind) {
  switch (kind) {
    case kDirWithSubfolders: return "DIR R";
    case kDirWithoutSubfolders: return "DIR P";
    case kLinkEntry: return "LINK";
    default: return "FOLDER";
  }
}

int CheckUninstallConfig(const std::vector<std::string>& protected_folders, const LinkFolders& link_folders,
                         PathResolver resolve) {
  if (!g_config.refused.empty()) return 0;
  const UninstallConfig& c = g_config;
  if (c.prog.find('\\') != std::string::npos) RefuseEntry("PROG", c.prog);
  if (!IsPlainFileName(c.uninst_exe)) RefuseEntry("UNINSTEXE", c.uninst_exe);
  if (CheckInstallDir(c.install_dir, protected_folders, resolve) != kPathOk)
    RefuseEntry("INSTALLDIR", c.install_dir);
  for (const UninstallEntry& e : c.entries) {
    PathVerdict v = kPathOk;
    switch (e.kind) {
      case kDirWithSubfolders:
      case kDirWithoutSubfolders: v = CheckDirEntry(e.path, c.install_dir, resolve); break;
      case kLinkEntry: v = CheckLinkEntry(e.path, link_folders, protected_folders, resolve); break;
      default: v = CheckFolderEntry(e.path, protected_folders, resolve); break;
    }
    if (v != kPathOk) RefuseEntry(EntryKeyText(e.kind), e.path);
  }
  return g_config.refused.empty() ? 1 : 0;
}
