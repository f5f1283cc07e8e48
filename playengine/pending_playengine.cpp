// Pending: parts of the card-play engine that are not built yet. Each stub
// keeps the least state its callers need and is deleted when its module
// lands.
#include "playengine/pending_playengine.h"

#include <cstring>

#include "core/auction.h"
#include "core/cards.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/card_signals.h"
#include "knowledge/hand_defs.h"
#include "knowledge/hand_know.h"
#include "knowledge/know_texts.h"
#include "knowledge/play_know.h"
#include "knowledge/play_updates.h"
#include "playengine/playparams.h"

void reset_deal_checks() { monitor_print(CH_DEBUG, "pending: reset_deal_checks\n"); }
int check_deal_limits(const uint8_t (&)[4][4][14], const uint8_t (&)[4][4][14], int, bool, bool, const char** text) {
  monitor_print(CH_DEBUG, "pending: check_deal_limits\n");
  if (text) *text = nullptr;
  return 100;
}

void check_impossible(int, int, int, int) { monitor_print(CH_DEBUG, "pending: check_impossible\n"); }
bool is_item_active(int) { return true; }
void count_item_failure(int) { monitor_print(CH_DEBUG, "pending: count_item_failure\n"); }

void generate_deal(int, const int* unknown, int count, int hidden0, int hidden1, bool, const uint8_t (&known)[4][4][14],
                   uint8_t (&sample)[4][4][14], const uint8_t (&gone)[4][4][14], uint8_t (&limits)[4][4][14],
                   const char** text) {
  monitor_print(CH_DEBUG, "pending: generate_deal\n");
  std::memcpy(sample, known, sizeof sample);
  std::memcpy(limits, gone, sizeof limits);
  if (text) *text = "";
  int wanted0 = 0;
  for (int k = 0; k < count; ++k)
    if (is_card(unknown[k]) && card_owner(unknown[k]) == hidden0) ++wanted0;
  for (int k = 0; k < count; ++k) {
    const int c = unknown[k];
    if (!is_card(c)) continue;
    const int seat = k < wanted0 ? hidden0 : hidden1;
    if (!is_seat(seat)) continue;
    for (auto* block : {&sample, &limits}) {
      uint8_t* row = (*block)[seat][card_suit(c)];
      if (!row[card_rank(c)]) {
        row[card_rank(c)] = 1;
        ++row[13];
      }
    }
  }
}
void count_deal_stats(const uint8_t (&)[4][4][14], int) { monitor_print(CH_DEBUG, "pending: count_deal_stats\n"); }
const deal_stats* get_deal_stats() { return nullptr; }

void set_follow_mode() { monitor_print(CH_DEBUG, "pending: set_follow_mode\n"); }
void second_hand_rules() { monitor_print(CH_DEBUG, "pending: second_hand_rules\n"); }
void third_hand_rules() { monitor_print(CH_DEBUG, "pending: third_hand_rules\n"); }
void fourth_hand_rules() { monitor_print(CH_DEBUG, "pending: fourth_hand_rules\n"); }
void false_card_rules() { monitor_print(CH_DEBUG, "pending: false_card_rules\n"); }
void avoid_throw_rule() { monitor_print(CH_DEBUG, "pending: avoid_throw_rule\n"); }
void card_choice_rules() { monitor_print(CH_DEBUG, "pending: card_choice_rules\n"); }
void void_rules() { monitor_print(CH_DEBUG, "pending: void_rules\n"); }
void card_order_rules() { monitor_print(CH_DEBUG, "pending: card_order_rules\n"); }
void discard_signal_marks(bool) { monitor_print(CH_DEBUG, "pending: discard_signal_marks\n"); }
void follow_signal_rules() { monitor_print(CH_DEBUG, "pending: follow_signal_rules\n"); }
void defender_lead_card_rules() { monitor_print(CH_DEBUG, "pending: defender_lead_card_rules\n"); }
