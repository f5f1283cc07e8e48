// UNINST.CFG, the installer's description of what sorvane removes: the
// settings PROG, INSTALLDIR, UNINSTEXE and LANG and the removal table of DIR,
// LINK and FOLDER entries, in the order of the file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "uninstaller/path_rules.h"

// Field sizes in bytes, the end mark included.
constexpr size_t kProgField = 80;
constexpr size_t kInstallDirField = 128;
constexpr size_t kUninstExeField = 64;
constexpr size_t kTitleField = 128;  // row 3, " - " and the program name always fit
constexpr size_t kMaxLine = 255;
constexpr size_t kMaxEntryPath = 255;
constexpr size_t kMaxEntries = 1000;

enum EntryKind {
  kDirWithSubfolders = 1,
  kDirWithoutSubfolders = 2,
  kLinkEntry = 3,
  kFolderEntry = 4,
};

struct UninstallEntry {
  int kind;
  std::string path;
};

struct UninstallConfig {
  std::string prog;
  std::string install_dir;
  std::string uninst_exe;
  std::string title;  // "Uninstall - <prog>" in the file's language
  std::vector<UninstallEntry> entries;
  // The first entry that sorvane refuses ("DIR R ..\data"), empty when none:
  // a line or value too long for its field, a path that grows too long, or a
  // path that the path rules refuse.
  std::string refused;
};

const UninstallConfig& GetUninstallConfig();
void ResetUninstallConfig();

// Reads the file into the settings, the removal table and the language, then
// builds the title. Returns 1, or 0 when the file cannot be opened.
int ReadUninstallConfig(const char* path);

// The first required key that is missing ("INSTALLDIR" when empty or shorter
// than 4 characters, then "UNINSTEXE", then "PROG"), or nullptr.
const char* FindMissingKey();

// Every entry path that begins with "%INSTALLDIR" (exact case) gets these 11
// characters replaced by the folder. Returns 1, or 0 when a path grows past
// 255 characters (the entry is then the refused one).
int ReplaceInstallDirPrefix(const std::string& install_dir);

// Append an entry while fewer than 1,000 exist.
void AddEntry(const std::string& path, int kind);
void AddDirEntry(const std::string& path, bool with_subfolders);
void AddLinkEntry(const std::string& path);
void AddFolderEntry(const std::string& path);

// The language index of a LANG value: "deu" German, "fra" French, "ita"
// Italian, "dan" Danish, "pol" Polish (the first three characters, exact
// case); anything else English.
int GetLanguageIndex(const char* code);

// The key word of an entry kind as the file writes it ("DIR R", "LINK").
const char* EntryKeyText(int kind);

// Checks the settings and every entry against the path rules: the program
// name names one registry key, the uninstaller is a plain file name, the
// installation folder is no drive root and no protected folder or parent of
// one, directories lie at or below the installation folder, links are .lnk,
// .pif or .url files in the start menu or on a desktop, folders are no
// protected folders. Returns 1, or 0 with the refused entry noted.
int CheckUninstallConfig(const std::vector<std::string>& protected_folders, const LinkFolders& link_folders,
                         PathResolver resolve = nullptr);

// Notes an entry as refused (the first one noted stays).
void RefuseEntry(const std::string& key, const std::string& value);
