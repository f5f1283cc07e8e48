// The record window (the auction and the play so far, in an MDI child of the
// main client) and the monitor window (the trace lines of the channels
// switched to the screen).
#pragma once

#include <cstddef>

class TMultiTextWindow;
class TMDIChild;

extern TMultiTextWindow* record_window;
extern TMultiTextWindow* monitor_window;

void open_record_window();
void show_auction_record(int last_index);
void show_play_record(int trick);
void clear_record_window();
void monitor_append(const char* text, bool show_now);
void monitor_flush();

// A text window going away clears the pointer that names it.
void forget_text_window(TMultiTextWindow* window);

// For the test harness: the record text, the record frame and the monitor's
// buffered length.
const char* get_record_text();
TMDIChild* get_record_frame();
size_t get_monitor_length();
