/*
 * Builds the updater's paths from one root folder, reads and rewrites the installation's
 * configuration, and moves downloaded files into place. InitZAppRootDir has to run first, because
 * the paths below the installation start from the root it stores. ReadUpdateConfig then fills the
 * application folder and the server address that the getters hand out. A download is saved in the
 * update folder under a flat name, and CopyDownloadedFile later takes it to its real place, at
 * once or at the next restart. GetInstalledPath and GetDownloadedFilePath return static buffers,
 * so a result that must outlive the next call has to be copied.
 */
#include "src/update/paths.h"

#include <windows.h>

#include <io.h>

#include <cstdint>
#include <cstring>

#include "src/update/cfglines.h"
#include "src/update/cfgreplace.h"
#include "src/update/langtext.h"
#include "src/update/names.h"
#include "src/update/trace.h"
#include "src/update/wininit.h"

namespace {

const char updateDirName[] = "update";
const char update_config_path[] = "\\config\\update.cfg";
const char update_config_temp_path[] = "\\config\\update.cfg.tmp";

// The root folder, with its trailing '\' (a drive's top folder has one).
char root_dir[MAX_PATH];
char server_subdir[255];
// The update server of this installation, from the local update.cfg; empty
// when the file names none.
char server_root[255];

bool ends_with_backslash(const char* s) {
  size_t n = std::strlen(s);
  return n > 0 && s[n - 1] == '\\';
}

// Appends text to the path buffer; false when it would not fit.
bool append(char* buf, size_t size, const char* text) {
  size_t used = std::strlen(buf), n = std::strlen(text);
  // The sum leaves out the closing null, hence >=: in a 260-byte buffer 200 + 59 characters fit,
  // 200 + 60 are refused. A refusal leaves the buffer as it was.
  if (used + n >= size) return false;
  std::memcpy(buf + used, text, n + 1);
  return true;
}

// root + relative path (which begins with '\'), without a doubled '\'.
bool root_plus(char* buf, size_t size, const char* relative) {
  buf[0] = '\0';
  if (!append(buf, size, root_dir)) return false;
  if (relative[0] == '\\' && ends_with_backslash(buf)) ++relative;
  return append(buf, size, relative);
}

// Creates every missing folder on the way to the file, below the root.
void create_parent_folders(const char* path) {
  char folder[MAX_PATH];
  // The root ends in '\', so the scan meets only separators after it. For "C:\App\lib\x\a.dll" it
  // creates "C:\App\lib", then "C:\App\lib\x"; parents must come first, since CreateDirectoryA
  // makes one level at a time.
  size_t start = std::strlen(root_dir);
  for (size_t i = start; path[i]; ++i) {
    if (path[i] != '\\') continue;
    std::memcpy(folder, path, i);
    folder[i] = '\0';
    // A failure is only traced here; the caller notices it when its copy into the folder fails.
    if (!CreateDirectoryA(folder, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
      UpdTrace("mkdir failed for %s, error %lu\n", folder, GetLastError());
  }
}

// The full, normalised path of an entry below the root, or false when it
// leaves the root or does not fit.
bool full_target_path(const char* name, char* out, size_t size) {
  char joined[MAX_PATH];
  joined[0] = '\0';
  if (!append(joined, sizeof joined, root_dir) || !append(joined, sizeof joined, PathToDosMode(name))) return false;
  char* file_part = nullptr;
  DWORD n = GetFullPathNameA(joined, static_cast<DWORD>(size), out, &file_part);
  // GetFullPathNameA returns 0 on failure and the needed size when the buffer is too small, so
  // both ends of the range mean that out is unusable.
  if (n == 0 || n >= size) return false;
  size_t root_len = std::strlen(root_dir);
  // The comparison runs on the normalised path, after any ".." has been resolved, and ignores case
  // as Windows file names do. The length test also refuses a name that resolves to the root folder
  // itself.
  return std::strlen(out) > root_len && _strnicmp(out, root_dir, root_len) == 0;
}

// Errors of a replacement that only a restart can carry out: the target is
// held open by a running program.
bool held_open(DWORD error) {
  // Access denied belongs here because Windows reports it, rather than a sharing violation, when
  // the target is the image of a running program.
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

}  // namespace

int InitZAppRootDir() {
  char current[MAX_PATH];
  DWORD n = GetCurrentDirectoryA(sizeof current, current);
  if (n == 0 || n >= sizeof current) {
    std::strcpy(root_dir, ".\\");
    return -1;
  }
  // The normalised form, so that installed paths can be checked against it.
  n = GetFullPathNameA(current, sizeof root_dir - 1, root_dir, nullptr);
  if (n == 0 || n >= sizeof root_dir - 1) std::strcpy(root_dir, current);
  // The closing separator makes the root usable as a prefix: "C:\App\" does not match
  // "C:\Application\x", which "C:\App" would.
  if (!ends_with_backslash(root_dir)) std::strcat(root_dir, "\\");
  return 0;
}

// Without a folder the result is the root alone and file is ignored. With create set, only the
// folder is made, not the file; a failure to make it is traced and the path is still returned.
// Null means that the path did not fit.
const char* GetInstalledPath(const char* folder, const char* file, int create) {
  static char path[MAX_PATH];
  path[0] = '\0';
  bool fits = append(path, sizeof path, root_dir);
  if (folder) {
    fits = fits && append(path, sizeof path, folder);
    if (fits && create && !CreateDirectoryA(path, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
      UpdTrace("mkdir failed for %s\n", path);
    if (file) {
      if (fits && !ends_with_backslash(path)) fits = append(path, sizeof path, "\\");
      fits = fits && append(path, sizeof path, file);
    }
  }
  if (!fits) {
    UpdTrace("path too long: %s ...\n", path);
    return nullptr;
  }
  return path;
}

// Has its own buffer, so a call of GetInstalledPath leaves the result intact. Nothing is created
// or looked up on disk.
const char* GetDownloadedFilePath(const char* file) {
  static char path[MAX_PATH];
  path[0] = '\0';
  if (!append(path, sizeof path, root_dir) || !append(path, sizeof path, updateDirName) ||
      !append(path, sizeof path, "\\") || !append(path, sizeof path, file))
    return nullptr;
  return path;
}

FILE* OpenLogFile() {
  const char* path = GetInstalledPath("temp", "update.log", 1);
  if (!path) return nullptr;
  // Redirecting stdout is enough to send traces to the log, as they go there until SetTraceStream
  // is called. Mode "w" empties the log of the previous run.
  return std::freopen(path, "w", stdout);
}

FILE* OpenInstalledConfigFile(const char* relative_path, int write) {
  char path[MAX_PATH];
  if (!root_plus(path, sizeof path, relative_path)) return nullptr;
  return std::fopen(path, write ? "w" : "r");
}

void ReadLanguageConfig() {
  FILE* file = OpenInstalledConfigFile("\\config\\h-init.cfb", 0);
  // The second file is read only when the first cannot be opened, not when it lacks the key. With
  // neither file the current language stays unchanged.
  if (!file) file = OpenInstalledConfigFile("\\config\\v-init.cfb", 0);
  if (!file) return;
  config_list* list = ParserInit();
  if (list && ParserReadFromHandle(list, file) == PARSER_OK) {
    char language[255];
    if (ParserGetKey(list, "language", language, sizeof language) == PARSER_OK) SetCurrentLanguage(language);
  }
  ParserDestroy(list);
  std::fclose(file);
}

int ReadUpdateConfig() {
  UpdTrace("=[%s] entry\n", "ReadUpdateConfig");
  char path[MAX_PATH];
  root_plus(path, sizeof path, update_config_path);
  FILE* file = OpenInstalledConfigFile(update_config_path, 0);
  if (!file) {
    UpdTrace("cannot open file %s\n", path);
    return -1;
  }
  config_list* list = ParserInit();
  int result = 0;
  // The date must be present for the configuration to count as valid, but its value is not used
  // here.
  char date[255];
  if (!list) {
    // The one positive code: GetDescFile tells it apart to report a lack of memory, and treats the
    // negative ones alike.
    result = 2;
  } else if (ParserReadFromHandle(list, file) != PARSER_OK) {
    UpdTrace("cannot read config %s\n", path);
    result = -2;
  } else if (ParserGetKey(list, "application", server_subdir, sizeof server_subdir) != PARSER_OK) {
    UpdTrace("key %s missing in %s\n", "application", path);
    result = -3;
  } else if (ParserGetKey(list, "date", date, sizeof date) != PARSER_OK) {
    UpdTrace("key %s missing in %s\n", "date", path);
    result = -4;
  }
  // The server key is optional. Clearing the buffer keeps an address from an earlier read out of
  // this run, and an empty one makes the worker fall back to the build's root URL.
  server_root[0] = '\0';
  if (result == 0 && ParserGetKey(list, "server", server_root, sizeof server_root) != PARSER_OK) server_root[0] = '\0';
  std::fclose(file);
  ParserDestroy(list);
  return result;
}

const char* GetServerSubdir() { return server_subdir; }

const char* GetServerRoot() { return server_root; }

const char* GetUpdateConfigPath() { return update_config_path; }

int SaveDownloadedFile(const char* name, const char* data, size_t length) {
  // The name must already be flat, because only the update folder itself is created here.
  const char* path = GetInstalledPath(updateDirName, name, 1);
  if (!path) return -1;
  FILE* file = std::fopen(path, "wb");
  if (!file) {
    UpdTrace("cannot open file %s for writing\n", path);
    return -1;
  }
  int result = 0;
  if (std::fwrite(data, 1, length, file) != length) result = -1;
  // Buffered bytes may reach the disk only at the close, so a full disk can show up here after
  // fwrite has succeeded.
  if (std::fclose(file) != 0) result = -1;
  if (result != 0) UpdTrace("cannot write file %s\n", path);
  return result;
}

void DeleteDownloadedFile(const char* file) {
  if (const char* path = GetDownloadedFilePath(file)) DeleteFileA(path);
}

// The top bit of GetVersion is set on the Windows 95 family, which has no delayed MoveFileEx and
// takes pending renames from wininit.ini instead.
int MustUseWinInit() { return (GetVersion() & 0x80000000u) ? 1 : 0; }

int ScheduleFileCopy(const char* source, const char* target) {
  char path[MAX_PATH];
  UINT n = GetWindowsDirectoryA(path, sizeof path);
  if (n == 0 || n >= sizeof path) return -1;
  if (!ends_with_backslash(path) && !append(path, sizeof path, "\\")) return -1;
  if (!append(path, sizeof path, "wininit.ini")) return -1;
  // The order of the names turns round here: the target goes before the source.
  return AppendWinInitRename(path, target, source);
}

int CheckInstallTarget(const char* name) {
  char target[MAX_PATH];
  // Room for the ".new" copy beside the target.
  if (!full_target_path(name, target, MAX_PATH - 4)) return -1;
  return GetDownloadedFilePath(EncodeTempFileName(name)) ? 0 : -1;
}

int CopyDownloadedFile(const char* name) {
  const char* download = GetDownloadedFilePath(EncodeTempFileName(name));
  char source[MAX_PATH], target[MAX_PATH], fresh[MAX_PATH];
  if (!download || !full_target_path(name, target, MAX_PATH - 4)) {
    UpdTrace("refused target for %s\n", name);
    return -1;
  }
  // The download path lies in a static buffer, so it is copied before further path calls can
  // overwrite it.
  std::strcpy(source, download);
  std::strcpy(fresh, target);
  std::strcat(fresh, ".new");
  UpdTrace("srcPath = %s\n", source);
  UpdTrace("dstPath = %s\n", target);

  // A folder of the file's name can never be replaced, at a restart neither.
  DWORD attributes = GetFileAttributesA(target);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    UpdTrace("cannot install %s: a folder of that name is in the way\n", target);
    return -1;
  }

  // The new file goes beside the target first, then replaces it in one move,
  // so that a failure never leaves a half-written target.
  create_parent_folders(target);
  // FALSE lets the copy overwrite a ".new" file left by an earlier attempt.
  if (!CopyFileA(source, fresh, FALSE)) {
    UpdTrace("cannot copy %s to %s, error %lu\n", source, fresh, GetLastError());
    DeleteFileA(fresh);
    return -1;
  }
  // A read-only target is replaced like any other file.
  const bool read_only = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
  // MoveFileExA refuses to replace a read-only file with access denied, which held_open would take
  // for a file in use and needlessly put off to a restart.
  if (read_only) SetFileAttributesA(target, attributes & ~FILE_ATTRIBUTE_READONLY);
  if (MoveFileExA(fresh, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(source);
    return 1;
  }
  // Must be fetched before the next system call, which may overwrite the thread's last error.
  DWORD error = GetLastError();
  // Only a plain file that a program holds open waits for the restart; any
  // other failure would wait for ever and is reported now.
  DWORD now = GetFileAttributesA(target);
  bool plain_file = now != INVALID_FILE_ATTRIBUTES && !(now & FILE_ATTRIBUTE_DIRECTORY);
  if (!plain_file || !held_open(error)) {
    UpdTrace("cannot replace %s, error %lu\n", target, error);
    DeleteFileA(fresh);
    if (read_only) SetFileAttributesA(target, attributes);
    return -1;
  }
  if (MustUseWinInit()) {
    UpdTrace("copy failed, file in use, wininit.ini\n");
    if (ScheduleFileCopy(fresh, target) != 0) {
      DeleteFileA(fresh);
      return -1;
    }
  } else {
    UpdTrace("copy failed (error %lu), file in use, using MoveFileEx\n", error);
    // The system carries out this move during startup, before programs can open the target again.
    // Until then the ".new" file has to stay where it is.
    if (!MoveFileExA(fresh, target, MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING)) {
      UpdTrace("MoveFileExA failed, code 0x%lx\n", GetLastError());
      DeleteFileA(fresh);
      return -1;
    }
  }
  // The ".new" copy now holds the contents, so the download is no longer needed, although the
  // target is still the old file.
  DeleteFileA(source);
  return 0;
}

const char* WriteUpdateConfig(config_list* list) {
  char path[MAX_PATH], temp[MAX_PATH];
  if (!root_plus(path, sizeof path, update_config_path) || !root_plus(temp, sizeof temp, update_config_temp_path)) {
    UpdTrace("path too long: %s ...\n", root_dir);
    return "Cannot update config file";
  }
  // The file operations are passed in as a table, so ReplaceConfigFile itself needs no Windows
  // calls. The temporary file lies in the same folder as the final one, which lets the last step
  // be a rename instead of a copy between volumes.
  static const config_replace_ops win32_ops = {
      [](const char* file) { return std::fopen(file, "w"); },
      [](FILE* file) {
        // Two buffers are emptied in turn: fflush hands the C library's bytes to Windows, then
        // FlushFileBuffers sends them to the disk. The other order would leave the last bytes
        // behind.
        if (std::fflush(file) != 0) return false;
        const intptr_t handle = _get_osfhandle(_fileno(file));
        return handle != -1 && FlushFileBuffers(reinterpret_cast<HANDLE>(handle)) != 0;
      },
      [](FILE* file) { return std::fclose(file) == 0; },
      [](const char* from, const char* to) {
        if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        UpdTrace("MoveFileExA %s failed, error %lu\n", to, GetLastError());
        return false;
      },
      [](const char* file) { DeleteFileA(file); },
  };
  return ReplaceConfigFile(list, temp, path, win32_ops);
}
