// A window sink that records every call as a line of text, for tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/window_sink.h"

// Stands in for the program's windows in a test: it keeps the calls made to it and gives the
// answers the test has set. Calls go through add into calls, while monitor text is gathered apart
// in monitor_text; a test then looks through them with with_prefix, count and the monitor_
// methods. The has_ methods and get_recorded_deal only answer and leave no line. Set the public
// answer fields before running the code that asks for them.
class recording_sink : public window_sink {
 public:
  // In order of arrival. Monitor text is not among these lines, so its order relative to the other
  // calls cannot be checked here.
  std::vector<std::string> calls;
  std::string monitor_text;      // everything appended to the monitor window
  int message_box_answer = 1;
  std::vector<int> message_box_answers;  // given first, in order; then message_box_answer
  std::function<void()> on_message_box;  // runs while a box is open, before it is answered
  // Not owned: the deal must outlive its use through this sink. Null until a test sets it.
  const recorded_deal* recorded = nullptr;  // what get_recorded_deal returns

  bool has_play_window() override { return windows; }
  bool has_table() override { return windows; }
  bool has_player_window(int) override { return windows; }
  // One switch for the three has_ methods above; set it to false to report that no window exists.
  bool windows = true;

  // Lines that begin with the prefix.
  std::vector<std::string> with_prefix(const std::string& prefix) const;
  int count(const std::string& prefix) const { return static_cast<int>(with_prefix(prefix).size()); }
  // How often the text went to the monitor window, and whether it did.
  int monitor_count(const std::string& text) const {
    int n = 0;
    // The search goes on one character after each hit, so overlapping finds count: "aa" occurs
    // twice in "aaa".
    for (size_t at = monitor_text.find(text); at != std::string::npos; at = monitor_text.find(text, at + 1)) ++n;
    return n;
  }
  bool monitor_has(const std::string& text) const { return monitor_text.find(text) != std::string::npos; }
  // Empties only what was recorded. Queued answers, the message box hook, recorded and windows
  // stay as set, so a test can clear between two steps without setting up again.
  void clear() {
    calls.clear();
    monitor_text.clear();
  }

  void table_set_played_card(int seat, int card, bool winning) override;
  void table_reset_trick_cards() override;
  void table_clear_trick() override;
  void table_set_turn_marker(int seat, bool remove) override;
  void table_show_auction(int count) override;
  void table_show_alerted_call(int index) override;
  void table_refresh_after_trick() override;
  void table_refresh() override;
  void table_update_centre_text() override;
  void animate_played_card(int seat, int card) override;
  void note_card_position(int seat, int card) override;
  void player_set_suit_cards(int seat, int suit, const suit_entry* entries, bool redraw) override;
  void player_invalidate(int seat) override;
  void redraw_seat_tab(int seat) override;
  void redraw_seat_tabs() override;
  void redraw_info_boxes() override;
  void apply_trump_first_order() override;
  void redraw_contract_box() override;
  void redraw_contract_box_if_dirty() override;
  void update_result_box(int what) override;
  void update_result_text() override;
  void update_score() override;
  void clear_result_and_centre() override;
  void clear_play_window_info() override;
  void redraw_all_hands() override;
  void init_player_positions() override;
  void relayout_hands(int force) override;
  void show_pending_text() override;
  void show_auction_record(int count) override;
  void show_play_record(int trick) override;
  void clear_record_window() override;
  void monitor_append(const char* text, bool show_now) override;
  void create_text_window(int kind, int a, int b, const char* title, const char* text) override;
  void make_control_line(const char* mode, int flag) override;
  void update_statusbar_texts() override;
  void clear_progress_display(bool stars) override;
  void show_progress(int percent, int done, int total) override;
  void load_color_scheme(const char* name) override;
  int show_message_box(int kind, int buttons, const char* caption, const char* text) override;
  const recorded_deal* get_recorded_deal() override { return recorded; }

 private:
  void add(const std::string& line) { calls.push_back(line); }
};
