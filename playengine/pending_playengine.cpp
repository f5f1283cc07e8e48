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
