// Hand knowledge: what each computer seat knows of the four hands during a
// deal (length ranges, points, total points per strain, controls, honours,
// stoppers and a probability for every card), in two bases per viewer: its
// own best knowledge and the mirror of what the others can know. Built from
// the own hand when the auction begins, from dummy when it is shown and from
// the opening lead; the inference core settles the derived values.
//
// Units: lengths in tenths of a card (0-130), points in tenths of a point on
// the scale ace 4.2, king 3, queen 2, jack 0.8, card probabilities in per
// cent; grades and sources as in knowledge/know_texts.h.
#pragma once

#include <cstdint>

#include "knowledge/know_texts.h"
#include "knowledge/suit_relations.h"

// What the auction showed about a hand. Nothing fills these facts yet: they
// stay none (call 255, no_nt 400, no_2NT 400) and are printed only when set.
struct call_fact {
  int16_t call, rho_call, lho_call, position;
};
struct auction_facts {
  call_fact overcall;
  call_fact no_overcall[4];
  int16_t no_nt[2];
  int16_t no_2nt;
  int16_t opening_call;
  int16_t opening_position;
};
void clear_auction_facts(auction_facts& facts);
void print_auction_facts(int channel, const auction_facts& facts);

struct suit_know {
  int16_t min_len, exp_len, max_len;
  int16_t min_len_src, max_len_src, exp_len_src;
  int16_t points;
  int16_t adj_points;  // tenths ("d")
  int16_t adj_fine;    // hundredths, at most 1000
  int16_t range_low, tps, range_high;  // total points with this suit as trumps; 500 = no bound
  int16_t adj_src, range_low_src, range_high_src;
  int16_t pa, pa2;
  int16_t partner_min, partner_exp;  // partner's lengths when the tps were last computed
  int16_t hon_low, hon_high;
  int16_t hon_src, ctl_src, stp_src, cards_src;
  uint8_t strict;
  uint8_t controls;  // tenths: ace 20, king 10; a void 20, a singleton 10
  uint8_t stopper;
  uint8_t len_grade, pts_grade, adj_grade;
  uint8_t ctl_grade;
  uint8_t hon_rank;
  uint8_t hon_grade;
  uint8_t prob[13];  // per rank, two to ace
  uint8_t t2, t3;    // per cent: two and three sure top tricks
};

// Grades of a record, by index.
enum hand_grade { G_PTS, G_ADJ, G_TPS, G_ACES_SUM, G_KINGS_SUM, G_ACES, G_KINGS, G_ANY0, G_ANY1, HAND_GRADES };

struct bid_know {
  sum_condition aces_sum, kings_sum;
  int16_t sums_src;
  int16_t reserved;
  int16_t pts;
  int16_t adj_pts, adj_fine, adj_mark;
  int16_t pts_low, pts_high;
  int16_t pts_low_src, pts_high_src, pts_src;
  int16_t tps_low, nt_sum, tps_high, tps;
  int16_t with_strain, with_mark, tps_mark;
  int16_t tps_low_src, tps_high_src, tps_src;
  uint16_t strict;
  int16_t pen_x_suit;
  int16_t ctrl_low_src, ctrl_high_src, min_ctrls_src, any0_src, any1_src;
  uint8_t aces, kings;          // tenths
  uint8_t ctrl_low, ctrl_high;  // controls counted ace 2, king 1, tenths
  uint8_t min_ctrls;
  uint8_t any0, any1;
  uint8_t grades[HAND_GRADES];
  auction_facts facts;
  suit_know suits[4];  // clubs, diamonds, hearts, spades
  rel_list relations;
};

// Four records in seat order.
struct know_base {
  bid_know hand[4];
};

// The record of a hand of which nothing is known.
bid_know default_bid_know();

// Sets up the bases of every seat once (engine memory at start-up).
void alloc_know_bases();
bid_know* get_best_know(int viewer, int player);
bid_know* get_bid_know(int viewer, int player);
know_base* get_best_base(int viewer);
know_base* get_mirror_base(int viewer);
// The viewer's bases as they stood right after the auction began; nothing
// when no copy was taken in this deal.
void restore_know_base(int viewer);
// A new deal: the copies of the last one no longer apply.
void forget_know_snapshots();

int get_know_viewer();
int get_know_source();
void set_know_source(int source);
bool is_exact_know();

// Player message 20: the viewer's own hand.
void fill_adv_know(int viewer);
// Player message 40: dummy's hand.
void know_after_dummy(int viewer);
// Right after the opening lead.
void know_after_attack(int viewer);

// What the opening lead shows: the leader's new expected length of the led
// suit from its old one, the partner's (40 or more: the lead is in partner's
// suit), the rank led, the contract and the declaring side's long suits;
// below_not_held: the leader is known not to hold the card one rank below.
int opening_lead_length(int old, int partner, int rank, bool suit_contract, bool trumps, bool long_suit,
                        int long_count, int level, bool below_not_held);
// The leader's new length of the led suit, and its points: a spot card adds a
// little (nothing from a singleton), an honour shows its value.
void opening_lead_points(bid_know& leader, int suit, int rank, int length, bool suit_contract);

void print_know_base(int channel);
void print_bid_know(int channel, const bid_know& record);

void reset_hand_know_for_test();
