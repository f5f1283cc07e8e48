// Trick estimation without search: the trump views and ruff limits, the
// trump tricks of each side, the estimate through top tricks, ruffs and
// transfers, and the scenario requests of the deal analysis.
//
// via_tt answers for sure (rc 1) only where the count cannot overstate the
// tricks of the side on lead: the seat on lead cashes every trick that side
// is given from its own hand with the opponents unable to ruff, or the
// opponents' estimate leaves that side no more than those cashed winners.
// Everything else is an estimate (rc 0) for the search to refine.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/auction.h"
#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

estimate_state state{};

int longest(const suit_position& p, int side) { return std::max(p.hand[side].count, p.hand[side + 2].count); }
int shortest(const suit_position& p, int side) { return std::min(p.hand[side].count, p.hand[side + 2].count); }

const char* const side_names[2] = {"N/S", "E/W"};
char suit_char(int suit) { return "CDHS"[suit & 3]; }

bool has_position(int suit) { return psuit_stack_depth(suit) > 0; }
const suit_position* position_of_suit(int suit) {
  return has_position(suit) ? &get_suit_position(peek_psuit(suit)) : nullptr;
}

void clear_state() {
  state = {};
  state.trump_suit = 4;
  state.seat = NO_SEAT;
  for (int s = 0; s < 4; ++s) {
    state.sure[s] = -1;
    state.suit_order[s] = s;
  }
}

int strain_now() {
  int strain = get_contract_strain();
  return strain >= 0 && strain < 4 ? strain : 4;
}

// Adds to one byte of a tally, the byte kept within 0..limit.
trick_tally with_side(trick_tally t, int side, int value) {
  int ns = tally_tricks(t, 0), ew = tally_tricks(t, 1);
  (side ? ew : ns) = value;
  return make_tally(ns, ew, tally_marks(t));
}

}  // namespace

int own_winners(const suit_position& p, int seat) {
  int counted = 0;
  for (int order = 0; order < p.n && order < 13 && counted < p.hand[seat].count; ++order) {
    int owner = p.owner_by_order[order];
    if (owner == seat) ++counted;
    else if (!is_seat(owner) || p.hand[owner].count > counted) break;
  }
  return counted;
}

estimate_state& get_estimate_state() { return state; }

void trump1(bool views_only) {
  int trump_suit = get_contract_strain();
  state.trump_suit = trump_suit < 4 ? trump_suit : 4;
  if (state.trump_suit == 4 || psuit_stack_depth(trump_suit) == 0) {
    state.trumps_held = 0;
    return;
  }
  uint16_t trump_index = peek_psuit(trump_suit);
  const suit_position& t = get_suit_position(trump_index);
  if (t.n == 0) {
    state.trumps_held = 0;
    return;
  }
  state.trumps_held = 1;
  int ns = longest(t, 0), ew = longest(t, 1);
  state.view[0] = ew > ns ? 1 : 0;
  state.view[1] = ew >= ns ? 1 : 0;
  bool trace = trace_on.base[2];
  if (trace)
    monitor_print(CH_PLAY_IDEA, "%strump1: view %c %c, ", trace_indent(), seat_letter_en(state.view[0]),
                  seat_letter_en(state.view[1]));
  if (views_only) {
    if (trace) monitor_print(CH_PLAY_IDEA, "\n");
    return;
  }
  for (int seat = 0; seat < 4; ++seat) {
    int potential = 0;
    for (int suit = 0; suit < 4; ++suit) {
      if (suit == trump_suit || psuit_stack_depth(suit) == 0) continue;
      const suit_position& p = get_suit_position(peek_psuit(suit));
      int own = p.hand[seat].count;
      if (own < longest(p, 1 - side_of(seat))) potential += std::max(0, longest(p, side_of(seat)) - own);
    }
    int ruffs = trump(trump_index, state.view[side_of(seat)]).spare[seat];
    state.ruff_potential[seat] = potential;
    state.ruff_limit[seat] = std::min(potential, ruffs);
    if (trace)
      monitor_print(CH_PLAY_IDEA, " %c %dm%d=%d", seat_letter_en(seat), ruffs, potential, state.ruff_limit[seat]);
  }
  if (trace) monitor_print(CH_PLAY_IDEA, "\n");
}

void mark_winning_seat(uint8_t flags[2], int suit) {
  const suit_position* pp = position_of_suit(suit);
  if (!pp || pp->n < 4) return;
  const suit_position& p = *pp;
  int o = p.owner_by_order[0];
  if (!is_seat(o)) return;
  int side = side_of(o), partner = partner_of(o);
  if (shortest(p, side) < 2) return;
  bool partner_second = p.owner_by_order[1] == partner;
  bool own_then_partner = p.owner_by_order[1] == o && p.n > 2 && p.owner_by_order[2] == partner;
  if (!partner_second && !own_then_partner) return;
  int chosen = NO_SEAT;
  if (state.lead_estimate[o] != state.lead_estimate[partner]) {
    chosen = state.lead_estimate[o] > state.lead_estimate[partner] ? o : partner;
  } else if (state.can_draw[side] && state.trump_len[o] != state.trump_len[partner]) {
    chosen = state.trump_len[o] > state.trump_len[partner] ? o : partner;
  }
  if (chosen == NO_SEAT) return;
  flags[side] |= chosen < 2 ? 2 : 4;
  if (trace_on.gener[5])
    monitor_print(CH_PLAY_GENER, "%s prefer win %s%c\n", trace_indent(), side_names[side], seat_letter_en(chosen));
}

void trump_tricks(int seat, int tricks, trick_tally* tally) {
  clear_state();
  state.trump_suit = strain_now();
  state.tricks = tricks;
  if (state.trump_suit == 4 || !has_position(state.trump_suit)) return;
  uint16_t index = peek_psuit(state.trump_suit);
  const suit_position& t = get_suit_position(index);
  if (t.n == 0) return;
  bool trace = trace_on.gener[5];
  if (trace) monitor_print(CH_PLAY_GENER, "%s--> trump_tricks %c\n", trace_indent(), seat_letter_en(seat));
  trump1(true);
  // A side's trump tricks: the rounds its quick estimate lists for it, at
  // most its longer holding; the two together at most the tricks left.
  int got[2] = {};
  for (int side = 0; side < 2; ++side) {
    const lohi_half& h = get_lohi_side(index, side);
    std::string text;
    for (int s = side; s < 4; s += 2) {
      int n = std::clamp(static_cast<int>(h.tricks[s]), 0, static_cast<int>(t.hand[s].count));
      got[side] += n;
      state.record.holding[s][state.trump_suit][TT_SIXTH] = n;
      text += std::string(" ") + seat_letter_en(s) + " " + std::to_string(n);
    }
    got[side] = std::min({got[side], longest(t, side), std::max(tricks, 0)});
    if (trace) monitor_print(CH_PLAY_GENER, "%s%s trump:%s\n", trace_indent(), side_names[side], text.c_str());
  }
  int r = std::max(tricks, 0);
  int ns = std::min(tally_tricks(*tally, 0) + got[0], r);
  int ew = std::min(tally_tricks(*tally, 1) + got[1], r - ns);
  *tally = make_tally(ns, ew, tally_marks(*tally));
  for (int side = 0; side < 2; ++side) state.record.side[side].tricks = got[side];
  if (trace) monitor_print(CH_PLAY_GENER, "%s<-- trump_tricks r: %s\n", trace_indent(), tally_text(*tally).c_str());
}

namespace {

// The side's tricks in one suit with seat on lead: its top tricks, one less
// for the declaring side when an opponent with three or more cards (his side
// four or more) holds the third card under its two top cards.
int suit_tops(int strain, int seat, const suit_position& p) {
  int n = get_tt_from_my_hand(strain, seat, p, 1, 13, 13, trace_on.gener[5]);
  int side = side_of(seat);
  if (side == get_declaring_side() && n >= 3 && p.n >= 3) {
    int o1 = p.owner_by_order[0], o2 = p.owner_by_order[1], o3 = p.owner_by_order[2];
    if (is_seat(o1) && is_seat(o2) && side_of(o1) == side && side_of(o2) == side && is_seat(o3) &&
        side_of(o3) != side && p.hand[o3].count >= 3 && longest(p, 1 - side) + shortest(p, 1 - side) >= 4)
      n = strain == 4 ? std::min(n - 1, 2) : n - 1;
  }
  return n;
}

// How a side's transfers in a suit look: "must" when the seat on lead has
// no winner there but its partner has, "can" when it holds a card under a
// winner of partner's, "some" when partner's winners are blocked by its own
// cards, else "none".
const char* transfer_word(const suit_position& p, int seat) {
  int partner = partner_of(seat);
  int own = own_winners(p, seat), theirs = own_winners(p, partner);
  if (theirs == 0 || p.hand[partner].count == 0) return "none";
  if (p.hand[seat].count == 0) return "none";
  if (own == 0) return "must";
  int lowest_own = p.hand[seat].bottom;
  int top_partner = p.hand[partner].top;
  if (lowest_own != NO_ORDER && top_partner != NO_ORDER && lowest_own > top_partner) return "can";
  return "some";
}

}  // namespace

int via_tt(int seat, int tricks, int declarer_tricks, trick_tally* tally) {
  add_search_work(static_cast<uint32_t>(std::max(tricks, 0)));
  clear_state();
  const int X = seat & 3, P = partner_of(X), side = side_of(X), other = 1 - side;
  const int r = std::max(tricks, 0);
  const int strain = strain_now();
  state.trump_suit = strain;
  state.seat = X;
  state.tricks = r;
  const bool trace = trace_on.gener[5];
  const bool trace_base = trace_on.base[2];

  // 1. What the side can still take and what it needs.
  int available = std::max(0, r - tally_tricks(*tally, other));
  int needed = side == get_declaring_side() ? get_contract_tricks() - declarer_tricks
                                            : r + declarer_tricks - get_contract_tricks() + 1;
  int w = needed < 0 ? available : std::min(available, needed);
  if (trace)
    monitor_print(CH_PLAY_GENER, "%s--> via_tt %c tricks: o %d a %d  w %d - %s\n", trace_indent(), seat_letter_en(X), r,
                  available, w, tally_text(*tally).c_str());

  // 2. The suits and their blocked sides.
  const suit_position* pos[4];
  for (int suit = SPADES; suit >= CLUBS; --suit) {
    pos[suit] = position_of_suit(suit);
    if (!pos[suit]) continue;
    const suit_position& p = *pos[suit];
    for (int s = 0; s < 2; ++s) {
      int a = s, b = s + 2;
      if (p.hand[a].count == p.hand[b].count) continue;
      int lo = p.hand[a].count < p.hand[b].count ? a : b, hi = partner_of(lo);
      if (p.hand[lo].count > 0 && p.hand[lo].bottom < p.hand[hi].top) state.blocked[suit][s] = 1;
    }
  }
  // 3. The suits by the side's longer holding, the shorter breaking ties.
  std::stable_sort(state.suit_order, state.suit_order + 4, [&](int a, int b) {
    int la = pos[a] ? longest(*pos[a], side) : 0, lb = pos[b] ? longest(*pos[b], side) : 0;
    if (la != lb) return la > lb;
    int sa = pos[a] ? shortest(*pos[a], side) : 0, sb = pos[b] ? shortest(*pos[b], side) : 0;
    return sa > sb;
  });

  // 4. The trump views and ruff limits.
  const bool trumps = strain != 4 && pos[strain] && pos[strain]->n > 0;
  if (trumps) trump1(false);
  int side_trumps[2] = {};
  if (trumps)
    for (int s = 0; s < 4; ++s) {
      state.trump_len[s] = pos[strain]->hand[s].count;
      side_trumps[side_of(s)] += state.trump_len[s];
    }

  // 5. Per side and suit: the tricks of its hands, a scheme's answer when
  // one is in force, nothing for a suit the side does not hold.
  int scheme_cap[2][4];
  for (int s = 0; s < 2; ++s)
    for (int suit = 0; suit < 4; ++suit) {
      scheme_cap[s][suit] = -1;
      if (!pos[suit] || suit == strain || longest(*pos[suit], s) == 0) continue;
      scheme_tricks_req q{};
      q.suit = pos[suit];
      q.trick = 13 - r;
      for (int h = s; h < 4; h += 2) {
        q.seat = h;
        if (find_scheme_tricks(q) == 1 && q.t_kind[h] == 1)
          scheme_cap[s][suit] = std::max(scheme_cap[s][suit], std::clamp(static_cast<int>(q.t_value[h]), 0,
                                                                         longest(*pos[suit], s)));
      }
    }

  // 6. Drawing trumps and the ruffs of each seat.
  if (trumps) {
    const suit_position& t = *pos[strain];
    for (int s = 0; s < 2; ++s) {
      state.can_draw[s] = longest(t, s) >= longest(t, 1 - s) && longest(t, s) > 0;
      state.ruffs_after[s] = longest(t, s) < longest(t, 1 - s) ? 0 : std::max(0, shortest(t, s) - longest(t, 1 - s));
      state.record.side[s].view = state.view[s];
      state.record.side[s].can_draw = state.can_draw[s];
      state.record.side[s].ruffs_after = state.ruffs_after[s];
    }
    if (trace_base)
      monitor_print(CH_PLAY_IDEA, "%strump2: can draw N/S %d E/W %d, ruffs after N/S %d E/W %d\n", trace_indent(),
                    state.can_draw[0], state.can_draw[1], state.ruffs_after[0], state.ruffs_after[1]);
    if (trace_base) monitor_print(CH_PLAY_IDEA, "%smax_ruffs: ", trace_indent());
    for (int suit = 0; suit < 4; ++suit) {
      if (suit == strain || !pos[suit]) continue;
      const suit_position& p = *pos[suit];
      const lohi_result& l = get_lohi(peek_psuit(suit));
      for (int s = 0; s < 4; ++s) {
        int pa = partner_of(s);
        int own = p.hand[s].count, theirs = p.hand[pa].count;
        if (own >= theirs || state.trump_len[s] == 0) continue;
        const lohi_half& h = l.half[side_of(s)];
        if (h.tricks[s] + h.tricks[pa] == theirs) continue;  // all winners: nothing to ruff
        int n = std::min(state.ruff_limit[s], theirs - own);
        state.record.max_ruff[s][suit] = n;
        state.record.holding[s][suit][TT_R] = n;
        state.record.side[1 - side_of(s)].before_opp[suit] += n;
        if (trace_base) {
          int before = prev_seat(s), after = next_seat(s);
          bool clear = p.hand[before].count < own && state.ruff_limit[before] > 0;
          bool set = !clear && (p.hand[after].count > own || state.ruff_limit[after] == 0);
          monitor_print(CH_PLAY_IDEA, "%c %d b%d ", seat_letter_en(s), n, set ? 1 : 0);
        }
      }
    }
    if (trace_base) monitor_print(CH_PLAY_IDEA, "\n");
    // Whether the seat can ruff in some side suit: summed over the deals,
    // the share of deals in which it can.
    for (int s = 0; s < 4; ++s)
      for (int suit = 0; suit < 4; ++suit)
        if (state.record.max_ruff[s][suit] > 0) state.record.ruff_plus[s] = 1;
  }

  // 7. Each seat's estimate with the lead; its own winners; what needs partner.
  const bool opp_can_ruff[2] = {trumps && side_trumps[1] > 0, trumps && side_trumps[0] > 0};
  for (int s = 0; s < 4; ++s) {
    int est = 0, own = 0;
    int sd = side_of(s), pa = partner_of(s);
    for (int suit = 0; suit < 4; ++suit) {
      if (!pos[suit]) continue;
      const suit_position& p = *pos[suit];
      int winners = own_winners(p, s);
      own += winners;
      state.record.holding[s][suit][TT_I] = winners;
      state.record.holding[s][suit][TT_AP] = own_winners(p, pa);
      if (suit == strain && !state.can_draw[sd]) continue;
      int tops = suit_tops(strain, s, p);
      if (scheme_cap[sd][suit] >= 0) tops = std::max(tops, scheme_cap[sd][suit]);
      int ruffs = 0;
      if (trumps && suit != strain) {
        ruffs = state.record.max_ruff[s][suit] + state.record.max_ruff[pa][suit];
        if (trace)
          monitor_print(CH_PLAY_GENER, "%sget_ruff_as_trump %c %c: %d\n", trace_indent(), seat_letter_en(s),
                        suit_char(suit), ruffs);
      }
      int n = std::min(tops + ruffs, longest(p, sd) + ruffs);
      state.record.holding[s][suit][TT_AL] = n;
      state.record.holding[s][suit][TT_AN] = std::max(0, n - winners);
      est += n;
    }
    state.lead_estimate[s] = std::min(est, r);
    state.sure[s] = opp_can_ruff[sd] ? -1 : std::min(own, r);
    state.need_a[s] = std::max(0, state.lead_estimate[s] - std::min(own, r));
    state.record.tops_i[s] = std::min(own, r);
    state.record.tops_a[s] = state.lead_estimate[s];
  }
  for (int s = 0; s < 2; ++s) state.record.side[s].all = std::max(state.lead_estimate[s], state.lead_estimate[s + 2]);
  if (trace)
    monitor_print(CH_PLAY_GENER, "%sneed a: %d %d %d %d (u %d)\n", trace_indent(), state.need_a[0], state.need_a[1],
                  state.need_a[2], state.need_a[3], w);

  // 8. A decisive count.
  int rc = 0;
  bool any_need = false;
  for (int s = 0; s < 4; ++s) any_need = any_need || state.need_a[s] > 0;
  if (state.sure[X] >= 0 && state.sure[X] >= available) {
    *tally = with_side(*tally, side, available);
    rc = 1;
  } else {
    int m = std::min(state.lead_estimate[next_seat(X)], state.lead_estimate[prev_seat(X)]);
    bool x_has_trumps = trumps && side_trumps[side] > 0;
    bool safe = m >= r || (state.sure[X] >= 0 && state.sure[X] + m >= r);
    if (!any_need && !x_has_trumps && safe) {
      int o = std::clamp(m, 0, r);
      *tally = with_side(with_side(*tally, other, o), side, r - o);
      rc = 1;
    }
  }

  // 9. Without a decisive count: the transfers of each side, suit by suit.
  if (!rc && trace) {
    monitor_print(CH_PLAY_GENER, "%schanges for %s\n", trace_indent(), side_names[side]);
    monitor_print(CH_PLAY_GENER, "%sci:", trace_indent());
    for (int suit = SPADES; suit >= CLUBS; --suit) {
      if (!pos[suit]) continue;
      monitor_print(CH_PLAY_GENER, " %c%s d%d t%d ", suit_char(suit), transfer_word(*pos[suit], X),
                    state.record.holding[X][suit][TT_AN], state.record.holding[X][suit][TT_AL]);
    }
    monitor_print(CH_PLAY_GENER, "\n");
  }

  // 10. What the trump play of the side on lead should be.
  trick_estimate& e = state.record;
  e.delta_tricks = std::max(0, state.lead_estimate[X] - std::min(std::max(state.sure[X], 0), r));
  for (int suit = 0; suit < 4; ++suit) e.ruffs += e.max_ruff[X][suit] + e.max_ruff[P][suit];
  if (trumps) {
    int opp_ruffs = 0;
    for (int suit = 0; suit < 4; ++suit) opp_ruffs += e.side[side].before_opp[suit];
    e.avoid = !state.can_draw[side] && side_trumps[side] > 0;
    e.should = e.ruffs > state.ruffs_after[side];
    e.now = state.can_draw[side] && side_trumps[other] > 0 && !e.should;
    e.weak = opp_ruffs > 0;
    if (trace_base)
      monitor_print(CH_PLAY_IDEA, "%strump3: dtri %d dru %d  avoid %d should %d now %d weak %d\n", trace_indent(),
                    e.delta_tricks, e.ruffs, e.avoid, e.should, e.now, e.weak);
  }
  if (trace)
    monitor_print(CH_PLAY_GENER, "%s<-- via_tt rc %d, q %d, cash %d - %s\n", trace_indent(), rc, state.lead_estimate[X],
                  std::max(state.sure[X], 0), tally_text(*tally).c_str());
  return rc;
}

trick_tally estimate_whole(int seat, int tricks, int declarer_tricks, trick_tally sure) {
  trick_tally t = sure;
  const int r = std::max(tricks, 0), X = seat & 3, side = side_of(X);
  if ((via_tt(X, r, declarer_tricks, &t) & 0xFF) == 1 && tally_tricks(t, 0) + tally_tricks(t, 1) == r) return t;
  const int own = std::clamp(state.lead_estimate[X], 0, r);
  const int opp = std::clamp(std::min(state.lead_estimate[next_seat(X)], state.lead_estimate[prev_seat(X)]), 0, r);
  const int low = std::min(static_cast<int>(tally_tricks(sure, side)), r);
  const int high = std::max(low, r - std::min(static_cast<int>(tally_tricks(sure, 1 - side)), r));
  const int x = std::clamp((own + r - opp) / 2, low, high);
  return with_side(with_side(sure, side, x), 1 - side, r - x);
}

int old_dcl_tops(dcl_tops_request& req) {
  const int X = req.seat & 3;
  if (!req.skip_estimate) {
    req.estimating = 1;
    trick_tally t = 0;
    trump_tricks(X, req.tricks, &t);
    req.rc = via_tt(X, req.tricks, req.declarer_tricks, &t);
    req.tally = t;
    req.estimating = 0;
  }
  int result = 0;
  bool counted = false;
  if (req.check_tops) {
    int tops = 0;
    int strain = strain_now();
    const int counted_seat = req.tops_seat >= 0 ? req.tops_seat & 3 : X;
    for (int suit = 0; suit < 4; ++suit) {
      const suit_position* p = position_of_suit(suit);
      if (!p || req.played[suit]) continue;
      tops += get_tt_from_my_hand(strain, counted_seat, *p, 13, 13, 13, false);
    }
    // Only the leading side's own count tells which of its seats should win.
    counted = side_of(counted_seat) == side_of(X);
    if (trace_on.gener[5]) monitor_print(CH_PLAY_GENER, "%sold_dcl_tops %d\n", trace_indent(), tops);
    if (tops + req.base > req.limit) result |= 1;
  }
  const int trump_suit = strain_now();
  for (int suit = 0; suit < 4; ++suit) {
    scen_request& q = req.requests[suit];
    std::memset(q.key, 0, sizeof q.key);
    q.key[1] = static_cast<uint8_t>(X);
    for (int s = 0; s < 2; ++s) {
      uint8_t mode = 1;
      if (req.rc == 1) mode = suit == trump_suit && tally_tricks(req.tally, s) >= 2 ? 1 : 2;
      q.key[2 + s] = mode;
      uint8_t flags = 0;
      if (state.need_a[s] > 0) flags |= 8;
      if (state.need_a[s + 2] > 0) flags |= 16;
      q.key[4 + s] = flags;
    }
    // A hand whose side counts nothing in the suit with it on lead is not
    // worth a transfer; the suit's longest hand always is.
    const suit_position* p = position_of_suit(suit);
    for (int s = 0; s < 4; ++s)
      q.key[6 + s] = state.record.holding[s][suit][TT_AL] == 0 && !(p && p->longest_seat == s && p->hand[s].count > 0);
    if (counted) mark_winning_seat(q.key + 4, suit);
    if (req.first) std::memcpy(req.first[suit].key, q.key, sizeof q.key);
  }
  return result;
}
