// The bridge to the windows: every change of the screen that the engine
// causes goes through these functions, which forward to the registered
// window sink and do nothing without one.
#pragma once

#include <initializer_list>

#include "core/window_sink.h"

void show_played_card(int seat, int card, bool show, bool winning);
void reset_table_trick_cards();
void clear_table_trick();
void redraw_seat(int seat);
void redraw_seat_tabs();
void redraw_changed_boxes();
int show_suit(int trick, int seat, int suit, bool show);
void show_hand(int trick, int seat, bool show);
void show_hand_on_request(int trick, int seat);
void hide_hand_on_request(int seat);
void refresh_hand_window(int seat);
void show_all_hands(int trick, bool show);
void show_player_to_play(int seat);
void show_auction_after(int last_index, bool flag);
void show_alerted_call(int index);
void redraw_table();
void refresh_table();
void show_trick_record(int trick);
void show_full_play_record();
void redraw_play_info();
void show_contract();
void show_trick_counts();
void refresh_result_text();
void show_pending_text();
void clear_deal_display();
void show_deal_hands(bool end);
void relayout_hands_now();
void reorder_suits_trump_first();
void rebuild_control_line(int flag);
// Shows the buffered trace lines after a Computer seat has handled a player
// message.
void flush_monitor();
void note_card_position(int seat, int card);
void set_proposed_card(int card);
void set_proposed_bid(int call);
bool read_color_file(const char* name);
const char* get_color_file();
bool is_autoplay_on();
void show_card_message(int card, int seat);
void show_hand_count_message(int seat, int count);
void show_file_message(const char* name);
void set_defer_redraw(bool flag);
bool get_defer_redraw();
void update_status_bar();
void start_progress();
void clear_progress();
void show_search_progress(int percent, int done, int total);

// Message boxes. Kinds: 0 Info, 1 Action, 2 Question, 3 Warning, 4 Error,
// 5 Breakdown (ends the program with code 8 once the box is closed).
// Buttons and answers carry the Win32 values.
inline constexpr int MBX_OK = 0, MBX_OKCANCEL = 1, MBX_YESNOCANCEL = 3, MBX_YESNO = 4;
inline constexpr int IDX_OK = 1, IDX_CANCEL = 2, IDX_YES = 6, IDX_NO = 7;

// One argument of a numbered text: a number for %d, a text for %s.
struct msg_arg {
  bool is_text;
  long number;
  const char* text;
  msg_arg(int v) : is_text(false), number(v), text(nullptr) {}
  msg_arg(long v) : is_text(false), number(v), text(nullptr) {}
  msg_arg(const char* v) : is_text(true), number(0), text(v ? v : "") {}
};

// Shows the numbered text (or the given text when text_nr is 0), formatted
// with the arguments; the caption is word 216 + kind (or the given caption).
int message_box(int kind, int buttons, int text_nr, const char* text, const char* caption,
                std::initializer_list<msg_arg> args = {});

void reset_bridge_for_test();
