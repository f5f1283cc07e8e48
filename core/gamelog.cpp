#include "core/gamelog.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/bridge.h"
#include "core/dealrecord.h"
#include "core/gamestate.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/startup.h"
#include "core/timing.h"
#include "core/types.h"
#include "knowledge/conventions.h"
#include "platform/platform.h"
#include "playengine/strength.h"

namespace {

game_log_state g_log;
char* g_buffer = nullptr;  // the open log's stream buffer, freed after the close
char g_path[PATH_BUFFER];  // the path of the last log opened
// A write of the log failed: it was closed as far as it reached the disk,
// and the next record begins a new log. The user is told once a run.
bool g_write_failed = false;
bool g_failure_told = false;

bool open_log(bool show_message);

// The log folder: KVLOGDIR when it is set, else the user's DATA/LOG folder.
// Empty when it does not fit.
void log_folder(char* buffer) {
  const char* dir = plat_getenv("KVLOGDIR");
  if (dir && *dir) format_path(buffer, "%s", dir);
  else format_path(buffer, "%s/DATA/LOG", get_user_dir());
}

// The numbered path in the folder; a path that would be cut is left empty,
// so that it can never name another file.
void numbered_path(char* buffer, const char* folder, int number, bool trace) {
  buffer[0] = '\0';
  if (!folder[0]) return;
  format_path(buffer, "%s/log-%3.3d.%s", folder, number, trace ? "brr" : "bdl");
}

// KVLOGBUF read as a decimal number when it is at least 512; else 2,048.
int log_buffer_size() {
  const char* value = plat_getenv("KVLOGBUF");
  if (!value || !*value) return GAME_LOG_BUFFER_DEFAULT;
  errno = 0;
  long n = std::strtol(value, nullptr, 10);
  if (errno == ERANGE || n > INT_MAX) n = INT_MAX;
  return n >= GAME_LOG_BUFFER_MIN ? static_cast<int>(n) : GAME_LOG_BUFFER_DEFAULT;
}

// The stream gets a buffer of its own size (a library may ignore the size
// of a buffer that it allocates itself). When none can be had, the stream
// keeps the library's buffer and the size reads 0.
void set_log_buffer() {
  const int size = log_buffer_size();
  g_buffer = static_cast<char*>(std::malloc(static_cast<size_t>(size)));
  if (g_buffer && std::setvbuf(g_log.file, g_buffer, _IOFBF, static_cast<size_t>(size)) == 0) {
    g_log.buffer_size = size;
    return;
  }
  std::free(g_buffer);
  g_buffer = nullptr;
  g_log.buffer_size = 0;
}

// False when the last bytes could not be written.
bool close_log_file() {
  const bool closed = std::fclose(g_log.file) == 0;
  g_log.file = nullptr;
  std::free(g_buffer);
  g_buffer = nullptr;
  return closed;
}

// A write of the open log failed with the error. The log is closed at
// once: nothing written later may land in it behind bytes the disk refused,
// so that it stays one piece from its header on. One that holds nothing is
// removed. The user hears of it once.
void log_write_failed(int error) {
  if (g_log.file) close_log_file();
  if (get_file_size(g_path) == 0) remove_file(g_path);
  g_write_failed = true;
  g_log.header_written = false;
  g_log.deal_open = false;
  const char* reason = std::strerror(error ? error : EIO);
  // The log is closed now: this line cannot land in it.
  monitor_print_unshown(CH_SYSERR, "cannot write game log %s (%s)\n", g_path, reason);
  if (g_failure_told) return;
  g_failure_told = true;
  message_box(4, MBX_OK, 85, nullptr, nullptr, {g_path, reason});
}

// A new log's first record writes the header and every setting again.
void start_log_records() {
  g_log.header_written = false;
  g_log.board = 0;
  g_log.lines = 0;
  g_log.last_scoring = -1;
  set_strength_changed(true);
  set_memory_changed(true);
  set_cheating_changed(true);
  set_lead_conv_changed(true);
  set_signal_conv_changed(true);
}

std::tm local_time_now() {
  const plat_local_time t = plat_local_time_of(time_now());
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  tm.tm_wday = t.weekday;
  return tm;
}

// The first free number; when all are taken, every log and trace file is
// removed and 1 is taken.
int free_log_number() {
  char path[PATH_BUFFER];
  for (int n = 1; n <= GAME_LOG_COUNT; ++n) {
    make_log_path(path, n, false);
    if (!path[0] || !file_exists(path)) return n;
  }
  for (int n = GAME_LOG_COUNT; n >= 1; --n) {
    make_log_path(path, n, true);
    remove_file(path);
    make_log_path(path, n, false);
    remove_file(path);
  }
  return 1;
}

char same_path_char(char c) {
  if (c == '\\') return '/';
  return ascii_upper(c);
}

}  // namespace

game_log_state* get_game_log_state() { return &g_log; }

void make_log_path(char* buffer, int number, bool trace) {
  char folder[PATH_BUFFER];
  log_folder(folder);
  if (!g_log.folder_made && folder[0]) {
    make_dir(folder);
    g_log.folder_made = true;
  }
  numbered_path(buffer, folder, number, trace);
}

bool open_game_log() { return open_log(true); }

namespace {

// The log that follows a failed one is opened without a box: its failure
// was told.
bool open_log(bool show_message) {
  if (g_log.file) return true;
  g_log.log_start_time = local_time_now();
  const int number = free_log_number();
  char path[PATH_BUFFER];
  make_log_path(path, number, false);
  FILE* f = nullptr;
  if (!open_file(&f, path, "w", show_message)) return false;
  g_log.file = f;
  g_log.number = number;
  g_log.at_line_start = true;
  copy_text_bounded(g_path, sizeof g_path, path);
  set_log_buffer();
  make_log_path(path, number, true);
  open_trace_file(path);
  return true;
}

}  // namespace

void close_game_log() {
  if (!g_log.file) return;
  errno = 0;
  if (!close_log_file()) {
    log_write_failed(errno);
    return;
  }
  if (get_file_size(g_path) == 0) remove_file(g_path);
}

bool resume_game_log() {
  if (g_log.file || !g_write_failed || g_log.no_logging) return g_log.file != nullptr;
  close_trace_file();
  if (!open_log(false)) return false;
  g_write_failed = false;
  start_log_records();
  return true;
}

void reopen_game_log(char* path) {
  copy_text_bounded(path, PATH_BUFFER, g_path);
  if (!g_log.file) return;
  errno = 0;
  if (!close_log_file()) {
    log_write_failed(errno);
    return;
  }
  FILE* f = nullptr;
  if (!open_file(&f, g_path, "a", true)) return;
  g_log.file = f;
  set_log_buffer();
}

void start_new_game_log() {
  close_game_log();
  close_trace_file();
  open_game_log();
  start_log_records();
}

bool write_game_log(const char* text) {
  if (!g_log.file || !text) return false;
  errno = 0;
  if (std::fputs(text, g_log.file) < 0 || std::ferror(g_log.file)) {
    log_write_failed(errno);
    return false;
  }
  for (const char* p = text; *p; ++p)
    if (*p == '\n') ++g_log.lines;
  if (*text) g_log.at_line_start = text[std::strlen(text) - 1] == '\n';
  return true;
}

bool write_log_note(const char* text) {
  if (!g_log.file || !text) return false;
  if (!g_log.pbn_logging) return write_game_log(text);
  // In a PBN log every line of it is a comment line, so that no note ends
  // a game (an empty line) or stands among its tags.
  std::string lines;
  bool line_start = g_log.at_line_start;
  for (const char* p = text; *p; ++p) {
    if (line_start) lines += g_log.comment_char;
    lines += *p;
    line_start = *p == '\n';
  }
  return write_game_log(lines.c_str());
}

bool is_logging_enabled() { return !g_log.no_logging; }

bool enable_game_log() {
  const bool was_off = g_log.no_logging;
  g_log.no_logging = false;
  return !was_off;
}

bool disable_game_log() {
  const bool was_off = g_log.no_logging;
  g_log.no_logging = true;
  return !was_off;
}

void set_pbn_logging(bool flag) {
  g_log.pbn_logging = flag;
  g_log.comment_char = flag ? '%' : '.';
}

const std::tm* get_session_start_time() { return &g_log.log_start_time; }

bool is_current_game_log(const char* path) {
  if (!g_log.file || !path) return false;
  const char* a = g_path;
  const char* b = path;
  for (; *a && *b; ++a, ++b)
    if (same_path_char(*a) != same_path_char(*b)) return false;
  return *a == *b;
}

const char* kept_log_extension() {
  static char extension[4];
  extension[0] = 'b';
  extension[1] = 'd';
  extension[2] = language_letter_lower(get_ui_language());
  extension[3] = '\0';
  return extension;
}

bool make_kept_log_path(char* buffer, const char* folder, const char* name, const char* extension) {
  buffer[0] = '\0';
  // A name that the user typed must stay a name inside the folder.
  if (!is_plain_file_name(name)) {
    monitor_print(CH_SYSERR, "no file name: %s\n", name ? name : "");
    return false;
  }
  if (!extension || !*extension) extension = kept_log_extension();
  const bool has_dot = std::strchr(name, '.') != nullptr;
  const bool has_folder = folder && *folder;
  return format_path(buffer, "%s%s%s%s%s", has_folder ? folder : "", has_folder ? "\\" : "", name,
                     has_dot ? "" : ".", has_dot ? "" : extension);
}

void log_pending_deal() {
  if (!g_log.deal_open) return;
  if (get_gstat() == GS_BIDDING) log_auction();
  write_play_and_result();
  g_log.deal_open = false;
}

void reset_gamelog_for_test() {
  if (g_log.file) close_log_file();
  g_log = game_log_state{};
  g_path[0] = '\0';
  g_write_failed = g_failure_told = false;
}
