/*
 * Writes each window call as a short name followed by its arguments, and appends it to calls, so
 * that a test can check what was asked for, and in which order, by comparing strings. Three
 * methods do more: monitor_append gathers its text in monitor_text, load_color_scheme really reads
 * the scheme, and show_message_box runs a hook and returns a prepared answer.
 */
#include "tests/support/recording_sink.h"

#include <string>

#include "graphics/color_table.h"

using std::to_string;

// Matches come back in call order. The prefix is plain text, not a whole word: "table_refresh"
// also finds "table_refresh_after_trick", "seat_tab" finds "seat_tabs", and "play_record 1" finds
// "play_record 12".
std::vector<std::string> recording_sink::with_prefix(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& c : calls)
    if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
  return out;
}

// A winning card reads "played_card 2 51 win", so the prefix "played_card 2 51" finds it whether
// it wins or not.
void recording_sink::table_set_played_card(int seat, int card, bool winning) {
  add("played_card " + to_string(seat) + " " + to_string(card) + (winning ? " win" : ""));
}
void recording_sink::table_reset_trick_cards() { add("reset_trick_cards"); }
void recording_sink::table_clear_trick() { add("clear_trick"); }
void recording_sink::table_set_turn_marker(int seat, bool remove) {
  add("turn_marker " + to_string(seat) + (remove ? " remove" : ""));
}
void recording_sink::table_show_auction(int count) { add("table_auction " + to_string(count)); }
void recording_sink::table_show_alerted_call(int index) { add("alerted_call " + to_string(index)); }
void recording_sink::table_refresh_after_trick() { add("table_refresh_after_trick"); }
void recording_sink::table_refresh() { add("table_refresh"); }
void recording_sink::table_update_centre_text() { add("centre_text"); }
void recording_sink::animate_played_card(int seat, int card) {
  add("animate " + to_string(seat) + " " + to_string(card));
}
void recording_sink::note_card_position(int seat, int card) {
  add("note_card_position " + to_string(seat) + " " + to_string(card));
}
void recording_sink::player_set_suit_cards(int seat, int suit, const suit_entry* entries, bool redraw) {
  std::string line = "suit_cards " + to_string(seat) + " " + to_string(suit) + ":";
  // The list ends at card 255 or after 13 entries, so a shorter one must carry the 255. Each entry
  // is written card/state, as in "suit_cards 1 3: 51/0 47/0"; an empty suit ends at the colon.
  for (int i = 0; i < 13 && entries[i].card != 255; ++i)
    line += " " + to_string(entries[i].card) + "/" + to_string(entries[i].state);
  if (!redraw) line += " deferred";
  add(line);
}
void recording_sink::player_invalidate(int seat) { add("invalidate_hand " + to_string(seat)); }
void recording_sink::redraw_seat_tab(int seat) { add("seat_tab " + to_string(seat)); }
void recording_sink::redraw_seat_tabs() { add("seat_tabs"); }
void recording_sink::redraw_info_boxes() { add("info_boxes"); }
void recording_sink::apply_trump_first_order() { add("trump_first"); }
void recording_sink::redraw_contract_box() { add("contract_box"); }
void recording_sink::redraw_contract_box_if_dirty() { add("contract_box_if_dirty"); }
void recording_sink::update_result_box(int what) { add("result_box " + to_string(what)); }
void recording_sink::update_result_text() { add("result_text"); }
void recording_sink::update_score() { add("update_score"); }
void recording_sink::clear_result_and_centre() { add("clear_result_and_centre"); }
void recording_sink::clear_play_window_info() { add("clear_play_window_info"); }
void recording_sink::redraw_all_hands() { add("redraw_all_hands"); }
void recording_sink::init_player_positions() { add("init_player_positions"); }
void recording_sink::relayout_hands(int force) { add("relayout " + to_string(force)); }
void recording_sink::show_pending_text() { add("pending_text"); }
void recording_sink::show_auction_record(int count) { add("auction_record " + to_string(count)); }
void recording_sink::show_play_record(int trick) { add("play_record " + to_string(trick)); }
void recording_sink::clear_record_window() { add("clear_record"); }
void recording_sink::monitor_append(const char* text, bool show_now) {
  // Null text is recorded as a clear in calls, but monitor_text keeps what it had, so searches
  // still find text from before the clear. show_now is not recorded.
  if (text) monitor_text += text;
  else add("monitor_clear");
}
void recording_sink::create_text_window(int kind, int a, int b, const char* title, const char* text) {
  // Null title or text is written as empty, since adding a null pointer to a std::string is
  // undefined. kind, a and b do not appear in the line.
  add(std::string("text_window ") + (title ? title : "") + "|" + (text ? text : ""));
}
void recording_sink::make_control_line(const char* mode, int flag) {
  add(std::string("control_line ") + mode + " " + to_string(flag));
}
void recording_sink::update_statusbar_texts() { add("statusbar"); }
void recording_sink::clear_progress_display(bool stars) { add(stars ? "progress stars" : "progress blank"); }
void recording_sink::show_progress(int percent, int done, int total) {
  add("progress " + to_string(percent) + " " + to_string(done) + " " + to_string(total));
}
// Loads the table as the window does, so that the current scheme is the one
// that loaded.
void recording_sink::load_color_scheme(const char* name) {
  add(std::string("color ") + name);
  read_color_scheme(name);
}
int recording_sink::show_message_box(int kind, int buttons, const char* caption, const char* text) {
  add("message_box " + to_string(kind) + " " + caption + "|" + text);
  // The hook runs before the answers are looked at, so it can still queue the answer to this very
  // box. With answers {6, 7} and message_box_answer 1, successive boxes return 6, 7, 1, 1.
  if (on_message_box) on_message_box();
  if (message_box_answers.empty()) return message_box_answer;
  const int answer = message_box_answers.front();
  message_box_answers.erase(message_box_answers.begin());
  return answer;
}
