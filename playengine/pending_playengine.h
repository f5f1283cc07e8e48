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
// The statistics of the accepted deals of a card choice, per hidden-hand
// slot and suit: none kept yet. Once in per cent, the first 20 counters are
// percentages (the length sum tenths of a card).
enum deal_stats_index {
  DS_RANK = 0,          // 0-12: the hand held the card of that rank
  DS_LEN_SUM = 13,      // the sum of the hand's lengths
  DS_LEN = 14,          // 14-19: the hand held exactly 0 to 5 cards
  DS_LEN_RANK = 20,     // 20-97: exactly that length (0-5) and that card, length-major
  DS_SINGLE_KING = 98,
  DS_SINGLE_QUEEN = 99,
  DS_COUNTERS = 100
};
struct deal_stats {
  uint32_t n;  // deals counted
  uint16_t c[2][4][DS_COUNTERS];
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
