// The record and monitor windows over the texts of record_text.h.
// Before the window headers: their language macros share names with the
// core's language constants.
#include "core/language.h"

#include "shell/record_window.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "classlib/mdi.h"
#include "core/auction.h"
#include "core/gamestate.h"
#include "core/stringstore.h"
#include "core/tricks.h"
#include "shell/record_text.h"
#include "shell/screen_metrics.h"
#include "shell/shell_services.h"
#include "shell/text_window.h"

// Shows the auction and play in one text window and gathers trace lines for another. The record
// text lives in a single static buffer: the auction is written at its start and its length
// remembered, then the play is written from there, so the auction has to be stored before the
// play. Trace lines go into the monitor buffer and reach their window at once on request, or at
// the next flush.
TMultiTextWindow* record_window = nullptr;
TMultiTextWindow* monitor_window = nullptr;

namespace {

TMDIChild* g_record_frame = nullptr;
// The record text: shown in place by the record window.
char g_record_text[RECORD_TEXT_SIZE];
size_t g_auction_length = 0;
monitor_buffer g_monitor;

// The start must lie within the buffer, as the terminator is written at from + n. Text beyond the
// room is cut: from 4000, at most 95 bytes are copied.
void store_record_text(size_t from, const std::string& text) {
  const size_t room = sizeof g_record_text - 1 - std::min(from, sizeof g_record_text - 1);
  const size_t n = std::min(text.size(), room);
  std::memcpy(g_record_text + from, text.data(), n);
  g_record_text[from + n] = '\0';
}

}  // namespace

// Only compares the pointer and never follows it, so the window may already be partly destroyed.
void forget_text_window(TMultiTextWindow* window) {
  if (window == record_window) {
    record_window = nullptr;
    g_record_frame = nullptr;
  }
  if (window == monitor_window) monitor_window = nullptr;
}

void open_record_window() {
  if (record_window && g_record_frame) {
    ShowWindow(g_record_frame->GetHandle(), SW_RESTORE);
    BringWindowToTop(g_record_frame->GetHandle());
    return;
  }
  // The window pointer has to be set first, since both show functions return at once without it.
  record_window = create_text_window(TW_RECORD, false, false, nullptr, nullptr);
  show_auction_record(get_last_call_index());
  show_play_record(13);
  char caption[160];
  std::snprintf(caption, sizeof caption, "%s (%s)", get_text(3), get_word(50));
  auto* owner = dynamic_cast<TMDIClient*>(get_text_window_owner());
  if (!owner) {
    delete record_window;
    record_window = nullptr;
    return;
  }
  auto* frame = new TMDIChild(*owner, caption, record_window, true);
  // Style, position and icon are set ahead of Create, which makes the actual window from them.
  frame->Attr.Style &= ~WS_MAXIMIZEBOX;
  frame->Attr.X = g_layout.table_rect[0] - 10;  // beside the table centre of the play window
  frame->Attr.Y = 12;
  HINSTANCE module = owner->GetModule() ? owner->GetModule() : GetModuleHandleA(nullptr);
  frame->SetIcon(LoadIconA(module, MAKEINTRESOURCEA(6)));
  g_record_frame = frame;
  if (!frame->Create()) {
    delete frame;
    g_record_frame = nullptr;
  }
}

void show_auction_record(int last_index) {
  if (!record_window) return;
  if (last_index < 0 || get_gstat() == 1) {
    record_window->SetText(nullptr, false);
    return;
  }
  const std::string text = auction_record_text(record_auction_from_game(last_index, g_screen.width_class));
  store_record_text(0, text);
  // Measured in the buffer rather than taken from text.size(), because the stored copy may have
  // been cut.
  g_auction_length = std::strlen(g_record_text);
  record_window->SetText(g_record_text, true);
}

void show_play_record(int n) {
  if (!record_window) return;
  if (n < 0) {
    show_auction_record(get_last_call_index());
    return;
  }
  // 13 is no trick index (these run from 0 to 12) but asks for the play up to the current trick.
  if (n == 13) n = get_trick_nr();
  std::vector<trick_record> tricks;
  for (int j = 0; j <= n && j < 13; ++j) {
    const trick_record* t = get_trick(j);
    // A trick without a record gets 255 throughout, which the formatter prints as '?' followed by
    // four ':' cells.
    tricks.push_back(t ? *t : trick_record{{255, 255, 255, 255}, 255, 255, 0});
  }
  // Overwrites the earlier play text only; the auction in front of it stays.
  store_record_text(g_auction_length, play_record_text(tricks, n, get_declarer(), g_screen.width_class));
  record_window->SetText(g_record_text, true);
}

void clear_record_window() {
  if (record_window) record_window->SetText(nullptr, false);
}

void monitor_append(const char* text, bool show_now) {
  // Making or showing the window traces too: those lines only join the
  // buffer.
  static bool inside = false;
  if (inside) {
    if (text && g_monitor.exists()) g_monitor.append(text);
    return;
  }
  // Resets the flag on each way out, including the early return below.
  struct guard {
    guard() { inside = true; }
    ~guard() { inside = false; }
  } g;
  if (!text) {
    if (!monitor_window || !g_monitor.exists()) return;
    g_monitor.clear();
  } else {
    if (!monitor_window) {
      monitor_window = create_text_window(TW_MONITOR, true, false, "Monitor", nullptr);
      // A new window starts empty: this drops text left from an earlier window as well as lines
      // traced while this one was being made.
      g_monitor.clear();
    }
    g_monitor.append(text);
  }
  if (!show_now) return;
  if (monitor_window && g_monitor.exists()) {
    monitor_window->SetText(g_monitor.text(), true);
    g_monitor.mark_shown();
  }
  if (monitor_window) monitor_window->PaintNow();
}

void monitor_flush() {
  // This flag is separate from the one in monitor_append, and each return has to reset it by hand,
  // or later flushes would do nothing.
  static bool inside = false;
  if (inside) return;
  inside = true;
  if (!monitor_window || !g_monitor.exists() || g_monitor.shown()) {
    inside = false;
    return;
  }
  monitor_window->SetText(g_monitor.text(), true);
  g_monitor.mark_shown();
  inside = false;
}

// Points to the static buffer itself, so the contents change with the next record shown.
const char* get_record_text() { return g_record_text; }
TMDIChild* get_record_frame() { return g_record_frame; }
size_t get_monitor_length() { return g_monitor.used(); }
