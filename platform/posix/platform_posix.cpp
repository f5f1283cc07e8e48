// POSIX side of the platform layer. The Windows-only queries answer as for
// an unknown machine: plenty of disk, no CD drive, the NT family.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/platform_internal.h"

// Answers the platform calls with POSIX ones. Each path is first converted into a local buffer,
// and a refused path makes the function fail before the system is asked. The lock and the search
// are heap objects handed to the caller, who gives them back through plat_unlock_file and
// plat_search_close. The three plat_system functions are the real clock behind the test clock of
// the common part.
uint32_t plat_system_tick_count() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // The sum is made in 64 bits and then cut to 32, so it wraps after about 49.7 days. 5 s and
  // 250000000 ns give 5250.
  return static_cast<uint32_t>(ts.tv_sec * 1000ull + ts.tv_nsec / 1000000);
}

int64_t plat_system_time_now() { return static_cast<int64_t>(::time(nullptr)); }

void plat_system_sleep_ms(uint32_t ms) {
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  // A signal ends nanosleep early and leaves the remaining time in ts, so the loop sleeps on for
  // just the rest.
  while (nanosleep(&ts, &ts) != 0) {
  }
}

plat_local_time plat_local_time_of(int64_t seconds) {
  time_t t = static_cast<time_t>(seconds);
  tm parts{};
  localtime_r(&t, &parts);
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec, parts.tm_wday};
}

FILE* plat_fopen(const char* path, const char* mode) {
  char p[PLAT_PATH_MAX];
  if (!plat_native_path(p, path) || !mode) return nullptr;
  std::string m;  // the 'b' and 't' letters mean nothing here
  // Only t is dropped, as it is no standard fopen letter; "rt" opens as "r", while b passes
  // through.
  for (const char* c = mode; *c; ++c)
    if (*c != 't') m += *c;
  return std::fopen(p, m.c_str());
}

bool plat_make_dir(const char* path) {
  char p[PLAT_PATH_MAX];
  if (!plat_native_path(p, path)) return false;
  return mkdir(p, 0777) == 0;
}

bool plat_exists(const char* path) {
  char p[PLAT_PATH_MAX];
  struct stat st{};
  return plat_native_path(p, path) && stat(p, &st) == 0;
}

bool plat_is_dir(const char* path) {
  char p[PLAT_PATH_MAX];
  struct stat st{};
  return plat_native_path(p, path) && stat(p, &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t plat_file_size(const char* path) {
  char p[PLAT_PATH_MAX];
  struct stat st{};
  if (!plat_native_path(p, path) || stat(p, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

int64_t plat_file_created(const char* path) {
  char p[PLAT_PATH_MAX];
  struct stat st{};
  if (!plat_native_path(p, path) || stat(p, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_ctime);
}

bool plat_remove(const char* path) {
  char p[PLAT_PATH_MAX];
  return plat_native_path(p, path) && unlink(p) == 0;
}

bool plat_remove_dir(const char* path) {
  char p[PLAT_PATH_MAX];
  return plat_native_path(p, path) && rmdir(p) == 0;
}

bool plat_rename_replace(const char* from, const char* to) {
  char a[PLAT_PATH_MAX], b[PLAT_PATH_MAX];
  return plat_native_path(a, from) && plat_native_path(b, to) && std::rename(a, b) == 0;
}

bool plat_sync_file(FILE* file) {
  // fflush must come first: fsync only writes what has already left the stdio buffer.
  return file && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

bool plat_rename_no_replace(const char* from, const char* to) {
  char a[PLAT_PATH_MAX], b[PLAT_PATH_MAX];
  if (!plat_native_path(a, from) || !plat_native_path(b, to)) return false;
  // A hard link fails on an existing target; the source name goes after.
  if (link(a, b) != 0) return false;
  // For a moment both names exist. If the old one cannot be removed, the new one is taken back, so
  // that a failure leaves the file under its old name.
  if (unlink(a) != 0) {
    unlink(b);
    return false;
  }
  return true;
}

struct plat_file_lock {
  int fd;
};

plat_file_lock* plat_lock_file(const char* path, bool* elsewhere) {
  if (elsewhere) *elsewhere = false;
  char p[PLAT_PATH_MAX];
  if (!plat_native_path(p, path)) return nullptr;
  // Without O_EXCL a file left from an earlier run is simply reused. O_CLOEXEC keeps a program
  // started from here from inheriting the descriptor, and the lock with it.
  const int fd = open(p, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  // An flock belongs to this open of the file: a second open, in this
  // process or another, is refused until it is closed.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // errno is read before close, which may change it.
    if (elsewhere) *elsewhere = errno == EWOULDBLOCK;
    close(fd);
    return nullptr;
  }
  return new plat_file_lock{fd};
}

void plat_unlock_file(plat_file_lock* lock) {
  if (!lock) return;
  // Closing the descriptor drops the flock; the file itself stays on the disk.
  close(lock->fd);
  delete lock;
}

struct plat_search {
  DIR* dir = nullptr;
  std::string folder;
  std::string pattern;
  bool with_dirs = false;
  std::string name;
};

plat_search* plat_search_open(const char* pattern, bool with_dirs) {
  char p[PLAT_PATH_MAX];
  if (!plat_native_path(p, pattern)) return nullptr;
  auto* s = new plat_search;
  const char* slash = std::strrchr(p, '/');
  if (slash) {
    s->folder.assign(p, static_cast<size_t>(slash - p));
    // The slash of "/x*" is at position 0 and leaves an empty folder, which means the root.
    if (s->folder.empty()) s->folder = "/";
    s->pattern = slash + 1;
  } else {
    s->folder = ".";
    s->pattern = p;
  }
  s->with_dirs = with_dirs;
  // A folder that cannot be opened still yields a search object: plat_search_next then returns
  // null, and the object must be closed as usual.
  s->dir = opendir(s->folder.c_str());
  return s;
}

const char* plat_search_next(plat_search* s) {
  if (!s || !s->dir) return nullptr;
  while (dirent* e = readdir(s->dir)) {
    if (!plat_wildcard_match(s->pattern.c_str(), e->d_name)) continue;
    std::string full = s->folder + "/" + e->d_name;
    struct stat st{};
    // stat follows symbolic links, so a link counts as its target and a dangling one is skipped.
    if (stat(full.c_str(), &st) != 0) continue;
    // With with_dirs set, "." and ".." are returned too when the pattern matches them.
    if (S_ISDIR(st.st_mode) ? !s->with_dirs : !S_ISREG(st.st_mode)) continue;
    s->name = e->d_name;
    // The text belongs to the search and holds until its next match or its close.
    return s->name.c_str();
  }
  return nullptr;
}

void plat_search_close(plat_search* s) {
  if (!s) return;
  if (s->dir) closedir(s->dir);
  delete s;
}

const char* plat_getenv(const char* name) { return std::getenv(name); }

bool plat_setenv(const char* name, const char* value) {
  if (!name || !*name) return false;
  if (!value || !*value) return unsetenv(name) == 0;
  return setenv(name, value, 1) == 0;
}

bool plat_documents_dir(char* buf) {
  const char* drive = std::getenv("HOMEDRIVE");
  const char* home = std::getenv("HOMEPATH");
  // HOME is tried only when both are unset or empty; a drive without a HOMEPATH fails in the join.
  if ((!drive || !*drive) && (!home || !*home)) return plat_join_documents(buf, "", std::getenv("HOME"));
  return plat_join_documents(buf, drive, home);
}

bool plat_total_memory(uint64_t* total, uint64_t* avail) {
  struct sysinfo si{};
  if (sysinfo(&si) != 0) return false;
  *total = static_cast<uint64_t>(si.totalram) * si.mem_unit;
  *avail = static_cast<uint64_t>(si.freeram) * si.mem_unit;
  return true;
}

int plat_free_disk_mb() {
  struct statvfs vs{};
  if (statvfs(".", &vs) != 0) return -1;
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 262144 blocks of 4096
  // bytes are 1024 MB.
  uint64_t mb = static_cast<uint64_t>(vs.f_bavail) * vs.f_frsize / (1024 * 1024);
  return mb > 0x7fffffff ? 0x7fffffff : static_cast<int>(mb);
}

void plat_windows_version(long* platform, long* major, long* minor) {
  *platform = 2;
  *major = 0;
  *minor = 0;
}

bool plat_is_cd_drive(char) { return false; }

int plat_cd_media_present(char, long* err) {
  *err = 0;
  return -1;
}
