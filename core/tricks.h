// Tricks and the course of play.
#pragma once

#include <cstdint>

struct trick_record {
  int32_t card[4];   // card of each seat; 255 none
  int32_t leader;    // 255 = trick not begun
  int32_t winner;    // 255 none
  int32_t position;  // position of the seat to play, counted from the leader
};

void reset_tricks();
void set_trick_leader(int seat);
void advance_play(bool show);
void record_trick_card(int card, bool show);
void settle_trick();
void peek_next_trick(int seat, bool open);
void restart_trick();
bool change_cards(int seat1, int card1, int seat2, int card2, bool no_check);
void claim_remaining_tricks(int n);
bool is_card_higher(int a, int b);
bool is_card_higher_tr(int a, int b, int trump);

int get_trick_leader();
int get_lead_suit();
int get_current_player();
int get_trick_pos();
int get_trick_nr();
bool is_trick_complete();
const trick_record* get_trick(int trick);
int get_trick_card(int seat);
int get_trick_winner(int trick, int* card);
int get_tricks_left();
int count_declarer_tricks(int n);
int get_declarer_tricks();
int get_declarer_tricks_before();
int count_defender_tricks(int n);
int get_defender_tricks();
bool has_played_card(const trick_record* t, int seat, int card);
bool has_played_suit(const trick_record* t, int seat, int suit);
void find_last_declarer_lead(int* card, int* seat, int suit_flags[4]);
void finish_trick_record(bool show);
int get_card_change_count();
