// Plausibility evaluation: the frame that the plausibility rules share (the
// record with its per-suit analysis, the three passes of a card choice, the
// modification lists, the weight scaling, the holding probabilities and the
// conversion of trick modifications into score changes).
#include "playengine/plausi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/auction.h"
#include "core/cards.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "knowledge/card_meanings.h"
#include "knowledge/play_know.h"
#include "playengine/engine.h"

namespace {

// Holds one shared record of how the suits lie from the player's view, and turns the weights that
// rules give to candidate cards into changes of their terms. first_plausis clears and analyses the
// record, plausis_for_suit sets the deal count and runs the first rules, and plausis_with_suit
// adds more to the same record, so they must run in this order. Rules reach the candidate table
// through add_sum_mod and add_loc_mod, and plausi_mods_to_score then derives the score term.
// Probabilities are in percent, lengths in tenths of a card, trick estimates in hundredths of a
// trick.
plausi* g_plausi = nullptr;
const deal_stats* g_stats = nullptr;  // installed statistics; null: the play knowledge

const char* const suit_abbrev[4] = {"C", "D", "H", "S"};

bool trace_check() { return trace_on.check[1]; }

int cards_in_trick(const trick_record& t) {
  int n = 0;
  for (int s = 0; s < 4; ++s) n += is_card(t.card[s]);
  return n;
}

// The number of cards on the table is the player's place: 0 leads, 3 plays last. It holds as long
// as the player's own card has not been added to the trick.
int my_position() { return cards_in_trick(cur_play.current); }

bool played_to_trick(int seat, int suit, int rank) {
  if (!is_seat(seat)) return false;
  // A card on the table still counts for the seat that played it, so the analysis describes the
  // hands as they were before the trick.
  const int c = cur_play.current.card[seat];
  return is_card(c) && card_suit(c) == suit && card_rank(c) == rank;
}

bool played_suit_to_trick(int seat, int suit) {
  if (!is_seat(seat)) return false;
  const int c = cur_play.current.card[seat];
  return is_card(c) && card_suit(c) == suit;
}

bool is_visible(int seat) { return seat == cur_play.seat || seat == cur_play.visible; }

int held_count(int seat, int suit) {
  int n = 0;
  for (int r = 0; r < 13; ++r) {
    const int c = make_card(r, suit);
    // Cards with status 'H' are the ones still in a hand; a card already played to the trick has
    // to be added by the caller.
    n += get_card_status(c) == 'H' && card_owner(c) == seat;
  }
  return n;
}

// The knowledge slot of a hidden seat in my record; -1 for a visible seat.
int hidden_slot(int seat) {
  if (!is_seat(seat) || is_visible(seat)) return -1;
  const int slot = know_slot_of(cur_play.seat, seat);
  return slot == 0 || slot == 1 ? slot : -1;
}

const pb_suit* know_suit(int seat, int suit) {
  const int slot = active_slot_of(seat);
  if (slot < 0 || slot > 1) return nullptr;
  return &get_current_pb().suit[slot][suit];
}

int clamp_pct(int v) { return std::clamp(v, 0, 100); }

void add_mod(plausi_mod_list& list, int32_t& term, int value, const char* label) {
  // A full list loses just the label and value shown in the trace; the term below receives the
  // value in any case.
  if (list.count < PLAUSI_MODS) {
    list.mods[list.count].value = value;
    list.mods[list.count].label = label;
    ++list.count;
  } else {
    monitor_print(CH_SYSERR, "plausi - too many modifications - %s\n", label);
  }
  term += value;
}

// ---- the suit analysis ---------------------------------------------------

void fill_lengths(plausi_suit& ps, int suit) {
  const int me = cur_play.seat;
  for (int seat = 0; seat < 4; ++seat) {
    int e = 0;
    // Visible hands are counted exactly. For hidden ones the statistics of the dealt hands go
    // before the play knowledge, and with neither the length stays 0.
    if (hidden_slot(seat) < 0) {
      e = 10 * held_count(seat, suit);
    } else if (g_stats) {
      e = g_stats->c[hidden_slot(seat)][suit][DS_LEN_SUM];
    } else if (const pb_suit* k = know_suit(seat, suit)) {
      e = k->exp;
    }
    if (played_suit_to_trick(seat, suit)) e += 10;
    ps.exp[seat] = e;
    // The bounds start at the expected length, which is where visible hands keep them.
    ps.low_half[seat] = ps.high_half[seat] = ps.low_one[seat] = ps.high_one[seat] = e;
  }
  // The two hidden hands, each in turn as V with its companion U.
  int hidden[2], h = 0;
  for (int seat = 0; seat < 4 && h < 2; ++seat)
    if (seat != me && seat != cur_play.visible) hidden[h++] = seat;
  if (h < 2) return;
  for (int k = 0; k < 2; ++k) {
    const int V = hidden[k], U = hidden[1 - k];
    // What V has less, U has more, so V's lower bounds and U's upper bounds are set together; the
    // second round swaps the hands. With V expected at 32, U at 28 and V's minimum at 20, half a
    // card gives V 27 and U 33, a whole card V 22 and U 38. If the minimum is 30, V stays at 30
    // and U goes to its maximum.
    const int Z = suit_min_len10(V, suit), M = suit_max_len10(U, suit);
    const int ev = ps.exp[V], eu = ps.exp[U];
    if (Z < ev - 5) {
      ps.low_half[V] = ev < 6 ? 0 : ev - 5;
      ps.high_half[U] = ev < 6 ? M : eu + 5;
      if (ev >= 11) {
        ps.low_one[V] = ev - 10;
        ps.high_one[U] = eu + 10;
      } else {
        ps.low_one[V] = 0;
        ps.high_one[U] = M;
      }
    } else {
      ps.low_half[V] = ps.low_one[V] = Z;
      ps.high_half[U] = ps.high_one[U] = M;
    }
  }
}

void fill_sides(plausi_suit& ps) {
  for (int side = 0; side < 2; ++side) {
    const int a = side, b = side + 2;
    // The longer hand of a side decides how many rounds it can last, the shorter one when it runs
    // out, hence the maximum of the upper and the minimum of the lower bounds.
    ps.side_long[side] = std::max(ps.exp[a], ps.exp[b]);
    ps.side_short[side] = std::min(ps.exp[a], ps.exp[b]);
    ps.side_high_half[side] = std::max(ps.high_half[a], ps.high_half[b]);
    ps.side_low_half[side] = std::min(ps.low_half[a], ps.low_half[b]);
    ps.side_high_one[side] = std::max(ps.high_one[a], ps.high_one[b]);
    ps.side_low_one[side] = std::min(ps.low_one[a], ps.low_one[b]);
  }
  const int my = cur_play.side, other = 1 - my;
  // A positive delta means that my side has the longer hand: 50 against 40 gives 10, one card. The
  // next two give both sides the benefit of their upper bounds.
  ps.delta[0] = ps.side_long[my] - ps.side_long[other];
  ps.delta[1] = ps.side_high_half[my] - ps.side_high_half[other];
  ps.delta[2] = ps.side_high_one[my] - ps.side_high_one[other];
}

bool is_gone(int suit, int rank) {
  const int my = cur_play.side;
  // A rank counts as out of play when neither side is likely to have it. The limits differ: 48
  // percent for my side with 44 for the other is gone, with 45 it still counts.
  return side_holds_prob(my, suit, rank) < 50 && side_holds_prob(1 - my, suit, rank) < 45;
}

void fill_tops(plausi_suit& ps, int suit) {
  const int my = cur_play.side;
  for (plausi_top& t : ps.top) t = plausi_top{NO_TOP, NO_SEAT, NO_SEAT, NO_SEAT};
  int k = 0;
  for (int r = RANK_ACE; r >= 0; --r) {
    if (is_gone(suit, r)) continue;
    // sum counts all cards still in play, ten for each, so it goes on after the five recorded tops
    // are full; 30 means three cards left.
    ps.sum += 10;
    if (k >= 5) continue;
    plausi_top& t = ps.top[k++];
    t.rank = static_cast<uint8_t>(r);
    // At 50 percent or more the card is credited to my side, otherwise to the opponents.
    const int side = side_holds_prob(my, suit, r) >= 50 ? my : 1 - my;
    const int shp = side_holds_prob(side, suit, r);
    int likely = side;
    const int p = holds_prob(side, suit, r);
    // The side number is also the seat of its first hand. The card moves to the partner when that
    // hand is unlikely to have it: for the opponents, 40 out of a side total of 90 is less than
    // half, so the other hand gets it. A card that this hand has on the table is not moved.
    if (!played_to_trick(side, suit, r) && (side == my ? p < 25 : p < shp / 2)) likely = partner_of(side);
    t.side = static_cast<uint8_t>(side);
    t.likely = static_cast<uint8_t>(likely);
    const bool visible_owner =
        is_visible(likely) && get_card_status(make_card(r, suit)) == 'H' && card_owner(make_card(r, suit)) == likely;
    // sure is stricter than likely: it stays NO_SEAT unless the seat has at least 80 percent or
    // can be seen to hold the card.
    if (holds_prob(likely, suit, r) > 79 || visible_owner) t.sure = static_cast<uint8_t>(likely);
    ++ps.seat_tops[likely];
    ++ps.side_tops[side];
  }
}

void fill_places(plausi_suit& ps, int suit) {
  const int me = cur_play.seat;
  ps.my_high = ps.my_second = ps.my_low = ps.h6 = ps.h7 = NO_TOP;
  ps.my_high_place = ps.my_second_place = ps.my_low_place = NO_TOP;
  // Places count the cards still in play from the top, so played ranks leave no gap. With A K Q J
  // 10 9 in play and Q J 9 mine, my places are 2, 3 and 5, seq is 2 and h6 is the 9.
  int place = 0, mine_seen = 0;
  bool counting = false, seq_done = false;
  for (int r = RANK_ACE; r >= 0; --r) {
    if (is_gone(suit, r)) continue;
    if (place == 5) ps.h6 = r;
    if (place == 6) ps.h7 = r;
    const bool held = holds_prob(me, suit, r) == 100;
    if (held) {
      if (mine_seen == 0) {
        ps.my_high = r;
        ps.my_high_place = place;
        counting = true;
      } else if (mine_seen == 1) {
        ps.my_second = r;
        ps.my_second_place = place;
      }
      ps.my_low = r;
      ps.my_low_place = place;
      ++mine_seen;
      // seq is the run that starts at my highest card; the first card of another hand ends it for
      // good.
      if (counting && !seq_done) ++ps.seq;
    } else if (counting) {
      seq_done = true;
    }
    ++place;
  }
}

bool sure_is(const plausi_top& t, int seat) { return t.rank != NO_TOP && t.sure == seat; }
bool sure_in(const plausi_top& t, int a, int b) { return t.rank != NO_TOP && (t.sure == a || t.sure == b); }

// Whether my side surely holds the suit's tops so that leading it from
// either hand gains nothing.
bool solid_for_my_side(const plausi_suit& ps) {
  const int me = cur_play.seat, pa = cur_play.partner;
  const plausi_top* t = ps.top;
  auto mine = [&](int k) { return sure_in(t[k], me, pa); };
  // Two neighbouring tops in different hands of my side already do the work. With the highest card
  // elsewhere, one of us having the second and the other the third is enough.
  auto split = [&](int a, int b) { return mine(a) && mine(b) && t[a].sure != t[b].sure; };
  if (split(0, 1) || split(1, 2)) return true;
  if (mine(0) && mine(1) && mine(2)) return true;
  if (mine(1) && mine(2) && mine(3)) return true;
  if (!mine(0)) {
    if (split(2, 3)) return true;
    if (mine(2) && mine(3) && mine(4)) return true;
  }
  return false;
}

int lead_chance(const plausi_suit& ps, int suit, int u) {
  // Estimates in percent how far u gains from sitting behind R: a broken holding of u over the
  // missing honour of R. The caller compares this figure for both hands of my side.
  const int R = prev_seat(u), K = partner_of(u);
  int r[5];
  for (int k = 0; k < 5; ++k) r[k] = ps.top[k].rank;
  // A missing top gives 0, so suits with fewer than five cards drop out of the products without a
  // test.
  auto P = [&](int seat, int rank) { return rank == NO_TOP ? 0 : holds_prob(seat, suit, rank); };
  const int other = 1 - cur_play.side;
  const int A = P(u, r[0]), Bq = P(u, r[1]), Cq = P(u, r[2]), Dq = P(u, r[3]), Eq = P(u, r[4]);
  int c = 0;
  const bool long_enough_u = ps.exp[u] > 24 || ps.side_long[other] >= ps.exp[K];
  if (A >= 10) {
    // The highest and third cards in u with the second in R: 100, 100 and 50 percent give 50.
    // Adding 5000 rounds the division.
    c = (Cq * A * P(R, r[1]) + 5000) / 10000;
    if (Dq >= 1) {
      // Joins the chances of holding either of two cards, a + b - ab, for u and for K, and adds
      // the two hands. These cases overlap, so the total is cut at 100 below.
      const int U = Cq + Dq - (Cq * Dq + 50) / 100 + P(K, r[2]) + P(K, r[3]) - (P(K, r[2]) * P(K, r[3]) + 50) / 100;
      c += (U * A * ((P(R, r[2]) + P(R, r[1])) / 2) + 5000) / 10000;
    }
    if (Cq + Dq <= 9 && long_enough_u)
      c += static_cast<int>((static_cast<int64_t>(P(R, r[1])) * A * P(K, r[2]) * P(K, r[3]) + 500000) / 1000000);
    c = std::min(c, 100);
  } else if (Bq >= 10) {
    // The second card over the highest in R; u's own third card halves the value, as it makes the
    // lead less important. 100 percent for the second and 50 for the highest give 50, or 25 when u
    // also has the third.
    int m = ((100 - Cq / 2) * Bq * P(R, r[0]) + 5000) / 10000;
    if (Dq > 0) m += (P(R, r[2]) * Bq * Dq + 5000) / 10000;
    if (Eq >= 1) {
      const int V = Eq + Dq - (Eq * Dq + 50) / 100 + P(K, r[3]) + P(K, r[4]) - (P(K, r[3]) * P(K, r[4]) + 50) / 100;
      m += (V * Bq * ((P(R, r[3]) + P(R, r[2])) / 2) + 5000) / 10000;
    }
    if (Dq + Eq <= 9 && long_enough_u)
      m += static_cast<int>((static_cast<int64_t>(P(R, r[2])) * Bq * P(K, r[3]) * P(K, r[4]) + 500000) / 1000000);
    c += m > 150 ? 100 : m;
  } else if (Cq > 9 && ps.exp[u] >= 11) {
    const int x = (P(R, r[0]) + P(R, r[1])) / 2 * Cq / 200;
    // The third card needs length to be worth something. A value of 25 counts in full from 30
    // tenths on, and with 20 tenths it becomes 13.
    c += ps.exp[u] > 29 ? x : (x * (ps.exp[u] - 10) + 10) / 20;
  }
  return c;
}

void fill_lead_hand(plausi_suit& ps, int suit) {
  ps.lead = NO_SEAT;
  ps.d = 0;
  const int me = cur_play.seat, pa = cur_play.partner, my = cur_play.side, other = 1 - my;
  // Which hand leads is open just when both can lead, more than four cards are in play and the
  // opponents may have more than one. Each early return leaves NO_SEAT and 0 as the answer.
  if (ps.sum <= 40 || ps.exp[me] <= 0 || ps.exp[pa] <= 0 || ps.side_high_half[other] <= 10) return;
  if (ps.side_tops[my] < 1 || ps.side_tops[other] < 1) return;
  if (solid_for_my_side(ps)) return;
  for (int seat = 0; seat < 4; ++seat) {
    // A top that is alone, or second highest with a neighbour in a two-card holding, falls or wins
    // whoever leads, so the question is dropped.
    if (ps.high_one[seat] <= 10 && (sure_is(ps.top[0], seat) || sure_is(ps.top[1], seat))) return;
    if (ps.high_one[seat] <= 20 && sure_is(ps.top[1], seat) && (sure_is(ps.top[0], seat) || sure_is(ps.top[2], seat)))
      return;
  }
  const int c_me = lead_chance(ps, suit, me), c_pa = lead_chance(ps, suit, pa);
  // The lead should come from the hand that gains less by waiting, so that it runs up to the
  // other. 50 for me and 0 for partner make partner the leader with d at 50; equal chances leave
  // no preference.
  if (c_pa < c_me) {
    ps.lead = pa;
    ps.d = c_me - c_pa;
  } else if (c_me < c_pa) {
    ps.lead = me;
    ps.d = c_pa - c_me;
  }
}

void fill_trump_flags(plausi& p) {
  const int strain = cur_play.strain;
  // Without a trump suit the opponents have no trumps to fear, and the other flags keep the zero
  // that analyse_plausi_suits gave them.
  if (strain < 0 || strain > 3) {
    p.no_opp = p.ignore = 1;
    return;
  }
  const plausi_suit& t = p.suit[strain];
  const int my = cur_play.side, other = 1 - my, me = cur_play.seat, pa = cur_play.partner;
  const int opp_exp = t.exp[other] + t.exp[other + 2];
  const bool opp_hold = t.side_long[other] > 0;
  if (t.side_long[my] <= 0) {
    p.no_opp = !opp_hold;
    p.ignore = !opp_hold || t.side_short[other] == 0;
    return;
  }
  // Drawing pays in three cases: a hand of ours at least one card longer than theirs, two trumps
  // out against our two sure tops with two cards in one hand, or a single trump out that ours
  // beats.
  p.draw = (opp_hold && t.delta[0] > 9) ||
           (opp_exp == 20 && sure_in(t.top[0], me, pa) && sure_in(t.top[1], me, pa) &&
            (t.exp[me] > 19 || t.exp[pa] >= 20)) ||
           (opp_exp == 10 && t.top[0].rank != NO_TOP && t.top[0].side == my);
  // One trump out and higher than ours will win anyway, so ignore below tells that it is not worth
  // drawing.
  p.opp_highest = opp_exp == 10 && t.top[0].rank != NO_TOP && t.top[0].side == other;
  p.avoid = t.side_short[my] > 0 && !opp_hold;
  p.no_opp = !opp_hold;
  p.ignore = !opp_hold || p.opp_highest;
}

void fill_iso(plausi& p) {
  const int me = cur_play.seat, pa = cur_play.partner, my = cur_play.side, other = 1 - my;
  for (int suit = 0; suit < 4; ++suit) {
    plausi_suit& ps = p.suit[suit];
    // With cards in my own hand, a shortest length of 0 on my side means that partner is void and
    // cannot lead this suit.
    if (suit == cur_play.strain || ps.exp[me] <= 0 || ps.side_short[my] != 0) continue;
    int winners = 0;
    for (int r = RANK_ACE; r >= 0; --r) {
      if (is_gone(suit, r) || holds_prob(pa, suit, r) == 100) continue;
      // Winners are counted until the first rank an opponent might have. Three of them cover an
      // opponent's upper length of 30 tenths, and the suit then runs.
      if (side_holds_prob(other, suit, r) > 0) break;
      if (holds_prob(me, suit, r) == 100) ++winners;
    }
    if (winners * 10 >= ps.side_high_one[other]) ps.iso = 1;
  }
}

// ---- scores ------------------------------------------------------------------

int candidate_count() {
  int n = 0;
  for (int i = 0; i < cand_table.count && i < MAX_CANDIDATES; ++i) n += is_card(cand_table.c[i].card);
  return n;
}

bool beats_winner(int card) {
  if (!is_card(cur_play.win_card)) return true;
  const int ws = card_suit(cur_play.win_card), s = card_suit(card);
  if (s == ws) return card_rank(card) > card_rank(cur_play.win_card);
  // A card of another suit wins just as a trump; in notrump it never beats the winner.
  return cur_play.strain >= 0 && cur_play.strain < 4 && s == cur_play.strain;
}

void print_general(const plausi& p) {
  monitor_print(CH_PLAY_CHECK, "- general estimations\n");
  for (int suit = SPADES; suit >= CLUBS; --suit)
    monitor_print(CH_PLAY_CHECK, " %c: tt %d pt %d ", "CDHS"[suit], p.suit[suit].tt, p.suit[suit].pt);
  monitor_print(CH_PLAY_CHECK, "\n- tricks: open %d  needed %d  want(*100) %d - cash %d\n", p.open, p.needed, p.want,
                p.cash);
  monitor_print(CH_PLAY_CHECK, "        : best %d  trump %d  not_trump %d, top %d, loc %d\n", p.best, p.trump,
                p.not_trump, p.top, p.loc);
  monitor_print(CH_PLAY_CHECK, "- card specifics:\n");
  for (int i = 0; i < cand_table.count && i < MAX_CANDIDATES; ++i) {
    const card_candidate& c = cand_table.c[i];
    if (!is_card(c.card)) continue;
    monitor_print(CH_PLAY_CHECK, " %s eq %d low %d, win %d %d %d %d, vari: sum %d loc %d, sel %d\n", card_text(c.card),
                  c.equivalence, c.percent[4], c.percent[0], c.percent[1], c.percent[2], c.percent[3],
                  c.deviation[0], c.deviation[1], c.selection);
    monitor_print(CH_PLAY_CHECK, "    avg: %s\n", line_result_text(c.result).c_str());
  }
}

void general_estimates(plausi& p) {
  const int me = cur_play.seat, pa = cur_play.partner, my = cur_play.side, other = 1 - my;
  const int strain = cur_play.strain >= 0 && cur_play.strain < 4 ? cur_play.strain : 4;
  const bool leading = my_position() == 0;
  int top = 0;
  for (int suit = 0; suit < 4; ++suit) {
    plausi_suit& ps = p.suit[suit];
    // These figures are in hundredths of a trick and are rebuilt here, because the record may come
    // from the first pass without being cleared.
    ps.tt = ps.pt = 0;
    auto consecutive_mine = [&] {
      // Counts the tops from the highest down while they belong to my side, four at most.
      int k = 0;
      while (k < 4 && ps.top[k].rank != NO_TOP && ps.top[k].side == my) ++k;
      return k;
    };
    if (held_count(me, suit) == 0) {
      // With no card of my own, partner's tops count just when the search gives partner close to a
      // full trick in the suit.
      if (get_search_stats().sum.holding[pa][suit][TT_I] >= 91)
        ps.tt = 100 * consecutive_mine();
    } else {
      int J = 0;
      bool any = false;
      for (int i = 0; i < cand_table.count && i < MAX_CANDIDATES; ++i) {
        const card_candidate& c = cand_table.c[i];
        if (!is_card(c.card) || card_suit(c.card) != suit) continue;
        // The candidate with the best local result for my side decides; J keeps what the opponents
        // get in the suit with that same card.
        if (!any || c.result.loc[my] > ps.pt) {
          ps.pt = c.result.loc[my];
          J = c.result.loc[other];
        }
        any = true;
      }
      if (ps.top[0].rank != NO_TOP && ps.top[0].side == my && ps.pt > 0) {
        const int k = consecutive_mine();
        // If the opponents also take something, just the unbroken tops are counted. Otherwise the
        // searched tricks stand, unless the opponents last longer than our tops: one top, 300
        // searched and 20 tenths with them gives 100.
        if (J > 9) {
          ps.tt = 100 * k;
        } else {
          ps.tt = ps.pt;
          const int sho = ps.side_high_one[other];
          if (k == 1 && sho >= 15) ps.tt = 100;
          else if (k == 2 && ps.pt > 200 && sho >= 25) ps.tt = 200;
          else if (k == 3 && ps.pt > 300 && sho >= 35) ps.tt = 300;
        }
      }
    }
    // A suit cannot bring more tricks than its longest hand has cards: 30 tenths allow 300
    // hundredths.
    ps.tt = std::min(ps.tt, 10 * ps.side_long[my]);
  }
  if (strain < 4) {
    for (int suit = 0; suit < 4; ++suit) {
      if (suit == strain) continue;
      // An opponent who may have a trump follows just as long as his suit lasts, and then ruffs.
      // The shorter of them sets the limit: a lower length of 15 tenths caps the suit at 150. The
      // value -1 means that neither can ruff.
      int cap = -1;
      for (int opp = other; opp < 4; opp += 2)
        if (suit_max_len10(opp, strain) > 0) {
          const int v = 10 * p.suit[suit].low_half[opp];
          cap = cap < 0 ? v : std::min(cap, v);
        }
      if (cap >= 0) {
        p.suit[suit].tt = std::min(p.suit[suit].tt, cap);
        p.suit[suit].pt = std::min(p.suit[suit].pt, cap);
      }
    }
  }
  for (int suit = 0; suit < 4; ++suit) top += suit == strain ? p.suit[suit].pt : p.suit[suit].tt;
  const int sure = stat_tops(me, 0);
  // The sum over the suits is used just for a leader on the declaring side, and there the searched
  // figure still caps it; in the other cases the searched figure replaces it.
  if (!leading || !cur_play.declares || sure < top) top = sure;
  p.top = top;
  // The first candidate overwrites whatever the record holds, so that old or zero values do not
  // win the comparison against a lower result.
  bool first = true, first_t = true, first_n = true, first_l = true;
  for (int i = 0; i < cand_table.count && i < MAX_CANDIDATES; ++i) {
    const card_candidate& c = cand_table.c[i];
    if (!is_card(c.card)) continue;
    const int v = c.result.sum[my];
    if (first || v > p.best) p.best = v;
    first = false;
    if (card_suit(c.card) == strain) {
      if (first_t || v > p.trump) p.trump = v;
      first_t = false;
    } else {
      if (first_n || v > p.not_trump) p.not_trump = v;
      first_n = false;
    }
    if (!leading && cur_play.must_follow) {
      if (first_l || c.result.loc[my] > p.loc) p.loc = c.result.loc[my];
      first_l = false;
    }
  }
  // Needing 3 tricks of 8 gives 300. If the goal is already reached or out of reach, one trick
  // more than the tops is the aim: 400 becomes 500.
  p.want = p.needed < 1 || p.needed > p.open ? p.top + 100 : p.needed * 100;
  // A margin of 2 absorbs rounding, so tops of 298 satisfy a want of 300.
  p.cash = p.top + 2 >= p.want;
  if (trace_check()) print_general(p);
}

// A reference into the candidate table, so a modification changes the candidate itself and not a
// copy in the record.
int32_t& sum_term(int place) { return cand_table.c[place].terms[TERM_SUM0 + (cur_play.side & 1)]; }
int32_t& loc_term(int place) { return cand_table.c[place].terms[TERM_LOC0 + (cur_play.side & 1)]; }

}  // namespace

// ---- the record ----------------------------------------------------------------

plausi& get_plausi() {
  // The memory is taken once and reused; first_plausis is what gives it its zeros.
  if (!g_plausi) g_plausi = static_cast<plausi*>(alloc_mem(sizeof(plausi), "plausi"));
  return *g_plausi;
}

// Just the pointer is kept, so the statistics must stay alive until another call replaces or
// clears it.
void use_deal_stats(const deal_stats* stats) { g_stats = stats; }

void reset_plausi_for_test() {
  free_mem(g_plausi);
  g_plausi = nullptr;
  g_stats = nullptr;
  add_prog_play(nullptr);
}

// ---- probabilities and lengths --------------------------------------------------

int holds_prob(int seat, int suit, int rank) {
  if (!is_seat(seat) || suit < 0 || suit > 3 || rank < 0 || rank > 12) return 0;
  // The table comes before the status test, since a card played to this trick is still credited to
  // its player.
  if (played_to_trick(seat, suit, rank)) return 100;
  const int c = make_card(rank, suit);
  if (get_card_status(c) != 'H') return 0;
  const int owner = card_owner(c);
  if (is_visible(seat)) return owner == seat ? 100 : 0;
  // A card seen in an open hand cannot be in a hidden one, whatever the estimates say.
  if (is_visible(owner)) return 0;
  const int slot = hidden_slot(seat);
  // The real owner of a hidden card is not used from here on; the answer is an estimate from the
  // statistics or else from the play knowledge.
  if (g_stats && slot >= 0) return clamp_pct(g_stats->c[slot][suit][rank]);
  return clamp_pct(get_card_prob_of(seat, suit, rank));
}

int side_holds_prob(int seat, int suit, int rank) {
  // The sum is not cut, so estimates for two hidden hands may together pass 100.
  return holds_prob(seat, suit, rank) + holds_prob(partner_of(seat), suit, rank);
}

int suit_max_len10(int seat, int suit) {
  if (!is_seat(seat) || suit < 0 || suit > 3) return 0;
  int v = 0;
  // Maximum and minimum of a visible hand are the same exact count; they differ for hidden seats,
  // where the knowledge supplies them. A card in the trick adds 10 to either.
  if (hidden_slot(seat) < 0) v = 10 * held_count(seat, suit);
  else if (const pb_suit* k = know_suit(seat, suit)) v = 10 * k->max_len;
  return v + (played_suit_to_trick(seat, suit) ? 10 : 0);
}

int suit_min_len10(int seat, int suit) {
  if (!is_seat(seat) || suit < 0 || suit > 3) return 0;
  int v = 0;
  if (hidden_slot(seat) < 0) v = 10 * held_count(seat, suit);
  else if (const pb_suit* k = know_suit(seat, suit)) v = 10 * k->min_len;
  return v + (played_suit_to_trick(seat, suit) ? 10 : 0);
}

bool gap_free_for_declarer(int suit, int r1, int r2) {
  if (r1 == NO_TOP || r2 == NO_TOP || suit < 0 || suit > 3) return false;
  const int lo = std::min(r1, r2), hi = std::max(r1, r2);
  const int declarer = get_declarer(), dummy = partner_of(declarer);
  // Cards that have been played do not make a gap. If the queen is gone, king and jack touch; if a
  // defender still has it, they do not.
  for (int r = lo + 1; r < hi; ++r) {
    const int c = make_card(r, suit);
    if (get_card_status(c) != 'H') continue;
    const int owner = card_owner(c);
    if (owner != declarer && owner != dummy) return false;
  }
  return true;
}

// ---- search figures ------------------------------------------------------------------

int stat_ruff_share(int seat) { return is_seat(seat) ? get_search_stats().sum.ruff_plus[seat] : 0; }
int stat_tops(int seat, int figure) {
  if (!is_seat(seat)) return 0;
  const trick_estimate& e = get_search_stats().sum;
  return figure == 0 ? e.tops_i[seat] : e.tops_a[seat];
}
int stat_sixth(int seat, int suit) {
  return is_seat(seat) && suit >= 0 && suit < 4 ? get_search_stats().sum.holding[seat][suit][TT_SIXTH] : 0;
}
int stat_early_tricks(int side, int suit) {
  if (suit < 0 || suit > 3) return 0;
  const trick_estimate& e = get_search_stats().sum;
  // Takes the better of the side's two hands and not their sum.
  return std::max(e.holding[side & 1][suit][TT_AL], e.holding[(side & 1) + 2][suit][TT_AL]);
}

// ---- modifications -------------------------------------------------------------------

void add_sum_mod(int place, int value, const char* label) {
  if (place < 0 || place >= PLAUSI_PLACES) return;
  plausi& p = get_plausi();
  add_mod(p.sum_mods[place], sum_term(place), value, label);
}

void add_loc_mod(int place, int value, const char* label) {
  if (place < 0 || place >= PLAUSI_PLACES) return;
  plausi& p = get_plausi();
  add_mod(p.loc_mods[place], loc_term(place), value, label);
}

void set_card_note(int place, int value) {
  plausi& p = get_plausi();
  // There is nowhere to note anything until plausis_for_suit has set upi, so earlier calls do
  // nothing.
  if (!p.upi || place < 0 || place >= MAX_CANDIDATES) return;
  p.upi->ok[place] = static_cast<int16_t>(value);
}

// ---- weight scaling -----------------------------------------------------------------

int scale_weight(int weight) {
  const plausi& p = get_plausi();
  const int n = p.n;
  // Scales a weight given per deal to the whole sample and damps it as the sample grows. A weight
  // of 10 becomes 107 with 10 deals, 240 with 24 and 397 with 44. From 72 deals on the factor
  // stays at -48. Before plausis_for_suit has set n, the result is 0.
  const int f = n >= 73 || cur_play.cheating ? -48 : 24 - n;
  const int64_t a = static_cast<int64_t>(weight) * n;
  const int64_t v = a + (f * a + 100) / 200;
  if ((a > 0 && v < 0) || (a < 0 && v > 0)) return 0;
  return static_cast<int>(v);
}

int scale_weight_by_trick(int weight, int first, int last) {
  const int tn = cur_play.trick;
  if (tn >= last) return 0;
  int v = scale_weight(weight);
  if (tn > first && last > first) {
    // The weight is full up to trick first and falls evenly to nothing at last: first 2, last 6
    // and trick 4 leave 50 percent.
    const int fr = ((last - tn) * 100 + (last - first) / 2) / (last - first);
    v = v * fr / 100;
  }
  return v;
}

// ---- the analysis ------------------------------------------------------------------

void analyse_plausi_suits() {
  plausi& p = get_plausi();
  const int me = cur_play.seat;
  for (int suit = SPADES; suit >= CLUBS; --suit) {
    plausi_suit& ps = p.suit[suit];
    ps.mine_count = 0;
    for (int r = RANK_ACE; r >= 0; --r) {
      ps.mine[r] = holds_prob(me, suit, r) == 100;
      ps.mine_count += ps.mine[r];
    }
    // The order matters: the sides are built from the lengths, the tops add to sum and the tallies
    // and so need them at zero, and the lead hand reads lengths, sides and tops together.
    fill_lengths(ps, suit);
    fill_sides(ps);
    ps.sum = 0;
    for (int& v : ps.seat_tops) v = 0;
    ps.side_tops[0] = ps.side_tops[1] = 0;
    fill_tops(ps, suit);
    ps.seq = 0;
    fill_places(ps, suit);
    fill_lead_hand(ps, suit);
  }
  p.open = 13 - cur_play.trick;
  const int contract = get_contract_level() + 6;
  const int dcl_won = get_declarer_tricks_before();
  const int def_won = std::max(0, cur_play.trick) - dcl_won;
  // Declarer needs the contract less his tricks, the defence one more than declarer can spare. In
  // a contract for 10 after five tricks, 3 of them declarer's, declarer needs 7 and the defence 4
  // - 2 = 2.
  p.needed = cur_play.declares ? contract - dcl_won : 14 - contract - def_won;
  p.draw = p.ignore = p.opp_highest = p.no_opp = p.avoid = 0;
  // The trump and isolation flags serve the choice of a lead, so for later seats they stay 0.
  if (my_position() == 0) {
    fill_trump_flags(p);
    if (p.no_opp) fill_iso(p);
  }
}

// ---- the passes ------------------------------------------------------------------------

void first_plausis(bool check_mode, choice_work& work) {
  const bool trace = trace_check();
  if (trace) monitor_print(CH_PLAY_CHECK, "--- first plausis ---\n");
  plausi& p = get_plausi();
  // Statistics from an earlier choice would describe other hands, so this pass goes back to the
  // play knowledge before it analyses.
  use_deal_stats(nullptr);
  std::memset(&p, 0, sizeof p);
  analyse_plausi_suits();
  const int me = cur_play.seat, pa = cur_play.partner;
  const int pos = my_position();
  if (pos > 0 && cur_play.must_follow) {
    const plausi_suit& ps = p.suit[cur_play.lead_suit & 3];
    if (sure_is(ps.top[0], me)) work.holds_top = 1;
    const int count = candidate_count();
    bool any_beats = false;
    for (int i = 0; i < cand_table.count && i < MAX_CANDIDATES; ++i)
      if (is_card(cand_table.c[i].card) && beats_winner(cand_table.c[i].card)) any_beats = true;
    // As many candidates as cards in my top run means that all are of equal value, and no further
    // question about winning arises.
    if (count == ps.seq) {
      work.all_equivalent = 1;
      if (trace) monitor_print(CH_PLAY_CHECK, "- all cards are equiv\n");
    } else if (!any_beats) {
      work.none_can_win = 1;
      if (trace) monitor_print(CH_PLAY_CHECK, "- no card can win\n");
    } else {
      const bool many = ps.seq >= 3 || (ps.seq == 2 && (ps.sum < 91 || pos == 3)) ||
                        (sure_in(ps.top[0], me, pa) && sure_in(ps.top[1], me, pa) &&
                         (ps.sum < 91 || sure_in(ps.top[2], me, pa)));
      if (many) {
        work.many_high = 1;
        if (trace) monitor_print(CH_PLAY_CHECK, "- many high (or equiv) cards\n");
        if (pos >= 2) {
          const int w = cur_play.current.winner;
          const int pc = cur_play.current.card[pa];
          int limit = -1;
          // Partner winning with one of the top three of three cards, or the top four of a larger
          // number, has done the work already, so my high cards no longer count as a surplus.
          if (ps.sum == 30) limit = ps.top[2].rank;
          else if (ps.sum >= 40) limit = ps.top[3].rank;
          if (w == pa && is_card(pc) && limit >= 0 && limit != NO_TOP && card_suit(pc) == (cur_play.lead_suit & 3) &&
              card_rank(pc) >= limit) {
            work.many_high = 0;
            if (trace) monitor_print(CH_PLAY_CHECK, "-- pa has played high\n");
          }
        } else if (pos == 1 && (sure_is(ps.top[0], pa) || sure_is(ps.top[1], pa) || sure_is(ps.top[2], pa))) {
          work.many_high = 0;
          if (trace) monitor_print(CH_PLAY_CHECK, "-- pa can also win\n");
        }
      }
    }
  } else if (pos == 0 && !check_mode) {
    for (int suit = SPADES; suit >= CLUBS; --suit)
      if (p.suit[suit].iso) {
        work.isolated_lead = 1;
        if (trace) monitor_print(CH_PLAY_CHECK, "- have isolated suit %s\n", suit_abbrev[suit]);
        break;
      }
  }
}

int plausis_for_suit(int deals, user_play_info* upi, const choice_work& work) {
  const bool trace = trace_check();
  if (trace) monitor_print(CH_PLAY_CHECK, "--- adding plausis for suit ---\n");
  plausi& p = get_plausi();
  if (const deal_stats* stats = get_deal_stats()) {
    // With new statistics the record starts afresh. Without them the analysis of first_plausis
    // stays in use, so that pass must have run before.
    use_deal_stats(stats);
    std::memset(&p, 0, sizeof p);
    if (trace) {
      for (int slot = 0; slot < 2; ++slot) {
        const int seat = know_player_of_slot(cur_play.seat, slot);
        if (!is_seat(seat)) continue;
        monitor_print(CH_PLAY_CHECK, "  = new about %s\n", seat_name(seat));
        for (int suit = SPADES; suit >= CLUBS; --suit) {
          monitor_print(CH_PLAY_CHECK, "  %s  exp %d ", suit_abbrev[suit], stats->c[slot][suit][DS_LEN_SUM]);
          for (int r = RANK_ACE; r >= 0; --r)
            if (stats->c[slot][suit][r] > 0)
              monitor_print(CH_PLAY_CHECK, " %c/%d", card_text(make_card(r, suit))[1], stats->c[slot][suit][r]);
          monitor_print(CH_PLAY_CHECK, "\n");
        }
      }
    }
    analyse_plausi_suits();
  }
  // These fields are set after the possible clearing above, which would wipe them; scale_weight
  // and the score conversion depend on n.
  p.n = deals;
  p.upi = upi;
  p.contr = &work;
  p.sel_mode = 0;
  const int me = cur_play.seat;
  const int pos = my_position();
  const bool leading = pos == 0;
  const bool follows = !leading && cur_play.must_follow;
  if (!cur_play.declares) {
    for (int suit = SPADES; suit >= CLUBS; --suit) {
      plausi_suit& ps = p.suit[suit];
      if (ps.mine_count == 0 || (follows && suit != (cur_play.lead_suit & 3))) continue;
      uint8_t holding[14];
      std::memcpy(holding, ps.mine, 13);
      // The convention rules take thirteen flags by rank followed by the number of cards, which is
      // why the buffer has fourteen places.
      holding[13] = static_cast<uint8_t>(ps.mine_count);
      mark_suit_conv(me, suit, cur_play.trick, pos, holding, ps.codes, ps.weights, &ps.limits);
    }
    if (upi)
      for (int i = 0; i < cand_table.count && i < MAX_CANDIDATES; ++i)
        if (is_card(cand_table.c[i].card)) {
          const int c = cand_table.c[i].card;
          upi->mark[i] = p.suit[card_suit(c)].codes[card_rank(c)];
        }
  }
  general_estimates(p);
  if (leading) {
    if (cur_play.declares) declarer_lead_rules();
    else defender_lead_rules();
  } else if (!follows) {
    // Set before the rules run, so any of them can still replace this mode, and the last value is
    // returned.
    p.sel_mode = 5;
    if (!cur_play.declares) discard_signal_marks(true);
    void_rules();
  }
  if (!(pos == 2 && follows)) last_trick_rules();
  if (cur_play.declares) low_variation_rule();
  if (!leading && !follows) card_order_rules();
  prog_play_rules();
  plausi_mods_to_score();
  if (trace) {
    monitor_print(CH_PLAY_CHECK, "= plausis (for suit):\n");
    print_plausi_mods();
  }
  return p.sel_mode;
}

int plausis_with_suit() {
  plausi& p = get_plausi();
  p.sel_mode = 0;
  const int pos = my_position();
  const bool leading = pos == 0;
  const bool follows = !leading && cur_play.must_follow;
  const bool cheating = cur_play.cheating != 0;
  // A player who could not follow has had card_order_rules in the earlier pass, and a second run
  // would add its weights twice.
  if (leading || follows) card_order_rules();
  if (follows) {
    if (!cheating) set_follow_mode();
    if (pos == 1) second_hand_rules();
    else if (pos == 2) third_hand_rules();
    else if (pos == 3) fourth_hand_rules();
  }
  if (!cheating) false_card_rules();
  if (!leading) avoid_throw_rule();
  if (!cur_play.declares) {
    if (leading) defender_lead_card_rules();
    else if (follows) follow_signal_rules();
    else discard_signal_marks(false);
  }
  card_choice_rules();
  // The conversion starts again from the whole sum term and overwrites the score term, so the
  // modifications of the first pass are not counted twice.
  plausi_mods_to_score();
  if (trace_check()) {
    monitor_print(CH_PLAY_CHECK, "= plausis (with suit):\n");
    print_plausi_mods();
  }
  return p.sel_mode;
}

// ---- trick modifications to scores ---------------------------------------------------

void plausi_mods_to_score() {
  const plausi& p = get_plausi();
  const int n = p.n;
  const pdi* deals = get_pdi();
  if (n <= 0 || !deals) return;
  const int last = std::min(n, pdi_capacity());
  // With more than eight deals the first one is left out of the weighing.
  const int first = n > 8 ? 1 : 0;
  const int declaring = get_declaring_side();
  const int before = get_declarer_tricks_before();
  const bool declares = cur_play.declares != 0;
  for (int i = 0; i < cand_table.count && i < MAX_CANDIDATES; ++i) {
    card_candidate& c = cand_table.c[i];
    if (!is_card(c.card)) continue;
    const int32_t s = c.terms[TERM_SUM0 + (cur_play.side & 1)];
    if (s == 0) continue;
    // Hundredths of a trick per deal; a shift past a thousand tricks cannot
    // mean more, and the bound keeps the score arithmetic in range.
    const int32_t k0 = std::clamp<int32_t>(div_round(s, n), -100000, 100000);
    int64_t W = 0, C = 0;
    for (int k = first; k < last; ++k) {
      const int64_t w = deals[k].weight;
      W += w;
      if (k0 == 0) continue;
      const line_result& x = deals[k].slots[i].result;
      const int dk = before + x.sum[declaring & 1];
      // The shift is expressed in declarer's tricks, so what helps a defender is subtracted.
      const int xv = declares ? dk * 100 + k0 : dk * 100 - k0;
      const int iq = xv / 100, r = xv - 100 * iq;
      // Scores exist for whole tricks, so the value between is interpolated: 925 takes 75 percent
      // of the score for 9 tricks and 25 percent of that for 10.
      const int shifted = (score_for_tricks(iq) * (100 - r) + score_for_tricks(iq + 1) * r) / 100;
      C += w * (shifted - x.score);
    }
    int64_t term;
    // Half the summed weight is added in the direction of the change. A modification too small for
    // one hundredth per deal still leaves a mark, the summed weight itself, positive when it
    // favours declarer.
    if (k0 != 0) term = C >= 0 ? C + W / 2 : C - W / 2;
    else term = ((s > 0) == declares) ? W : -W;
    c.terms[TERM_SCORE] = static_cast<int32_t>(std::clamp<int64_t>(term, INT32_MIN, INT32_MAX));
  }
}

void print_plausi_mods() {
  const plausi& p = get_plausi();
  for (int i = 0; i < cand_table.count && i < MAX_CANDIDATES; ++i) {
    const card_candidate& c = cand_table.c[i];
    if (!is_card(c.card)) continue;
    monitor_print(CH_PLAY_CHECK, " %s %s\n", card_text(c.card), line_result_text(c.result).c_str());
    monitor_print(CH_PLAY_CHECK, "    mod:  sum ");
    const plausi_mod_list& s = p.sum_mods[i];
    for (int k = 0; k < s.count; ++k) {
      if (k > 1 && k % 2 == 0) monitor_print(CH_PLAY_CHECK, "\n\t");
      monitor_print(CH_PLAY_CHECK, " (%s):%d ", s.mods[k].label, s.mods[k].value);
    }
    monitor_print(CH_PLAY_CHECK, "  loc ");
    const plausi_mod_list& l = p.loc_mods[i];
    for (int k = 0; k < l.count; ++k) monitor_print(CH_PLAY_CHECK, " (%s):%d ", l.mods[k].label, l.mods[k].value);
    monitor_print(CH_PLAY_CHECK, "\n");
  }
}
