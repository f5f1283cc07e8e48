// Results of sampled deals made fair to cards that do the same job: a
// search that sees every hand may prefer a higher card of a suit where the
// real player has no reason to, so in the early tricks such a card takes
// the result of the next lower candidate. Also the trace of one deal's
// results, and the select tree, which the card choice never records.
#include <algorithm>
#include <cstdio>

#include "core/language.h"
#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

int cards_in_trick(const trick_record& t) {
  int n = 0;
  for (int seat = 0; seat < 4; ++seat) n += is_card(t.card[seat]);
  return n;
}

// A lower order number means a higher card, so "order < top" in the tests below reads as "beats
// our best card".
int order_of(const suit_position& p, int rank) {
  return rank >= 0 && rank < 13 ? p.order_by_rank[rank] : NO_ORDER;
}

}  // namespace

// Walks the candidates from last to first and compares each with the one handled just before it in
// the same suit. Candidates of a suit must therefore stand together, lower cards at higher
// indexes. Corrections cascade: sums of 8, 7, 6 in index order all end as 6 when a reason applies
// throughout. A result is only ever reduced for the own side, never raised.
void correct_equivalent_cards(int deal) {
  pdi* base = get_pdi();
  if (!base || deal < 0 || deal >= pdi_capacity()) return;
  pdi& d = base[deal];
  const play_context& c = cur_play;
  const int P = c.seat & 3, Q = partner_of(P), side = c.side & 1;
  const int T = c.strain, L = c.lead_suit;
  const int played = cards_in_trick(c.current);
  const bool trace = trace_on.gener[2];
  int prev_suit = -1, ref = -1;
  bool A = false, C = false, D = false, cheaper = false;
  for (int i = std::min(cand_table.count, MAX_CANDIDATES) - 1; i >= 0; --i) {
    const card_candidate& x = cand_table.c[i];
    if (!is_card(x.card)) continue;
    const int suit = card_suit(x.card);
    // Skipped candidates leave prev_suit and ref alone, so the next usable card still compares
    // with the last one handled.
    if (psuit_stack_depth(suit) == 0) continue;
    const suit_position& p = get_suit_position(peek_psuit(suit));
    const int cP = p.hand[P].count, tP = p.hand[P].top, bP = p.hand[P].bottom;
    const int cQ = p.hand[Q].count, tQ = p.hand[Q].top, bQ = p.hand[Q].bottom;
    const bool first = suit != prev_suit;
    if (first) {
      cheaper = false;
      ref = -1;
      // A: partner's lowest card in the suit is above our highest, so our choice of card cannot
      // matter there. Playing a trump on another suit's lead is excepted, because its rank may
      // count.
      A = cQ >= 1 && bQ < tP && !(suit == T && suit != L && played > 0);
      D = suit != T && suit != L && played > 0 && cQ <= cP;
      if (A || (played > 0 && suit != L)) {
        C = false;
      } else {
        // C: our best card cannot win, either because the trick is already held by a higher card
        // or another suit, or because a seat still to play has only higher cards in this suit.
        // With our top at order 4, a later seat whose lowest card is order 2 is enough.
        C = played > 0 && (c.win_suit != suit || order_of(p, c.win_rank) < tP);
        for (int k = 1; k <= 3 - played && !C; ++k) {
          int seat = (P + k) & 3;
          if (p.hand[seat].count > 0 && p.hand[seat].bottom < tP) C = true;
        }
        if (tP <= bQ && cQ >= 2 && C && tQ <= bP) C = false;
      }
    }
    bool own_reference = false;
    const int ox = order_of(p, card_rank(x.card));
    // Looks for the cheapest card that wins when following suit in third or fourth seat. If
    // neither the next player nor partner can upset that, it keeps its own result and becomes the
    // reference for the higher cards after it.
    if (!cheaper && x.equivalence != 2 && played >= 2 && c.win_suit == L && suit == L &&
        card_rank(x.card) > c.win_rank && ox > tP) {
      int next = next_seat(P);
      bool next_beats = played == 2 && p.hand[next].count > 0 && p.hand[next].top < ox;
      bool partner_beats = cQ > 0 && tQ < ox && (tP <= tQ || cP != 2);
      if (!next_beats && !partner_beats) {
        own_reference = true;
        cheaper = true;
      }
    }
    if (!first && ref >= 0 && (A || C || D || (cheaper && !own_reference))) {
      pdi_slot& mine = d.slots[i];
      const pdi_slot& theirs = d.slots[ref];
      if (mine.result.sum[side] > theirs.result.sum[side]) {
        if (trace)
          monitor_print(CH_PLAY_GENER, "#! correcting %s from %d to %d (%s)\n", card_text(x.card), mine.result.sum[side],
                        theirs.result.sum[side],
                        cheaper ? "cheaper win" : C ? "cannot win" : D ? "discard from long" : A ? "pa all higher" : "???");
        // The reference index is stored with an offset of 10 to keep it apart from the small
        // status codes; dump_sampled_deal subtracts it again. Only the two sums are copied, while
        // score, loc and winner remain the card's own.
        mine.status = ref + 10;
        mine.result.sum[0] = theirs.result.sum[0];
        mine.result.sum[1] = theirs.result.sum[1];
      }
    }
    prev_suit = suit;
    // Set even when nothing was corrected, so the reference is always the neighbour and not the
    // lowest card of the suit.
    ref = i;
  }
}

void dump_sampled_deal(int deal, bool unlikely) {
  // Returns before the deal is looked up, so the index is not used in this case.
  if (unlikely) {
    monitor_print(CH_PLAY_GENER, "unlikely hand (dcl should have cashed)!\n");
    return;
  }
  const pdi* base = get_pdi();
  if (!base || deal < 0 || deal >= pdi_capacity()) return;
  const pdi& d = base[deal];
  monitor_print(CH_PLAY_GENER, "- prob deal %d (alg %d, tc %ld) - tricks:\n", d.weight, d.alg,
                static_cast<long>(d.tc));
  for (int i = 0; i < cand_table.count && i < MAX_CANDIDATES; ++i) {
    const card_candidate& x = cand_table.c[i];
    if (!is_card(x.card)) continue;
    const pdi_slot& slot = d.slots[i];
    static char status[24];
    static const char* const named[] = {"cok", "ic-lead", "ic-result"};
    // Codes 0 to 2 have names, 10 and above point to a candidate (13 prints as ref->3), and other
    // values are shown raw.
    if (slot.status >= 0 && slot.status <= 2) std::snprintf(status, sizeof status, "%s", named[slot.status]);
    else if (slot.status >= 10) std::snprintf(status, sizeof status, "ref->%d", slot.status - 10);
    else std::snprintf(status, sizeof status, "r?-%d", slot.status);
    monitor_print(CH_PLAY_GENER, "   %s %s %s ", card_text(x.card), status, line_result_text(slot.result).c_str());
    if (x.equivalence == 2) monitor_print(CH_PLAY_GENER, " (equiv) ");
    monitor_print(CH_PLAY_GENER, "\n");
  }
  if (trace_on.gener[3])
    monitor_print(CH_PLAY_GENER, "\tcount tr %d m %d tick %lu (al %lu)\n", cur_play.trick + 1,
                  cards_in_trick(cur_play.current), static_cast<unsigned long>(search_work),
                  static_cast<unsigned long>(search_work));
}

// The select tree: no line is ever open for recording, so it stays empty.
void reset_select_tree() {}
// The answer does not depend on the arguments, and the calls around it change no state, so they
// may come in any order.
bool select_line_open(int, int, int) { return false; }
void recalc_deal_results(int) {}
void recalc_tree_height(int) {}
