#include "tests/fuzz/support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/monitor.h"
#include "core/window_sink.h"
#include "tests/support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

// FUZZ_SHOW_FATAL=1 names each fatal exit that an input reaches.
void throwing_fatal_exit(int code) {
  static const bool show = std::getenv("FUZZ_SHOW_FATAL") != nullptr;
  if (show) std::fprintf(stderr, "fatal exit %d\n", code);
  throw fuzz_fatal_exit{code};
}

// Takes the monitor's window text and drops it.
window_sink g_quiet_sink;

std::string g_folder;

void remove_folder() {
  std::error_code ec;
  fs::current_path(fs::temp_directory_path(), ec);
  fs::remove_all(g_folder, ec);
}

}  // namespace

const std::string& fuzz_folder() {
  if (g_folder.empty()) {
    // Inputs become files: a folder in memory keeps the disk out of the
    // runs per second. scripts/fuzz names one (FUZZ_TMP) that it removes
    // afterwards, with the folders of targets that crashed.
    std::error_code ec;
    fs::path base;
    if (const char* named = std::getenv("FUZZ_TMP")) {
      base = named;
      fs::create_directories(base, ec);
    } else {
      base = std::getenv("TMPDIR") || !fs::is_directory("/dev/shm", ec) ? fs::temp_directory_path()
                                                                        : fs::path("/dev/shm");
    }
    std::random_device random;
    for (;;) {
      const fs::path folder = base / ("velmora-fuzz-" + std::to_string(random()));
      if (fs::create_directory(folder, ec)) {
        g_folder = folder.generic_string();
        break;
      }
      if (ec) fuzz_fail("cannot make the private folder", __FILE__, __LINE__);
    }
    fs::current_path(g_folder);
    std::atexit(remove_folder);
    set_fatal_exit_hook(throwing_fatal_exit);
  }
  return g_folder;
}

std::string fuzz_source_path(const std::string& name) {
  std::string path = std::string(VELMORA_SOURCE_DIR) + "/" + name;
#ifdef _WIN32
  if (path[0] == '/') path = "Z:" + path;  // the Linux tree under wine
#endif
  return path;
}

FILE* fuzz_null_stream() {
#ifdef _WIN32
  static FILE* stream = std::fopen("NUL", "w");
#else
  static FILE* stream = std::fopen("/dev/null", "w");
#endif
  return stream;
}

void fuzz_reset_engine() {
  const std::string& folder = fuzz_folder();
  // Targets that start the program move into an installation; the others
  // read their files relative to the private folder.
  std::error_code ec;
  fs::current_path(folder, ec);
  reset_engine_for_test();
  set_fatal_exit_hook(throwing_fatal_exit);
  set_startup_log_path((folder + "/start.txt").c_str());
  // Every channel on the screen only: texts are formatted, none is written.
  for (int channel = 0; channel < TRACE_CHANNELS; ++channel) {
    int amount = 0;
    bool screen = false, log = false, error = false;
    get_monitor_entry(channel, &amount, &screen, &log, &error);
    set_monitor_entry(channel, amount, true, false, false);
  }
  set_window_sink(&g_quiet_sink);
}

std::string fuzz_write(const std::string& name, std::string_view bytes) {
  const fs::path path = fs::path(fuzz_folder()) / name;
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

std::string fuzz_read(const std::string& name) {
  std::ifstream in(fs::path(fuzz_folder()) / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void fuzz_remove(const std::string& name) {
  std::error_code ec;
  fs::remove(fs::path(fuzz_folder()) / name, ec);
}

std::vector<std::string> fuzz_split(std::string_view bytes, size_t parts) {
  std::vector<std::string> out;
  while (out.size() + 1 < parts) {
    const size_t mark = bytes.find("\n%%\n");
    if (mark == std::string_view::npos) break;
    out.emplace_back(bytes.substr(0, mark + 1));
    bytes.remove_prefix(mark + 4);
  }
  out.emplace_back(bytes);
  out.resize(parts);
  return out;
}

std::string fuzz_text(std::string_view bytes, size_t max) {
  std::string text(bytes.substr(0, std::min(max, bytes.size())));
  text.resize(std::strlen(text.c_str()));
  return text;
}

void fuzz_fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", file, line, what);
  std::abort();
}

void fuzz_check_equal(const std::string& a, const std::string& b, const char* what, const char* file, int line) {
  if (a == b) return;
  std::fprintf(stderr, "----- first\n%s\n----- second\n%s\n-----\n", a.c_str(), b.c_str());
  fuzz_fail(what, file, line);
}
