// The removal: the temporary copy, links and folders, the uninstall key and
// the directories, each step written to the protocol.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "uninstaller/path_rules.h"
#include "uninstaller/sorvane_win.h"
#include "uninstaller/uninst_config.h"
#include "uninstaller/uninst_texts.h"

namespace {

// Null until OpenProtocol succeeds and again after CloseProtocol; Protocol then drops its text, so
// the removal runs on without a log.
std::FILE* g_protocol = nullptr;

// Counters of the directory entry being deleted.
int g_deleted = 0;
// Also counts folders that could not be listed or removed, whereas g_deleted counts files only.
int g_failed = 0;

const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Deletes a file; a read-only one loses that attribute first.
bool delete_file(const std::string& path) {
  if (DeleteFileA(path.c_str())) return true;
  DWORD attributes = GetFileAttributesA(path.c_str());
  // Only the read-only attribute earns a second try; a path that is missing, or writable but in
  // use, fails here with its attributes untouched.
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) return false;
  SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  return DeleteFileA(path.c_str()) != 0;
}

// Removes an empty directory, or a link to one (never what it points at).
bool remove_directory(const std::string& path) {
  if (RemoveDirectoryA(path.c_str())) return true;
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) return false;
  SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  return RemoveDirectoryA(path.c_str()) != 0;
}

bool is_link(DWORD attributes) {
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would pass
  // for a link.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Whether a folder on the way from the installation folder down to the entry
// (the installation folder included, the entry not) is a junction or a
// symbolic link: the entry would then lie somewhere else.
bool lies_behind_link(const std::string& entry) {
  std::string path, root;
  if (!NormalizeWindowsPath(ResolveLongPath(entry), path) ||
      !NormalizeWindowsPath(ResolveLongPath(GetUninstallConfig().install_dir), root) || !IsAtOrBelow(path, root))
    return false;
  size_t end = root.size();
  // Tests one prefix per round, from the root downwards. For root "C:\Games\Velmora" and entry
  // "C:\Games\Velmora\data\maps", end is 16, then 21, so Velmora and data are tested; then end
  // becomes the full length and the loop stops before maps. An entry equal to the root skips the
  // loop, and DeleteDirectory tests the entry itself.
  while (end < path.size()) {
    if (is_link(GetFileAttributesA(path.substr(0, end).c_str()))) return true;
    end = path.find('\\', end + 1);
    if (end == std::string::npos) end = path.size();
  }
  return false;
}

}  // namespace

void OpenProtocol(const std::string& path) {
  g_protocol = std::fopen(path.c_str(), "w");
}

void Protocol(const char* format, ...) {
  if (!g_protocol) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(g_protocol, format, args);
  va_end(args);
  std::fflush(g_protocol);  // every line reaches the file at once
}

void CloseProtocol() {
  if (g_protocol) std::fclose(g_protocol);
  g_protocol = nullptr;
}

// Copies the uninstaller into the private folder and starts it there, because Windows does not
// delete the file of a running program. Returns 1 once the copy has been started and 0 on any
// failure. The executable's name is opened as configured, so a bare name needs the installation
// folder as current directory.
int StartTemporaryCopy() {
  const UninstallConfig& config = GetUninstallConfig();
  const char* name = config.uninst_exe.c_str();
  // Sharing for reading only keeps others from changing the file while it is copied.
  HANDLE source = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
  if (source == INVALID_HANDLE_VALUE) {
    Protocol("Cannot read %s\n", name);
    return 0;
  }
  char cwd[MAX_PATH * 2];
  DWORD n = GetCurrentDirectoryA(sizeof cwd, cwd);
  if (n == 0 || n >= sizeof cwd) {
    Protocol("Cannot read the current folder\n");
    CloseHandle(source);
    return 0;
  }
  if (g_private_folder.empty() && !CreatePrivateFolder()) {
    Protocol("Could not make a folder for %s in %s\n", name, TempFolder().c_str());
    CloseHandle(source);
    return 0;
  }
  std::string copy = g_private_folder + "\\" + config.uninst_exe;
  // CREATE_NEW fails when the name is already there, so an existing file is neither overwritten
  // nor started.
  HANDLE target = CreateFileA(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (target == INVALID_HANDLE_VALUE) {
    Protocol("Could not write %s in %s\n", name, g_private_folder.c_str());
    CloseHandle(source);
    return 0;
  }

  LARGE_INTEGER source_size{};
  bool ok = GetFileSizeEx(source, &source_size) != 0;
  unsigned long long written = 0;
  std::vector<char> block(64 * 1024);
  while (ok) {
    DWORD got = 0, put = 0;
    if (!ReadFile(source, block.data(), static_cast<DWORD>(block.size()), &got, nullptr)) ok = false;
    // A successful read of 0 bytes marks the end of the file; ok stays true and the sizes below
    // decide.
    if (!ok || got == 0) break;
    if (!WriteFile(target, block.data(), got, &put, nullptr) || put != got) ok = false;
    written += put;
  }
  // Closed before the size is read back and the copy is started: the handle shares nothing, so
  // while open it would block the start.
  CloseHandle(target);
  CloseHandle(source);
  WIN32_FILE_ATTRIBUTE_DATA copied{};
  unsigned long long copy_size = 0;
  if (GetFileAttributesExA(copy.c_str(), GetFileExInfoStandard, &copied))
    copy_size = (static_cast<unsigned long long>(copied.nFileSizeHigh) << 32) | copied.nFileSizeLow;
  else
    ok = false;
  unsigned long long expected = static_cast<unsigned long long>(source_size.QuadPart);
  if (!ok || written != expected || copy_size != expected) {
    Protocol("! the copy %s is incomplete (%llu of %llu bytes)\n", copy.c_str(), copy_size, expected);
    DeleteFileA(copy.c_str());
    return 0;
  }

  // The copy gets a full path because it starts in another folder. A current folder ends in a
  // backslash only when it is a drive root, hence the test.
  std::string config_path = std::string(cwd) + (cwd[n - 1] == '\\' ? "" : "\\") + "UNINST.CFG";
  std::string command = "\"" + copy + "\" \"" + config_path + "\"";
  std::vector<char> command_line(command.begin(), command.end());
  command_line.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  // The private folder becomes the copy's working directory; a process standing in the
  // installation folder would keep that folder from being removed.
  if (!CreateProcessA(copy.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      g_private_folder.c_str(), &startup, &process)) {
    Protocol("! CreateProcess %s failed, error %lu\n", command.c_str(), GetLastError());
    return 0;
  }
  // Closing the handles does not end the copy; it runs on by itself.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 1;
}

// Links go in a first pass, since a folder can be removed only when empty. Folder entries go in
// list order, so a folder inside another has to be listed before it. A failure is logged and the
// loop goes on.
void RemoveLinksAndFolders() {
  const UninstallConfig& config = GetUninstallConfig();
  for (const UninstallEntry& e : config.entries) {
    if (e.kind != kLinkEntry) continue;
    Protocol("delete link %s\n", e.path.c_str());
    if (!delete_file(e.path)) LogLine(Format(GetMessageText(kRowLinkFailed), e.path.c_str()).c_str());
  }
  for (const UninstallEntry& e : config.entries) {
    if (e.kind != kFolderEntry) continue;
    Protocol("delete folder %s\n", e.path.c_str());
    if (!remove_directory(e.path)) LogLine(Format(GetMessageText(kRowFolderFailed), e.path.c_str()).c_str());
  }
}

void DeleteUninstallKey(const char* program_name) {
  HKEY key;
  LONG rc = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, MAXIMUM_ALLOWED, &key);
  if (rc != ERROR_SUCCESS) {
    Protocol("! cannot open HKEY_LOCAL_MACHINE\\%s (error %ld): key %s not deleted\n", kUninstallKey, rc,
             program_name);
    return;
  }
  // Deletes the program's own subkey of Uninstall, and only if that has no subkeys itself.
  rc = RegDeleteKeyA(key, program_name);
  if (rc != ERROR_SUCCESS) Protocol("! cannot delete the uninstall key %s (error %ld)\n", program_name, rc);
  RegCloseKey(key);
}

void RemoveDirectories() {
  for (const UninstallEntry& e : GetUninstallConfig().entries) {
    if (e.kind != kDirWithSubfolders && e.kind != kDirWithoutSubfolders) continue;
    // Reset for each entry, as DeleteDirectory adds up over its whole recursion and the log line
    // below reports one entry.
    g_deleted = 0;
    g_failed = 0;
    if (lies_behind_link(e.path)) {
      Protocol("! %s lies behind a junction or link: not deleted\n", e.path.c_str());
      ++g_failed;
    } else {
      DeleteDirectory(e.path, e.kind == kDirWithSubfolders);
    }
    if (g_failed > 0)
      LogLine(Format(GetMessageText(kRowFilesFailed), e.path.c_str(), g_deleted, g_failed).c_str());
  }
}

// Empties the folder depth first, then removes it. Without subfolders, any subfolder stays, so the
// final removal fails and counts as one failure. A locked file counts twice in effect: with three
// files, one of them locked, g_deleted ends at 2 and g_failed at 2, for the file and for the
// folder that is not empty.
void DeleteDirectory(const std::string& path, bool with_subfolders) {
  Protocol("dirdelete %s (%c)\n", path.c_str(), with_subfolders ? 'R' : 'P');
  if (is_link(GetFileAttributesA(path.c_str()))) {
    // A junction or symbolic link: remove the link, never what it points at.
    if (!remove_directory(path)) ++g_failed;
    return;
  }
  WIN32_FIND_DATAA found;
  HANDLE listing = FindFirstFileA((path + "\\*").c_str(), &found);
  if (listing == INVALID_HANDLE_VALUE) {
    // A folder that is missing or cannot be listed counts as one failure and is left alone.
    ++g_failed;
    return;
  }
  do {
    std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    std::string child = path + "\\" + name;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (with_subfolders) DeleteDirectory(child, true);  // a link is removed there, not entered
    } else if (delete_file(child)) {
      ++g_deleted;
    } else {
      ++g_failed;
    }
  } while (FindNextFileA(listing, &found));
  // The search handle keeps the folder in use, so it has to be closed before the folder is
  // removed.
  if (!FindClose(listing)) ++g_failed;
  if (!remove_directory(path)) ++g_failed;
}
