// Win32 side of the platform layer.
#include <cerrno>
#include <windows.h>
#include <winioctl.h>

#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/platform.h"
#include "platform/platform_internal.h"

// Answers the platform calls with the ANSI Win32 functions and the C library. Paths are converted
// into a local buffer first, and a refused path fails before any system call. The renames and the
// disk sync pass their result through set_errno_of_last_error, which turns the system's code into
// an errno value. Locks and searches are heap objects wrapping a handle, which the caller gives
// back through plat_unlock_file and plat_search_close.
uint32_t plat_system_tick_count() { return GetTickCount(); }

int64_t plat_system_time_now() { return static_cast<int64_t>(::time(nullptr)); }

void plat_system_sleep_ms(uint32_t ms) { Sleep(ms); }

plat_local_time plat_local_time_of(int64_t seconds) {
  time_t t = static_cast<time_t>(seconds);
  tm parts{};
  // Here the result comes first and the time second, the reverse of POSIX localtime_r.
  localtime_s(&parts, &t);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec, parts.tm_wday};
}

FILE* plat_fopen(const char* path, const char* mode) {
  char p[PLAT_PATH_MAX];
  if (!plat_native_path(p, path) || !mode) return nullptr;
  return std::fopen(p, mode);
}

bool plat_make_dir(const char* path) {
  char p[PLAT_PATH_MAX];
  return plat_native_path(p, path) && CreateDirectoryA(p, nullptr) != 0;
}

// A refused path gives the same value as a missing file, so the callers need one test for both.
static DWORD attributes_of(const char* path) {
  char p[PLAT_PATH_MAX];
  if (!plat_native_path(p, path)) return INVALID_FILE_ATTRIBUTES;
  return GetFileAttributesA(p);
}

bool plat_exists(const char* path) { return attributes_of(path) != INVALID_FILE_ATTRIBUTES; }

bool plat_is_dir(const char* path) {
  DWORD a = attributes_of(path);
  // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so it must be ruled out
  // before the bit is tested.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

int64_t plat_file_size(const char* path) {
  char p[PLAT_PATH_MAX];
  WIN32_FILE_ATTRIBUTE_DATA d;
  if (!plat_native_path(p, path) || !GetFileAttributesExA(p, GetFileExInfoStandard, &d)) return -1;
  // The high half is widened before the shift, or the size would be lost above 4 GB. High 1 and
  // low 5 give 4294967301.
  return (static_cast<int64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
}

int64_t plat_file_created(const char* path) {
  char p[PLAT_PATH_MAX];
  WIN32_FILE_ATTRIBUTE_DATA d;
  if (!plat_native_path(p, path) || !GetFileAttributesExA(p, GetFileExInfoStandard, &d)) return -1;
  // File times count 100 ns steps from 1601; calendar seconds from 1970.
  const uint64_t ticks = (static_cast<uint64_t>(d.ftCreationTime.dwHighDateTime) << 32) | d.ftCreationTime.dwLowDateTime;
  // Dividing by 10000000 turns the steps into seconds, and the constant is the number of seconds
  // between the two starting years. 116444736010000000 steps give 1, one second into 1970.
  return static_cast<int64_t>(ticks / 10000000ull) - 11644473600ll;
}

bool plat_remove(const char* path) {
  char p[PLAT_PATH_MAX];
  return plat_native_path(p, path) && DeleteFileA(p) != 0;
}

bool plat_remove_dir(const char* path) {
  char p[PLAT_PATH_MAX];
  return plat_native_path(p, path) && RemoveDirectoryA(p) != 0;
}

// The C library reports its failures through errno, the system calls
// through GetLastError: a failed system call sets errno too, so that a
// caller can name the reason of any failed file call in one way.
static bool set_errno_of_last_error(bool ok) {
  // Success leaves errno as it was. On failure this must run straight after the system call, since
  // another call could replace the last error.
  if (ok) return true;
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      errno = ENOENT;
      break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      errno = ENOSPC;
      break;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      errno = EEXIST;
      break;
    case ERROR_WRITE_PROTECT:
      errno = EROFS;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      errno = EACCES;
      break;
    default:
      errno = EIO;
      break;
  }
  return false;
}

bool plat_rename_replace(const char* from, const char* to) {
  char a[PLAT_PATH_MAX], b[PLAT_PATH_MAX];
  if (!plat_native_path(a, from) || !plat_native_path(b, to)) {
    // No system call was made yet, so GetLastError would hold the code of some earlier call; errno
    // is set directly.
    errno = ENAMETOOLONG;
    return false;
  }
  // MOVEFILE_WRITE_THROUGH makes the call return only after the move has reached the disk. Without
  // MOVEFILE_COPY_ALLOWED a move to another volume fails.
  return set_errno_of_last_error(MoveFileExA(a, b, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0);
}

bool plat_sync_file(FILE* file) {
  if (!file || std::fflush(file) != 0) return false;
  // The stdio buffer has been handed to the system by now, so FlushFileBuffers covers it.
  const intptr_t handle = _get_osfhandle(_fileno(file));
  return handle != -1 && set_errno_of_last_error(FlushFileBuffers(reinterpret_cast<HANDLE>(handle)) != 0);
}

bool plat_rename_no_replace(const char* from, const char* to) {
  char a[PLAT_PATH_MAX], b[PLAT_PATH_MAX];
  if (!plat_native_path(a, from) || !plat_native_path(b, to)) {
    errno = ENAMETOOLONG;
    return false;
  }
  // MoveFileA refuses an existing target itself, and the caller then finds EEXIST in errno.
  return set_errno_of_last_error(MoveFileA(a, b) != 0);
}

struct plat_file_lock {
  HANDLE handle;
};

plat_file_lock* plat_lock_file(const char* path, bool* elsewhere) {
  if (elsewhere) *elsewhere = false;
  char p[PLAT_PATH_MAX];
  if (!plat_native_path(p, path)) return nullptr;
  // Opened without sharing: another open of it fails until this handle is
  // closed, which the system does when the process ends; the file goes with it.
  HANDLE h = CreateFileA(p, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // Only these two codes mean that the file is open elsewhere. Any other, such as a denied
    // access, leaves elsewhere false.
    if (elsewhere) *elsewhere = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
    return nullptr;
  }
  return new plat_file_lock{h};
}

void plat_unlock_file(plat_file_lock* lock) {
  if (!lock) return;
  // Closing the handle ends the lock and, through FILE_FLAG_DELETE_ON_CLOSE, removes the file.
  CloseHandle(lock->handle);
  delete lock;
}

struct plat_search {
  HANDLE handle = INVALID_HANDLE_VALUE;
  // FindFirstFileA has already put one match into data, so the first plat_search_next must use it
  // before asking for another.
  bool first = true;
  bool with_dirs = false;
  WIN32_FIND_DATAA data{};
};

plat_search* plat_search_open(const char* pattern, bool with_dirs) {
  char p[PLAT_PATH_MAX];
  if (!plat_native_path(p, pattern)) return nullptr;
  auto* s = new plat_search;
  s->with_dirs = with_dirs;
  // With no match the handle stays invalid, but the object is still returned and has to be closed.
  s->handle = FindFirstFileA(p, &s->data);
  return s;
}

const char* plat_search_next(plat_search* s) {
  if (!s || s->handle == INVALID_HANDLE_VALUE) return nullptr;
  for (;;) {
    if (!s->first && !FindNextFileA(s->handle, &s->data)) return nullptr;
    s->first = false;
    bool dir = (s->data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // "." and ".." are folders as well, so they come through only with with_dirs set.
    if (dir && !s->with_dirs) continue;
    // The name lies inside data, and the next call overwrites it.
    return s->data.cFileName;
  }
}

void plat_search_close(plat_search* s) {
  if (!s) return;
  if (s->handle != INVALID_HANDLE_VALUE) FindClose(s->handle);
  delete s;
}

const char* plat_getenv(const char* name) { return std::getenv(name); }

// An empty value removes the variable.
bool plat_setenv(const char* name, const char* value) {
  if (!name || !*name) return false;
  return _putenv_s(name, value ? value : "") == 0;
}

bool plat_documents_dir(char* buf) {
  return plat_join_documents(buf, std::getenv("HOMEDRIVE"), std::getenv("HOMEPATH"));
}

bool plat_total_memory(uint64_t* total, uint64_t* avail) {
  MEMORYSTATUSEX ms;
  // The call fails unless the structure's size is filled in first.
  ms.dwLength = sizeof ms;
  if (!GlobalMemoryStatusEx(&ms)) return false;
  *total = ms.ullTotalPhys;
  *avail = ms.ullAvailPhys;
  return true;
}

int plat_free_disk_mb() {
  ULARGE_INTEGER avail;
  // This output is the space open to the calling user, which quotas can make smaller than the free
  // space of the drive.
  if (!GetDiskFreeSpaceExA(nullptr, &avail, nullptr, nullptr)) return -1;
  uint64_t mb = avail.QuadPart / (1024 * 1024);
  return mb > 0x7fffffff ? 0x7fffffff : static_cast<int>(mb);
}

void plat_windows_version(long* platform, long* major, long* minor) {
  OSVERSIONINFOA vi;
  std::memset(&vi, 0, sizeof vi);
  vi.dwOSVersionInfoSize = sizeof vi;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // From Windows 8.1 on the reported version depends on the program's manifest. A failed call is
  // answered as NT with version 0.0.
  BOOL ok = GetVersionExA(&vi);
#pragma GCC diagnostic pop
  *platform = ok ? static_cast<long>(vi.dwPlatformId) : 2;
  *major = ok ? static_cast<long>(vi.dwMajorVersion) : 0;
  *minor = ok ? static_cast<long>(vi.dwMinorVersion) : 0;
}

bool plat_is_cd_drive(char letter) {
  // GetDriveTypeA wants a root folder with its backslash, as in "D:\".
  char root[4] = {letter, ':', '\\', '\0'};
  return GetDriveTypeA(root) == DRIVE_CDROM;
}

int plat_cd_media_present(char letter, long* err) {
  char device[8] = {'\\', '\\', '.', '\\', letter, ':', '\0'};
  HANDLE h = CreateFileA(device, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    *err = static_cast<long>(GetLastError());
    return -1;
  }
  DWORD bytes = 0;
  // The check asks the drive itself, without reading a file. Any failure of it counts as no
  // medium, and err is 0 then too.
  BOOL ok = DeviceIoControl(h, IOCTL_STORAGE_CHECK_VERIFY, nullptr, 0, nullptr, 0, &bytes, nullptr);
  CloseHandle(h);
  *err = 0;
  return ok ? 1 : 0;
}
