// Pending: services of the card-play engine that are not built yet.
#pragma once

#include <cstdint>

// The deal checks against a player's knowledge: no finding yet (100).
void reset_deal_checks();
int check_deal_limits(const uint8_t (&sample)[4][4][14], const uint8_t (&limits)[4][4][14], int player, bool skip,
                      bool may_switch_off, const char** text);
// Every so many attempts: may switch off the checks that reject most.
void check_impossible(int accepted, int attempts, int wanted, int budget);
// Whether a deal-check item still rejects deals; item 0 the unlikely play.
bool is_item_active(int item);
void count_item_failure(int item);

// The sample deals of a card choice: the unknown cards go to the two hidden
// hands in list order, each getting as many as it holds.
void generate_deal(int attempt, const int* unknown, int count, int hidden0, int hidden1, bool refused,
                   const uint8_t (&known)[4][4][14], uint8_t (&sample)[4][4][14], const uint8_t (&gone)[4][4][14],
                   uint8_t (&limits)[4][4][14], const char** text);
// The statistics of the accepted deals: none kept yet.
void count_deal_stats(const uint8_t (&sample)[4][4][14], int player);
// Per hidden-hand slot and suit 100 counters: 0-12 the deals holding the
// card of that rank, 13 the length sum, 14-19 the deals with 0-5 cards,
// 20-97 length and card, 98 and 99 the singleton king and queen. Once
// normalised, 0-12 and 14-19 are per cent and 13 the average length in
// tenths.
struct deal_stats {
  int32_t n;
  uint16_t counts[2][4][100];
  uint8_t normalised;
};
const deal_stats* get_deal_stats();

// The card-choice, ruff, discard and signal rules of the plausibility
// evaluation: no modifications yet.
void set_follow_mode();
void second_hand_rules();
void third_hand_rules();
void fourth_hand_rules();
void false_card_rules();
void avoid_throw_rule();
void card_choice_rules();
void void_rules();
void card_order_rules();
void discard_signal_marks(bool before_suit);
void follow_signal_rules();
void defender_lead_card_rules();
