/*
 * Formats trace text and sends it to the places its channel is switched to: the window sink, the
 * game log and the trace file. Both print functions pass through print_to, which reads the
 * channel's bits in g_table and a mask from the caller. The table starts as a copy of
 * initial_table and is changed by set_monitor_entry or, by textual names, set_monitor_option. Log
 * text falls back to a start-up log when the game log does not take it.
 */
#include "core/monitor.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/gamelog.h"
#include "core/helpers.h"
#include "core/window_sink.h"
#include "platform/platform.h"

namespace {

struct monitor_entry {
  unsigned short switches;
  char code[3];
  const char* group;
  const char* name;
  short amount;
};

// The rows must stand in the order of trace_channel, because the channel number is the index. An
// empty group continues the one above, so the row BP is Bid.Play.
constexpr monitor_entry initial_table[TRACE_CHANNELS] = {
    {0, "D", "Debug", "", 1},
    {MON_LOG, "U", "User", "", 1},
    {MON_SCREEN | MON_WAIT | MON_ERROR | MON_LOG, "S", "Syserr", "", 1},
    {0, "BK", "Bid", "Know", 1},
    {0, "BP", "", "Play", 2},
    {0, "BS", "", "Scan", 1},
    {0, "PK", "Play", "Know", 1},
    {0, "PI", "", "Idea", 1},
    {0, "PG", "", "Gener", 2},
    {0, "PC", "", "Check", 2},
};

monitor_entry g_table[TRACE_CHANNELS];
// 255 stands for no particular seat: get_monitor_amount_for then accepts every seat.
int g_monitor_player = 255;
int g_monitor_deal = -1;
FILE* g_trace_file = nullptr;
std::string g_trace_path;
int g_startup_log_count = 0;
std::string g_startup_log_path = STARTUP_LOG_PATH;
fatal_exit_hook g_fatal_hook = nullptr;

struct table_init {
  // Runs during static initialisation. A print from an earlier initialiser finds all switches zero
  // and does nothing.
  table_init() { std::memcpy(g_table, initial_table, sizeof g_table); }
} g_table_init;

bool valid(int channel) { return channel >= 0 && channel < TRACE_CHANNELS; }

void append_startup_log(const char* text) {
  // The first line of a run removes the file left by an earlier one; later lines append. The file
  // is closed after each line, so the text is handed over even if the program ends abruptly.
  if (g_startup_log_count++ == 0) plat_remove(g_startup_log_path.c_str());
  if (FILE* f = plat_fopen(g_startup_log_path.c_str(), "a")) {
    std::fputs(text, f);
    std::fclose(f);
  }
}

}  // namespace

namespace {

__attribute__((format(printf, 3, 0))) void print_to(int channel, unsigned mask, const char* format, va_list ap) {
  if (!valid(channel)) return;
  // Channels with nothing left after masking return before any formatting, which keeps
  // switched-off traces cheap.
  unsigned sw = g_table[channel].switches & mask;
  if (sw == 0) return;
  char text[MONITOR_BUFFER];
  // Text beyond MONITOR_BUFFER - 1 characters is cut off.
  std::vsnprintf(text, sizeof text, format, ap);

  if (sw & MON_SCREEN) {
    if (window_sink* sink = get_window_sink()) sink->monitor_append(text, channel == CH_SYSERR);
  }
  if (sw & MON_LOG) {
    // The start-up log is used only when the note was not written and logging is enabled.
    if (!write_log_note(text) && is_logging_enabled()) append_startup_log(text);
  }
  // The MON_ERROR bit selects the trace file, and is ignored while none is open.
  if ((sw & MON_ERROR) && g_trace_file) std::fputs(text, g_trace_file);
}

}  // namespace

void monitor_print(int channel, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  print_to(channel, ~0u, format, ap);
  va_end(ap);
}

void monitor_print_unshown(int channel, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  // Masks out the screen bit for this one line; the channel's own switches stay as they are.
  print_to(channel, ~static_cast<unsigned>(MON_SCREEN), format, ap);
  va_end(ap);
}

bool is_monitor_on(int channel) { return valid(channel) && g_table[channel].switches != 0; }

int get_monitor_amount(int channel) {
  return is_monitor_on(channel) ? g_table[channel].amount : 0;
}

int get_monitor_amount_for(int channel, int seat) {
  if (!is_monitor_on(channel)) return 0;
  if (g_monitor_player != 255 && g_monitor_player != seat) return 0;
  return g_table[channel].amount;
}

unsigned get_monitor_switches(int channel) { return valid(channel) ? g_table[channel].switches : 0; }

void get_monitor_entry(int channel, int* amount, bool* screen, bool* log, bool* error) {
  // An invalid channel leaves the outputs untouched, so callers should set them beforehand.
  if (!valid(channel)) return;
  const monitor_entry& e = g_table[channel];
  *amount = e.amount;
  *screen = e.switches & MON_SCREEN;
  *log = e.switches & MON_LOG;
  *error = e.switches & MON_ERROR;
}

void set_monitor_entry(int channel, int amount, bool screen, bool log, bool error) {
  if (!valid(channel)) return;
  monitor_entry& e = g_table[channel];
  e.amount = static_cast<short>(amount);
  // MON_WAIT has no parameter here and is carried over. Syserr starts with all four bits, 15;
  // setting only log leaves 2 + 8 = 10.
  e.switches = static_cast<unsigned short>((e.switches & MON_WAIT) | (screen ? MON_SCREEN : 0) |
                                           (log ? MON_LOG : 0) | (error ? MON_ERROR : 0));
}

int get_monitor_player() { return g_monitor_player; }
void set_monitor_player(int seat) { g_monitor_player = seat; }
int get_monitor_deal() { return g_monitor_deal; }
void set_monitor_deal(int deal) { g_monitor_deal = deal; }

// Finds a row by name and changes one column. A row without a name takes its column from w3, as in
// Debug, Log; a named row takes it from w4, as in Bid, Play, Amount. Returns false for an unknown
// row or column.
bool set_monitor_option(const char* w2, const char* w3, const char* w4, const char* value) {
  auto same = [](const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; };
  const char* group = "";
  for (monitor_entry& e : g_table) {
    // Remembers the last group seen, since rows with an empty group belong to it.
    if (e.group[0]) group = e.group;
    bool named = e.name[0] != '\0';
    if (!(named ? same(group, w2) && same(e.name, w3) : same(group, w2))) continue;
    const char* column = named ? w4 : w3;
    unsigned bit = 0;
    if (same(column, "Screen")) bit = MON_SCREEN;
    else if (same(column, "Wait")) bit = MON_WAIT;
    else if (same(column, "Error")) bit = MON_ERROR;
    else if (same(column, "Log")) bit = MON_LOG;
    else if (same(column, "Amount")) {
      e.amount = static_cast<short>(std::atoi(value ? value : "0"));
      return true;
    } else {
      return false;
    }
    // Only the exact text 0 clears the bit; anything else, a null value included, sets it.
    if (same(value, "0")) e.switches = static_cast<unsigned short>(e.switches & ~bit);
    else e.switches = static_cast<unsigned short>(e.switches | bit);
    return true;
  }
  return false;
}

void open_trace_file(const char* path) {
  if (!path) {
    g_trace_file = nullptr;
    return;
  }
  FILE* f = nullptr;
  if (open_file(&f, path, "w", true)) {
    // Unbuffered, so lines already written are not lost in a crash.
    std::setvbuf(f, nullptr, _IONBF, 0);
    g_trace_file = f;
    g_trace_path = path;
  } else {
    g_trace_file = nullptr;
  }
}

void close_trace_file() {
  if (!g_trace_file) return;
  std::fclose(g_trace_file);
  g_trace_file = nullptr;
  // A trace file that received nothing is deleted; the size is checked after the close.
  if (plat_file_size(g_trace_path.c_str()) == 0) plat_remove(g_trace_path.c_str());
}

bool is_trace_file_open() { return g_trace_file != nullptr; }

void fatal_exit(int code) {
  if (g_fatal_hook) g_fatal_hook(code);
  std::exit(code);
}

void set_fatal_exit_hook(fatal_exit_hook hook) { g_fatal_hook = hook; }

// The line count is kept, so a path set after the first line is appended to without removing an
// old file there.
void set_startup_log_path(const char* path) { g_startup_log_path = path ? path : STARTUP_LOG_PATH; }

// The fatal exit hook is not touched and has to be cleared separately.
void reset_monitor_for_test() {
  if (g_trace_file) std::fclose(g_trace_file);
  g_trace_file = nullptr;
  g_trace_path.clear();
  std::memcpy(g_table, initial_table, sizeof g_table);
  g_monitor_player = 255;
  g_monitor_deal = -1;
  g_startup_log_count = 0;
  g_startup_log_path = STARTUP_LOG_PATH;
}
