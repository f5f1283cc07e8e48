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
int single_honour_share(int, int, int) { return -1; }
void clear_deal_stats() { monitor_print(CH_DEBUG, "pending: clear_deal_stats\n"); }

void first_plausis(bool, choice_work&) { monitor_print(CH_DEBUG, "pending: first_plausis\n"); }
int plausis_for_suit(int, user_play_info*, const choice_work&) {
  monitor_print(CH_DEBUG, "pending: plausis_for_suit\n");
  return 0;
}
int plausis_with_suit() {
  monitor_print(CH_DEBUG, "pending: plausis_with_suit\n");
  return 0;
}

void add_prog_play(prog_play*) { monitor_print(CH_DEBUG, "pending: add_prog_play\n"); }
