// Pending: parts of the card-play engine that are not built yet. Each stub
// keeps the least state its callers need and is deleted when its module
// lands; the entry points only trace that they are pending (find_card plays
// no card).
#include "playengine/pending_playengine.h"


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

// Engine entry points.
void find_card(int, int, int) { monitor_print(CH_DEBUG, "pending: find_card\n"); }
// The knowledge steps of the start of play and of each card; the score
// table and the analysis record of the card choice are not there yet.
void start_play_for_player(int seat) {
  monitor_print(CH_DEBUG, "pending: start_play_for_player\n");
  if (!is_seat(seat) || seat == get_dummy()) return;
  remember_text(NO_SEAT, nullptr);
  init_play_know(seat, 0);
  if (seat == get_declarer()) init_play_know(get_dummy(), 0);
  set_active_player(seat, 0);
  for (int suit = SPADES; suit >= CLUBS; --suit) {
    int* row = nullptr;
    suit_card_states(0, seat, suit, &row);
    for (int rank = RANK_ACE; rank >= RANK_TWO; --rank)
      if (row[rank] == 'H') know_card_gone(suit, rank);
  }
}

void after_card_played(int seat) {
  monitor_print(CH_DEBUG, "pending: after_card_played\n");
  if (!is_seat(seat)) return;
  const int dummy = get_dummy();
  const int p = get_current_player();
  const int trick = get_trick_nr();
  const int position = get_trick_pos();
  set_active_player(seat, 13);
  select_param_side(seat & 1);
  if (trick == 0 && position == 0) {
    if (seat != dummy) fill_bidding_shown(seat);
    know_after_attack(seat);
    if (seat != dummy) {
      for (int suit = SPADES; suit >= CLUBS; --suit)
        for (int rank = RANK_ACE; rank >= RANK_TWO; --rank) {
          const int card = make_card(rank, suit);
          if (card_owner(card) == dummy && get_card_status(card) == 'H') know_card_gone(suit, rank);
        }
      init_unseen_split(seat);
    }
    adv_fill_base(seat);
  }
  if (p != seat && p != dummy) eval_before_finess(seat, p);
  if (p == seat && seat != get_declarer() && seat != dummy) {
    set_active_player(seat, 13);
    eval_suit_conv(seat, seat, trick, position, get_trick_card(seat), nullptr);
  }
  if (position == 3 && seat != dummy) eval_trick(seat);
}

void reset_deal_checks() { monitor_print(CH_DEBUG, "pending: reset_deal_checks\n"); }
int check_deal_limits(const uint8_t (&)[4][4][14], const uint8_t (&)[4][4][14], int, bool, bool, const char** text) {
  monitor_print(CH_DEBUG, "pending: check_deal_limits\n");
  if (text) *text = nullptr;
  return 100;
}

void add_prog_play(prog_play*) { monitor_print(CH_DEBUG, "pending: add_prog_play\n"); }
