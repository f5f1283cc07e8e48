// Rules for the paths that sorvane deletes. They work on Windows paths
// ("C:\Games\Velmora") as text, so they hold the same on every system; the
// folders that must never go (Windows, system, program files, profile,
// documents, desktop) are handed in by the caller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Turns a path as the system knows it into its long, real form (short 8.3
// names expanded); nullptr means "as written".
using PathResolver = std::string (*)(const std::string& full_path);

enum PathVerdict {
  kPathOk = 0,
  kPathNotFull,            // relative, drive-relative, UNC or device path, bad characters
  kPathDriveRoot,          // "C:\"
  kPathSystemFolder,       // a protected folder or one of its parents
  kPathOutsideInstallDir,  // not at or below the installation folder
  kPathNotLinkFile,        // a link entry that is no .lnk, .pif or .url file
  kPathNotLinkFolder,      // a link entry outside the start menu and the desktop
};

// Where the installer puts links: below the user's and the common Start-menu
// Programs folders, and directly on the user's and the public desktop.
struct LinkFolders {
  std::vector<std::string> start_menus;
  std::vector<std::string> desktops;
};

// The full, plain form of a path: "X:\a\b" with an upper-case drive letter,
// '/' read as '\', doubled separators, "." and ".." resolved, and the
// trailing dots and blanks of each name dropped as Windows drops them.
// Returns false for a path that is not a full path with a drive letter, holds
// a character Windows forbids in names, or climbs above the drive's root.
bool NormalizeWindowsPath(std::string_view path, std::string& out);

bool IsDriveRoot(std::string_view full_path);

// Both paths in the full form; letters compared without case.
bool IsSamePath(std::string_view a, std::string_view b);
bool IsAtOrBelow(std::string_view path, std::string_view folder);

// The installation folder: a full path, not a drive root, and neither one of
// the protected folders nor a parent of one.
PathVerdict CheckInstallDir(std::string_view dir, const std::vector<std::string>& protected_folders,
                            PathResolver resolve = nullptr);

// A directory entry must lie at or below the installation folder.
PathVerdict CheckDirEntry(std::string_view path, std::string_view install_dir,
                          PathResolver resolve = nullptr);

// A link entry: a full path to a .lnk, .pif or .url file below a Start-menu
// Programs folder or directly on a desktop. A Programs folder that is a drive
// root, or a protected folder or a parent of one, holds no links we remove.
PathVerdict CheckLinkEntry(std::string_view path, const LinkFolders& link_folders,
                           const std::vector<std::string>& protected_folders, PathResolver resolve = nullptr);

// A start-menu or desktop folder entry: the rule of the installation folder.
PathVerdict CheckFolderEntry(std::string_view path, const std::vector<std::string>& protected_folders,
                             PathResolver resolve = nullptr);

// A name without folder: no separator, drive, wildcard or forbidden character.
bool IsPlainFileName(std::string_view name);

// The folder of the configuration file (a full path) is the installation folder.
bool IsConfigInInstallDir(std::string_view config_path, std::string_view install_dir,
                          PathResolver resolve = nullptr);

// The private folders that sorvane makes for its copy: "sorvane-..." directly
// in the user's temporary folder.
extern const char kPrivateFolderPrefix[];
bool IsPrivateFolder(std::string_view folder, std::string_view temp_folder,
                     PathResolver resolve = nullptr);
