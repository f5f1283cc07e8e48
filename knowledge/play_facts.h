// Facts about the unseen hands entered into the active viewer's play
// knowledge (lengths, card chances, denials, stoppers, signals, points and
// trick points), the propagation of a hand's length ranges, showing out and
// settling a suit, and the consistency pass that brings lengths, points and
// card chances back into agreement after every change; with the traces of
// the record.
//
// Every fact names a seat; a seat that is not one of the active viewer's two
// unseen hands changes nothing.
#pragma once

#include <cstdint>

#include "knowledge/play_know.h"

// ---- facts -----------------------------------------------------------------
void know_min_length(int player, int suit, int n);
void know_max_length(int player, int suit, int n);
void know_exp_length(int player, int suit, int tenths, int certainty, const char* reason);
int get_exp_length(int player, int suit);
void know_length_range(int player, int suit, int min, int exp, int certainty, int max);
void know_card_prob(int player, int suit, int rank, int percent, bool count, const char* reason);
void know_card_prob_high(int player, int suit, int rank, int percent, bool count, const char* reason);
// kind 12: denies ace-king; 11: denies king-queen.
void know_deny_comb(int player, int suit, int kind, const char* reason);
// kind 11: a singleton king is unlikely; 10: a singleton queen.
void know_unlikely_single(int player, int suit, int kind, const char* reason);
void know_shown_stopper(int player, int suit, int grade);
void know_signal_flag(int defender, int suit, int kind, int value);
void know_hcp(int player, int min, int exp, int certainty, int max);
// suit 4: notrump.
void know_trick_points(int player, int suit, int min, int max, int flags, int partner_min, int partner_max);
void know_shows_out(int player, int suit);

// ---- ranges and consistency -------------------------------------------------
void set_min_length(int slot, int suit, int n);
void settle_suit(int suit);
// Moves a and b toward the target by their certainties; gives the shortfall.
int balance_pair(int target, int16_t& a, int16_t& b, uint8_t& cert_a, uint8_t& cert_b);
void check_suit_record(pb_suit& record);
void check_hcp_summary();
void consistency_pass();
// kind: 0 facts, 1 card conclusions, 2 trick conclusions, 3 generation, 4 card change.
void eval_card(int kind);
// Closes the transfer of the hand knowledge into the current record.
void trans_bid_know_finish();

// Rounded half away from zero; den above 0.
int div_round(int num, int den);

// ---- traces ----------------------------------------------------------------
void print_assumptions(int channel, int seat, int trick, const play_know& record);
void print_active_assumptions(int channel);
void print_bidding_shown(int channel);
void print_slot_summary(int channel, const pb_hand& hand);
void print_suit_record(int channel, int suit, const pb_suit& record, bool bidding_form);
