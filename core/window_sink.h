// The one seam between the engine and the windows.
//
// The engine never includes a window header. Every change of the screen goes
// through the bridge functions (bridge.h), which forward to the registered
// window_sink. While no sink is registered (no play window, or a run without
// a screen) every bridge function does nothing. The window side registers
// its implementation once its windows exist; tests register a recording fake.
#pragma once

#include "core/recorded.h"

// One entry handed to a hand window for one suit.
struct suit_entry {
  int card;   // card code; 255 ends a list of fewer than 13
  int state;  // 0 normal, 1 won its trick, 2 on the table in the trick shown
};

class window_sink {
 public:
  virtual ~window_sink() = default;

  // Which windows exist now.
  virtual bool has_play_window() { return false; }
  virtual bool has_table() { return false; }
  virtual bool has_player_window(int seat) { return false; }

  // Table centre.
  virtual void table_set_played_card(int seat, int card, bool winning) {}
  virtual void table_reset_trick_cards() {}
  virtual void table_clear_trick() {}
  virtual void table_set_turn_marker(int seat, bool remove) {}
  virtual void table_show_auction(int count) {}
  virtual void table_show_alerted_call(int index) {}
  virtual void table_refresh_after_trick() {}
  virtual void table_refresh() {}
  virtual void table_update_centre_text() {}

  // Hand windows.
  virtual void animate_played_card(int seat, int card) {}
  virtual void note_card_position(int seat, int card) {}
  virtual void player_set_suit_cards(int seat, int suit, const suit_entry* entries, bool redraw) {}
  virtual void player_invalidate(int seat) {}
  virtual void redraw_seat_tab(int seat) {}

  // Play window parts.
  virtual void redraw_seat_tabs() {}
  virtual void redraw_info_boxes() {}
  // The game state changed: every box whose texts or icons follow it repaints.
  virtual void redraw_changed_boxes() {}
  virtual void apply_trump_first_order() {}
  virtual void redraw_contract_box() {}
  virtual void redraw_contract_box_if_dirty() {}
  virtual void update_result_box(int what) {}
  virtual void update_result_text() {}
  virtual void update_score() {}
  virtual void clear_result_and_centre() {}
  virtual void clear_play_window_info() {}
  virtual void redraw_all_hands() {}
  virtual void init_player_positions() {}
  virtual void relayout_hands(int force) {}
  // The deal under review in the play window; null when none is shown.
  virtual const recorded_deal* get_recorded_deal() { return nullptr; }
  virtual bool is_autoplay_running() { return false; }

  // Text windows, control line and status bar.
  virtual void show_pending_text() {}
  virtual void show_auction_record(int count) {}
  virtual void show_play_record(int trick) {}
  virtual void clear_record_window() {}
  virtual void monitor_append(const char* text, bool show_now) {}
  // Shows the trace lines not yet shown.
  virtual void monitor_flush() {}
  virtual void create_text_window(int kind, int a, int b, const char* title, const char* text) {}
  virtual void make_control_line(const char* mode, int flag) {}
  virtual void update_statusbar_texts() {}
  virtual void clear_progress_display(bool stars) {}
  // A search at percent; done of total in numbers, or stars when total < done.
  virtual void show_progress(int percent, int done, int total) {}

  // Colours.
  // Loads the colour scheme into the table and repaints with it.
  virtual void load_color_scheme(const char* name) {}

  // A message box; returns the id of the button pressed (1 OK without a screen).
  virtual int show_message_box(int kind, int buttons, const char* caption, const char* text) {
    return 1;
  }
};

// Registers the sink (null removes it). The sink is not owned.
void set_window_sink(window_sink* sink);
window_sink* get_window_sink();
