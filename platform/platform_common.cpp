// Parts of the platform layer that are the same on every system: the path
// conversion and the test clock.
#include "platform/platform.h"

#include <cstdio>
#include <cstring>

#include "platform/platform_internal.h"

// Gives the system sides their shared path handling and puts a switchable clock in front of the
// real one. A path is converted into the caller's PLAT_PATH_MAX buffer before a system call sees
// it. The tick, time and sleep functions look at g_fake on each call and go to the plat_system
// functions when it does not apply.
bool plat_native_path(char* buf, const char* path) {
  buf[0] = '\0';
  if (!path) return false;
  size_t n = std::strlen(path);
  if (n >= static_cast<size_t>(PLAT_PATH_MAX)) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = path[i];
    buf[i] = (c == '/' || c == '\\') ? PLAT_SEPARATOR : c;
  }
  buf[n] = '\0';
  return true;
}

bool plat_join_documents(char* buf, const char* drive, const char* home) {
  buf[0] = '\0';
  if (!home || !*home) return false;
  const size_t n = std::strlen(home);
  const char* sep = (home[n - 1] == '/' || home[n - 1] == '\\') ? "" : "\\";
  const int len = std::snprintf(buf, PLAT_PATH_MAX, "%s%s%sDocuments", drive ? drive : "", home, sep);
  // snprintf returns the length it needed, so a cut path shows here and is emptied rather than
  // returned.
  if (len < 0 || len >= PLAT_PATH_MAX) {
    buf[0] = '\0';
    return false;
  }
  return true;
}

namespace {
struct fake_clock_state {
  bool on = false;
  bool time_held = false;
  uint32_t tick = 0;
  int64_t time = 0;
  uint64_t slept = 0;
};
fake_clock_state g_fake;
}  // namespace

void plat_fake_clock(bool on) {
  // Switching either way wipes the tick, time, slept total and hold, so values must be set after
  // this call.
  g_fake = fake_clock_state{};
  g_fake.on = on;
}
void plat_fake_set_tick(uint32_t ms) { g_fake.tick = ms; }
void plat_fake_set_time(int64_t seconds) { g_fake.time = seconds; }
void plat_fake_hold_time(bool on) { g_fake.time_held = on; }
uint64_t plat_fake_slept_ms() { return g_fake.slept; }
void plat_fake_reset_slept() { g_fake.slept = 0; }

uint32_t plat_tick_count() { return g_fake.on ? g_fake.tick : plat_system_tick_count(); }
int64_t plat_time_now() { return g_fake.on || g_fake.time_held ? g_fake.time : plat_system_time_now(); }

void plat_sleep_ms(uint32_t ms) {
  if (g_fake.on) {
    g_fake.tick += ms;
    g_fake.slept += ms;
    return;
  }
  plat_system_sleep_ms(ms);
}

bool plat_wildcard_match(const char* pat, const char* name) {
  // Iterative '*' and '?' matching, case-insensitive for ASCII letters.
  const char* star = nullptr;
  const char* resume = nullptr;
  auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
  while (*name) {
    if (*pat == '*') {
      star = pat++;
      resume = name;
    } else if (*pat == '?' || (*pat && up(*pat) == up(*name))) {
      ++pat;
      ++name;
    } else if (star) {
      // The last star takes one more character. For "*ab" on "aab", b fails at the second a, and
      // matching resumes there with "ab".
      pat = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pat == '*') ++pat;
  return *pat == '\0';
}
