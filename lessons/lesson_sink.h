// The lesson engine's door to the sound device and the lesson menu. The
// window side registers its implementation once the main window exists;
// tests register a recording fake. Unregistered, nothing plays and nothing
// is shown.
#pragma once

#include "lessons/lesson_model.h"

class lesson_sink {
 public:
  virtual ~lesson_sink() = default;
  // Closes any open sound and plays the file; with wait it returns at the
  // end of the sound. True when it played.
  virtual bool play_sound(const char* path, bool wait, bool trace) { return false; }
  // Stops and closes the open sound; true when one was open.
  virtual bool close_sound(const char* label) { return false; }
  virtual bool has_main_window() { return false; }
  // Sets the text of the menu entry with the command id.
  virtual void set_menu_text(int command, const char* text) {}

  // A command of the main window, handled at once or posted.
  virtual void send_command(int command, bool post) {}
  // The explanation window: a text shown under the label, the open button,
  // its size mode (1 large, 0 normal), its place and the move it stays open
  // until.
  virtual void show_remark(const char* text, const char* label) {}
  virtual void show_open_button(const char* text) {}
  virtual void set_remark_size_mode(int mode) {}
  virtual void check_remark_position() {}
  virtual void set_pos_remark_window(int seat) {}
  virtual void set_remark_move_index(int position) {}
  // The table: the auction without grid lines, the pause between calls,
  // the auction shown up to the call (-1 all) or hidden, the notice that an
  // answer's text explains the last call.
  virtual void set_gridless_auction(bool on) {}
  virtual void set_bid_delay(int tenths) {}
  virtual void show_auction(int count) {}
  virtual void set_auction_hidden(bool hidden) {}
  virtual void flag_bid_notification() {}
  // The table centre shown or hidden; the result box's trick counts of the
  // declaring side and the defenders (-1 none).
  virtual void show_table_centre(bool shown) {}
  virtual void show_result_tricks(int declarer_side, int defenders) {}
  // A command of the main window (hint 501, solution 1113) enabled or not.
  virtual void enable_command(int command, bool on) {}
  // The comment of the table on the user's call or card (255: removed).
  virtual void show_bid_comment(int call, const char* text) {}
  virtual void show_card_comment(int card, const char* text) {}
  // South's hand window takes clicks during a review (a card quiz on a
  // finished deal).
  virtual void enable_review_clicks(bool on) {}
  // Every button of the control line disabled; the centre text of the table
  // cleared.
  virtual void disable_control_line() {}
  virtual void clear_centre_text() {}
  // The bidding box closed (a choice quiz that keeps the auction's state).
  virtual void close_bidding_box() {}
  // The general quiz window: opened with the quiz and its heading sound (or
  // null), redrawn with the marks of a choice, closed.
  virtual void open_general_quiz(const gquiz_item* quiz, const char* sound_path) {}
  virtual void show_general_quiz_text(const gquiz_item* quiz, const gquiz_choice* choice) {}
  virtual void close_general_quiz() {}
  // The overview (bidding-table) window of the item.
  virtual void open_overview(const overview_item* item) {}
  // A dialog's own sound no longer plays.
  virtual void set_dialog_sound_playing(bool on) {}
  // The hint dialog of the play: caption, text and sound (or null).
  virtual void show_response_dialog(const char* caption, const char* text, const char* sound_path) {}
  // The after-play dialog: true when it is left with Ok or Yes.
  virtual bool run_more_tricks_dialog(bool achieved, bool query, const char* category, const char* text,
                                      const char* sound_path) {
    return true;
  }
  virtual void run_extra_praise_dialog(int successes) {}
  // The wait cursor on or off around a long wait.
  virtual void set_wait_cursor(bool on) {}
  // The control line's next button stays after the step.
  virtual void set_keep_next_button(bool on) {}
  virtual void set_keep_next(bool on) {}
  virtual void invalidate_play_window() {}
  virtual void set_dealer_box_levels(int bid, int play) {}
  virtual void set_dealer_box_text(const char* text) {}
  // Closes the deal's side windows, the bidding table and the quiz window.
  virtual void clear_deal_windows() {}
  // Menu item 1515 (all hands open) of the main frame.
  virtual void check_open_hands_menu(bool checked) {}
  // The explanation window back at its first place, no move index, no
  // pending text.
  virtual void reset_remark_window() {}
  // The explanation window's buttons (880 Continue, 881 Repeat, 882 Back):
  // enabled or not, and the label of one by its text id.
  virtual void control_remark(int button, bool enable) {}
  virtual void name_remark(int button, int text_id) {}
  // The pending explanation of the auction: a line added, or all cleared.
  virtual void add_expl_text(const char* text) {}
  virtual void clear_expl_text() {}
  // The lesson timer of the main window, fired once after the delay; a new
  // request replaces the one outstanding.
  virtual void set_lesson_timer(int milliseconds) {}
  virtual void kill_lesson_timer() {}
  // The bidding-table (overview) window closed.
  virtual void close_overview_window() {}
  // Every button of the control line enabled (the user may skip to the play).
  virtual void enable_control_line() {}
};

// Registers the sink (null removes it). The sink is not owned.
void set_lesson_sink(lesson_sink* sink);
lesson_sink* get_lesson_sink();

// The sound services through the sink; false while none is registered.
bool play_sound(const char* path, bool wait, bool trace);
bool ZCloseSound(const char* label);
