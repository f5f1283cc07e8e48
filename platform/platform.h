// The engine's only door to the operating system.
//
// Paths handed to these functions may use '/' and '\' alike; each function
// converts the path to the system's own separator just before the call.
// A path that does not fit PLAT_PATH_MAX bytes (with its NUL) is refused:
// the call fails as for a missing file, so a cut path can never name
// another file.
#pragma once

#include <cstdint>
#include <cstdio>

inline constexpr int PLAT_PATH_MAX = 256;

// Copies path into buf (size PLAT_PATH_MAX) with the native separator.
// False when the path is null or too long; buf is then empty.
bool plat_native_path(char* buf, const char* path);

// ---- time -----------------------------------------------------------
uint32_t plat_tick_count();          // milliseconds, wraps like GetTickCount
int64_t plat_time_now();             // calendar time in seconds
void plat_sleep_ms(uint32_t ms);     // blocks the thread

struct plat_local_time {
  int year, month, day;              // month 1-12
  int hour, minute, second;
  int weekday;                       // 0 Sunday
};
plat_local_time plat_local_time_of(int64_t seconds);

// Test clock: while on, the tick count and the calendar time are the set
// values, and a sleep advances the tick count and adds to the slept total
// instead of blocking.
void plat_fake_clock(bool on);
void plat_fake_set_tick(uint32_t ms);
void plat_fake_set_time(int64_t seconds);
// The calendar time alone held at the set value while the test clock is off:
// the tick count and sleeps stay real, so that a program's timers run on
// while what it seeds from the time (the dealing) sees the set seconds.
void plat_fake_hold_time(bool on);
uint64_t plat_fake_slept_ms();       // total of the sleeps since the clock was set on
void plat_fake_reset_slept();

// ---- files ------------------------------------------------------------
// A failed file call leaves the reason in errno (on Windows too: the
// system's error is mapped to the nearest errno value).
FILE* plat_fopen(const char* path, const char* mode);
bool plat_make_dir(const char* path);             // one level
bool plat_exists(const char* path);
bool plat_is_dir(const char* path);
int64_t plat_file_size(const char* path);         // -1 when missing
// The calendar time (seconds) of the file's creation as the file system
// reports it (POSIX: the status change time); -1 when missing.
int64_t plat_file_created(const char* path);
bool plat_remove(const char* path);
bool plat_remove_dir(const char* path);           // empty folder only
bool plat_rename_replace(const char* from, const char* to);  // replaces an existing target
// Writes the stream's buffer and forces the file's data to the disk, so that
// a rename after it never names a file whose data was lost in a power cut.
bool plat_sync_file(FILE* file);
// Moves a file to a name that must not exist yet: false, with nothing
// moved, when the target exists (checked by the move itself, not before).
bool plat_rename_no_replace(const char* from, const char* to);
// A file held open for the life of the process, or until released, so that
// another process asking for the same file is refused: the way one copy of
// the program finds that another has the same user open. The system lets go
// of it when the process ends, however it ends. Null when it cannot be had;
// elsewhere then says whether another process holds it (false: the file
// cannot be made at all, a read-only folder).
struct plat_file_lock;
plat_file_lock* plat_lock_file(const char* path, bool* elsewhere);
void plat_unlock_file(plat_file_lock* lock);

// File search: a search state per caller. Patterns are a folder and a
// file-name pattern with '*' and '?' (case-insensitive, as on Windows).
struct plat_search;
plat_search* plat_search_open(const char* pattern, bool with_dirs);
// The next matching name (the last element only), or null when done.
// with_dirs false: regular files only. with_dirs true: files and folders.
const char* plat_search_next(plat_search* s);
void plat_search_close(plat_search* s);

// ---- environment and machine ------------------------------------------
const char* plat_getenv(const char* name);        // null when unset
// Sets the variable for this process (null or "" unsets it); for tests.
bool plat_setenv(const char* name, const char* value);
// The user's documents folder: HOMEDRIVE, HOMEPATH and "\\Documents" (an
// unset HOMEDRIVE reads as empty; on POSIX, HOME stands in when HOMEDRIVE
// and HOMEPATH are both unset). Fills buf (PLAT_PATH_MAX bytes); false, with
// buf empty, when no such variable is set or the path does not fit. Whether
// the folder exists is left to the caller.
bool plat_documents_dir(char* buf);
bool plat_total_memory(uint64_t* total, uint64_t* avail);
int plat_free_disk_mb();                          // drive of the current folder; -1 unknown
// Windows version: platform id (1 the 95/98/ME family, 2 NT), major, minor.
void plat_windows_version(long* platform, long* major, long* minor);
bool plat_is_cd_drive(char letter);
// Opens "\\.\X:" and asks whether a medium is present. Returns 1 present,
// 0 absent, -1 when the device cannot be opened (err gets the system code).
int plat_cd_media_present(char letter, long* err);
