// Trace monitor: ten numbered trace channels, each switched to the screen,
// the game log and the trace file; and the fatal exit.
#pragma once

#include <cstdio>

enum trace_channel {
  CH_DEBUG = 0,
  CH_USER = 1,
  CH_SYSERR = 2,
  CH_BID_KNOW = 3,
  CH_BID_PLAY = 4,
  CH_BID_SCAN = 5,
  CH_PLAY_KNOW = 6,
  CH_PLAY_IDEA = 7,
  CH_PLAY_GENER = 8,
  CH_PLAY_CHECK = 9,
  TRACE_CHANNELS = 10
};

enum monitor_switch { MON_SCREEN = 1, MON_WAIT = 2, MON_ERROR = 4, MON_LOG = 8 };

inline constexpr int MONITOR_BUFFER = 4096;

void monitor_print(int channel, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The same, never to the screen: for a line whose news a message box gives,
// so that it opens no monitor window.
void monitor_print_unshown(int channel, const char* format, ...) __attribute__((format(printf, 2, 3)));

bool is_monitor_on(int channel);
int get_monitor_amount(int channel);
int get_monitor_amount_for(int channel, int seat);
void get_monitor_entry(int channel, int* amount, bool* screen, bool* log, bool* error);
void set_monitor_entry(int channel, int amount, bool screen, bool log, bool error);
int get_monitor_player();
void set_monitor_player(int seat);
int get_monitor_deal();
void set_monitor_deal(int deal);
bool set_monitor_option(const char* w2, const char* w3, const char* w4, const char* value);
unsigned get_monitor_switches(int channel);

void open_trace_file(const char* path);
void close_trace_file();
bool is_trace_file_open();

// Ends the program with the code as its exit status.
[[noreturn]] void fatal_exit(int code);

// Test seam: the hook runs in place of the process exit (a test hook
// throws). When the hook returns, the process still exits.
using fatal_exit_hook = void (*)(int code);
void set_fatal_exit_hook(fatal_exit_hook hook);

// The start-up log, written while no game log is open.
inline constexpr const char* STARTUP_LOG_PATH = "\\TEMP\\log-bridge-start.txt";
void set_startup_log_path(const char* path);

// Puts the table and the trace state back to their values at load.
void reset_monitor_for_test();
