// Play knowledge: what each seat that is not dummy knows, trick by trick,
// of the two hands it cannot see (lengths, points, the chance of every
// unseen card, the defenders' signals); its storage per trick and viewer,
// the choice of the active viewer, the first even split of the unseen cards
// and the copy kept around the card choice's sampling.
//
// Units: lengths in cards, expected lengths in tenths and hundredths of a
// card, points in tenths on the scale ace 4.3, king 3.1, queen 1.9, jack 0.7
// (a suit 100, the deck 400), probabilities in per cent. Certainty bytes:
// 40 a first estimate, 160 certain.
#pragma once

#include <cstdint>

#include "knowledge/card_signals.h"
#include "knowledge/hand_know.h"
#include "knowledge/suit_relations.h"

// Certainty bytes of a suit record, by index.
enum pb_certainty { PC_LENGTH, PC_POINTS, PC_CONTROLS, PC_HON_LETTER, PC_HON, PC_ACE, PC_KING, PC_QUEEN, PC_JACK,
                    PC_GENERAL, PB_CERTAINTIES };
inline constexpr int CERT_FIRST = 40, CERT_CERTAIN = 160;

// One unseen hand's knowledge of one suit.
struct pb_suit {
  int16_t min_len, max_len;  // cards
  int16_t exp, exp100;       // expected length in tenths and hundredths
  int16_t points;            // expected points
  int16_t hon_min, hon_max;
  uint8_t fx;                // the hand holds every remaining unseen card of the suit
  uint8_t settled;
  uint8_t no_ak, no_kq;      // denies ace-king, king-queen
  uint8_t single_k, single_q;  // a singleton king, queen is unlikely
  uint8_t ctls, stp;
  uint8_t cert[PB_CERTAINTIES];
  uint8_t prob[13];          // per rank, two to ace
};

// One unseen hand's totals.
struct pb_hand {
  int16_t count1, count2;
  uint8_t suit_index[3];     // 4 none
  int16_t cards;             // cards still held
  int16_t hcp_min, hcp_max, exp_hcp;
  int16_t tpn_min, tpn_max;  // trick points in notrump
  uint16_t tpn_flags;
  int16_t tps_min, tps_max;  // trick points in one suit
  uint16_t tps_flags;
  uint8_t tps_suit;          // 4 none
  uint8_t pen_x;             // suit of a penalty double, 255 none
  int16_t pa_min, pa_max;    // the partner's trick points
  uint8_t min_ctls;
  uint8_t cert_hcp, cert_ctls;
  uint8_t info[2];           // traced as "i-%d-%d"
  uint8_t tps_set;
};

// The viewer's knowledge of its two unseen hands at one trick. Slot 0 is
// declarer's left-hand opponent for the declaring side and declarer for a
// defender; slot 1 the other unseen hand. The relation lists own their items,
// so copying a record copies them too.
struct play_know {
  pb_suit suit[2][4];
  int16_t miss[4];     // cards of the suit the viewer cannot see
  int16_t sum_hcp[4];  // their points
  pb_hand hand[2];
  auction_facts facts[2];
  rel_list rels[2];
  signal_record signals[2];  // declarer's left-hand, right-hand opponent
  int16_t built;             // derived from the trick before
};

// What the bidding and the lesson showed about all four hands.
struct bidding_shown_block {
  pb_suit suit[4][4];  // by seat, then suit
  pb_hand hand[4];
};

// The points of a card of the play scale: 12 rank - 101 for an honour.
inline constexpr int honour_points(int rank) { return rank >= 9 ? 12 * rank - 101 : 0; }

// ---- lifecycle -------------------------------------------------------------
// A new deal: all records and the relation lists emptied.
void clear_play_know();
// The start of play for a seat at a trick (0 at the opening lead); dummy gets
// its slot table only.
void init_play_know(int seat, int trick);
// A card the active viewer can see leaves the unseen pool (before the split).
void know_card_gone(int suit, int rank);
void init_unseen_split(int seat);
// The seat becomes the active viewer at a trick (13: the current one).
void set_active_player(int seat, int trick);
// A card was taken back: the current trick's records are built anew.
void reset_trick_know();

play_know& get_current_pb();
play_know& get_pb_of_trick(int trick);
// The record at the start of the current trick.
play_know& get_previous_pb();
bidding_shown_block& get_bidding_shown();
int get_active_player();
int get_know_start_trick();

int know_slot_of(int viewer, int seat);
int know_player_of_slot(int viewer, int slot);
// The slot of the seat in the active viewer's record, or -1 when the seat is
// not one of its unseen hands.
int active_slot_of(int seat);
int player_to_defense(int seat);

// Around the card choice's sampling.
void save_current_know();
void restore_current_know();
void clear_current_saved();
bool is_sampling();

bool is_suit_settled(int suit);
int get_card_prob(int card);
int get_card_prob_of(int seat, int suit, int rank);

// The relation lists of the deal, by two indices 0 to 3.
rel_list* get_rel_list(int a, int b);
void clear_rel_lists();

// The suits changed by the rules of one evaluation.
bool& suit_changed(int suit);
int& consistency_delta();

void reset_play_know_for_test();
