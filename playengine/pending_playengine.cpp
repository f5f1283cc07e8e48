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
