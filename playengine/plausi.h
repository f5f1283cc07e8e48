// Plausibility evaluation of a card choice: the record of the choice with
// its per-suit analysis, the modification lists of the candidates, the
// scaling of rule weights, the holding probabilities seen from the seat to
// move, and the conversion of trick modifications into score changes. The
// rules that fill the lists (suit choice, card choice, ruffs, discards,
// signals, the programmed plays of lessons) share this frame.
//
// Units: lengths in tenths of a card, probabilities in per cent, trick
// values in hundredths of a trick; a modification is a value per sampled
// deal times the number of deals.
#pragma once

#include <cstdint>

#include "knowledge/card_signals.h"

struct choice_work;
struct user_play_info;
struct deal_stats;

inline constexpr int PLAUSI_MODS = 16;  // entries recorded per list
inline constexpr int PLAUSI_PLACES = 13;
inline constexpr int NO_TOP = 15;       // rank: no card

struct plausi_mod {
  int32_t value;
  const char* label;
};
struct plausi_mod_list {
  int32_t count;
  plausi_mod mods[PLAUSI_MODS];
};

// One of the five highest cards still held.
struct plausi_top {
  uint8_t rank;    // NO_TOP: none
  uint8_t likely;  // the seat that most likely holds it; 255 none
  uint8_t sure;    // the seat that holds it with more than 79 per cent; 255 none
  uint8_t side;    // 255 none
};

struct plausi_suit {
  int32_t exp[4];
  int32_t low_half[4], high_half[4], low_one[4], high_one[4];
  int32_t side_long[2], side_short[2];
  int32_t side_high_half[2], side_low_half[2], side_high_one[2], side_low_one[2];
  int32_t delta[3];  // my side minus the other: side_long, side_high_half, side_high_one
  int32_t sum;       // 10 per card still held
  uint8_t iso;
  uint8_t signal_possible, no_correct_signal, false_card;
  plausi_top top[5];
  int32_t seat_tops[4], side_tops[2];
  int32_t my_high, my_high_place, my_second, my_second_place, my_low, my_low_place;
  int32_t h6, h7;
  int32_t seq;
  int32_t tt, pt;
  int32_t lead, d;  // the hand of my side that gains most by leading the suit (255 none), and the gain
  uint8_t mine[13];
  int32_t mine_count;
  int16_t codes[13], weights[13];
  signal_limits limits;
};

struct plausi {
  int32_t n;  // sampled deals
  plausi_suit suit[4];
  int32_t open, needed, want, best, trump, not_trump, top, loc;
  uint8_t cash, draw, ignore, opp_highest, no_opp, avoid;
  int32_t sel_mode;
  plausi_mod_list sum_mods[PLAUSI_PLACES];
  plausi_mod_list loc_mods[PLAUSI_PLACES];
  user_play_info* upi;
  const choice_work* contr;
};

// The record, allocated on the first call (tag "plausi") and kept.
plausi& get_plausi();

// The passes of a card choice.
void first_plausis(bool check_mode, choice_work& work);
int plausis_for_suit(int deals, user_play_info* upi, const choice_work& work);
int plausis_with_suit();

// Fills the four suit records, open, needed, the trump flags and iso.
void analyse_plausi_suits();

// Records a modification of a candidate and adds it to the candidate's
// plausibility term for sum (or loc) of the side to move; past 16 entries
// only the term grows.
void add_sum_mod(int place, int value, const char* label);
void add_loc_mod(int place, int value, const char* label);
// The signal verdict of a candidate in the user-play record (1 correct, 2 wrong).
void set_card_note(int place, int value);

int scale_weight(int weight);
int scale_weight_by_trick(int weight, int first, int last);

// Seen from the seat to move.
int holds_prob(int seat, int suit, int rank);
int side_holds_prob(int seat, int suit, int rank);
int suit_max_len10(int seat, int suit);
int suit_min_len10(int seat, int suit);
bool gap_free_for_declarer(int suit, int r1, int r2);

// The statistics the probabilities are read from: null for the play
// knowledge. plausis_for_suit installs those of the sampled deals.
void use_deal_stats(const deal_stats* stats);

// The figures of the searched deals (percent-scaled).
int stat_ruff_share(int seat);
int stat_tops(int seat, int figure);  // figure 0 or 1
int stat_sixth(int seat, int suit);
int stat_early_tricks(int side, int suit);

void plausi_mods_to_score();
void print_plausi_mods();

// ---- the suit-choice rules ----------------------------------------------------
void declarer_lead_rules();
void defender_lead_rules();
void suit_length_rules();
void avoid_short_rule();
void establish_rules();
void last_trick_rules();
void low_variation_rule();

// ---- the card-choice rules (once the suit is settled) ---------------------------
// The selection mode when following suit (not under the cheating mode).
void set_follow_mode();
// Whether ducking with a winning candidates makes sense (shared by "duck2"
// and "duck4").
bool duck_makes_sense(int a);
// Notrump, the suit untouched, my side's seven cards split 5-2 or 4-3 with
// the longer hand mine, and the opponents' longer hand at most four cards.
bool is_nt_seven_cards(int suit);
void second_hand_rules();
void third_hand_rules();
void fourth_hand_rules();
void false_card_rules();
void avoid_throw_rule();
void card_choice_rules();

// ---- ruff, discard and signal rules ----------------------------------------------
// Ruffs, underruffs and discards when the seat cannot follow suit.
void void_rules();
// "ovruff", "low" and "seq": the order of the cards within a suit.
void card_order_rules();
// The signal marks of the suits the seat may discard from; before_suit when
// called before the suit is chosen (the flags only, no values or verdicts).
void discard_signal_marks(bool before_suit);
// The defenders' signals when following suit.
void follow_signal_rules();
void count_signal_rule(int suit, bool before_suit);
void attitude_signal_rule(bool encourage, int suit, bool before_suit);
// How much the seat wants the suit led: 0 to 3.
int suit_lead_preference(int suit);
// The defenders' card at the lead.
void defender_lead_card_rules();

// ---- programmed plays of lessons ---------------------------------------------
struct prog_play;
// Appends the item to the engine's list (once); null empties the list.
void add_prog_play(prog_play* play);
const prog_play* prog_play_list();
// Weighs the candidates named by the list's items.
void prog_play_rules();

void reset_plausi_for_test();
