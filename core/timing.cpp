/*
 * Paces the play and wraps the platform's clock, file search and system queries. For the pause,
 * set_delay stores the unit, start_delay_clock notes when a step begins, and wait_delay sleeps for
 * what is left of the time allowed, which shrinks as the tricks go by. Both search functions share
 * search_step, each with its own handle, so a file search and a directory search can run side by
 * side.
 */
#include "core/timing.h"

#include "core/gamestate.h"
#include "core/helpers.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "platform/platform.h"

int windows_family = 5;

namespace {

// user_set keeps later 'P' values out; a start of 0 means that the delay clock has not been
// started.
struct play_delay_t {
  int delay = 0;
  bool user_set = false;
  int64_t start = 0;
};

struct search_state {
  plat_search* search = nullptr;
};

play_delay_t g_delay;
uint32_t g_start_tick = 0;
bool g_start_set = false;
int g_free_disk_mb = 1000;
bool g_drive_tested = false;
search_state g_file_search, g_dir_search;

const char* search_step(search_state& st, const char* pattern, int* mode, bool with_dirs) {
  // Starting anew first closes the search before it, since the state holds one handle only.
  if (*mode == 1) {
    plat_search_close(st.search);
    st.search = plat_search_open(pattern, with_dirs);
    *mode = 4;
  }
  const char* name = plat_search_next(st.search);
  if (!name) *mode = 5;
  return name;
}

}  // namespace

void start_elapsed_clock() {
  g_start_tick = plat_tick_count();
  g_start_set = true;
}

int64_t get_elapsed_ms() {
  if (!g_start_set) start_elapsed_clock();
  // The subtraction is done in 32 bits, so a wrap of the tick counter between start and now still
  // gives the right distance: from 0xFFFFFFF0 to 0x10 is 32.
  return static_cast<uint32_t>(plat_tick_count() - g_start_tick);
}

int64_t time_now() { return plat_time_now(); }

void wait_ms(int ms) {
  if (ms > 0) plat_sleep_ms(static_cast<uint32_t>(ms));
}

const char* search_files(const char* pattern, int* mode) {
  return search_step(g_file_search, pattern, mode, false);
}

const char* search_dirs(const char* pattern, int* mode) {
  return search_step(g_dir_search, pattern, mode, true);
}

// Limits the value to 0-300. A 'U' value locks out later 'P' values; a value from another source
// is stored without setting or respecting that lock.
void set_delay(int value, char source) {
  if (value > 300) value = 300;
  if (value < 0) value = 0;
  if (source == 'P') {
    if (!g_delay.user_set) g_delay.delay = value;
  } else if (source == 'U') {
    g_delay.delay = value;
    g_delay.user_set = true;
  } else {
    g_delay.delay = value;
  }
}

bool get_delay(int* delay) {
  *delay = g_delay.delay;
  return g_delay.user_set;
}

void start_delay_clock() {
  if (g_delay.delay) g_delay.start = get_elapsed_ms();
}

void wait_delay(int factor) {
  const int delay = g_delay.delay;
  if (delay == 0) return;
  int64_t wait;
  // Without a running clock, or with a factor above 2, the wait is the full factor times delay,
  // whatever time has passed already.
  if (factor > 2 || g_delay.start == 0) {
    wait = static_cast<int64_t>(factor) * delay;
  } else {
    // Otherwise the wait runs to a deadline, so time already spent counts. In trick 5 with delay
    // 100 and factor 1, the deadline is 25 * 100 / 3 = 833 ms after the start; once it has passed
    // there is no wait.
    int e = 30;
    if (get_gstat() == GS_PLAY) e = 30 - get_trick_nr();
    int f = factor < 1 ? 1 : factor;
    int64_t end = g_delay.start + static_cast<int64_t>(e) * f * delay / 3;
    wait = end - get_elapsed_ms();
  }
  if (wait > 10000) wait = 10000;
  if (wait > 0) wait_ms(static_cast<int>(wait));
}

uint64_t get_total_memory() {
  uint64_t total = 0, avail = 0;
  plat_total_memory(&total, &avail);
  monitor_print(CH_DEBUG, "- memory: total %lu, avail %lu\n", static_cast<unsigned long>(total),
                static_cast<unsigned long>(avail));
  return total;
}

void measure_free_disk() {
  int mb = plat_free_disk_mb();
  // A negative answer from the platform counts as 1000 MB.
  g_free_disk_mb = mb < 0 ? 1000 : mb;
}

int get_free_disk_mb() { return g_free_disk_mb; }
void set_free_disk_mb_for_test(int mb) { g_free_disk_mb = mb; }

void query_windows_version() {
  long platform = 0, major = 0, minor = 0;
  plat_windows_version(&platform, &major, &minor);
  monitor_print(CH_DEBUG, "- Platform %ld, major %ld, minor %ld\n", platform, major, minor);
  if (platform == 1) windows_family = 3;  // the Windows 95/98/ME family
}

bool check_drive_ready(const char* path) {
  if (windows_family == 3 || !path) return true;
  if (!has_drive_letter(path)) return true;
  if (g_drive_tested) return true;
  // The first path with a drive letter uses up the single test, even when it is no CD drive; later
  // calls answer true without asking the drive.
  g_drive_tested = true;
  if (!plat_is_cd_drive(path[0])) return true;
  long err = 0;
  int present = plat_cd_media_present(path[0], &err);
  if (present < 0) {
    char device[8] = {'\\', '\\', '.', '\\', path[0], ':', '\0'};
    monitor_print(CH_DEBUG, "-- Cannot open device %s rc = %ld\n", device, err);
    return true;
  }
  return present == 1;
}

void reset_timing_for_test() {
  g_delay = play_delay_t{};
  start_elapsed_clock();
  g_free_disk_mb = 1000;
  g_drive_tested = false;
  windows_family = 5;
  // The searches must be closed before their handles are cleared below.
  plat_search_close(g_file_search.search);
  plat_search_close(g_dir_search.search);
  g_file_search = g_dir_search = search_state{};
}
