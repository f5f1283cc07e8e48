// The quick trick estimate of a suit: who wins the rounds of the suit and
// with which cards, played out round by round from the suit position
// alone, and the high boundary down to which the cards are top winners.
#include <algorithm>
#include <cstring>

#include "playengine/engine.h"

namespace {

constexpr int MAX_LISTED = 6;

struct lohi_work {
  // Local copies of what the rules read: the writes to the result are byte
  // writes, which the compiler must otherwise assume to change the position.
  uint8_t owners[16];
  int counts[5];
  lohi_half& h;
  int j = 0;  // the next slot
  int m = 0;  // the highest relative order that wins a listed trick

  lohi_work(const suit_position& p, lohi_half& half) : h(half) {
    owners[0] = NO_SEAT;  // order -1
    std::memcpy(owners + 1, p.owner_by_order, 14);
    owners[15] = NO_SEAT;
    for (int s = 0; s < 4; ++s) counts[s] = p.hand[s].count;
    counts[4] = 0;
  }
  int owner(int i) const { return owners[i + 1]; }
  int count(int s) const { return counts[s < 4 ? s : 4]; }

  void put(int slot, int card, int winner) {
    h.card[slot] = static_cast<uint8_t>(card);
    h.winner[slot] = static_cast<uint8_t>(winner);
  }
  void list(int card, int winner) {
    if (j >= LOHI_SLOTS) return;
    put(j, card, winner);
    h.second[j] = NO_SEAT;
    if (is_seat(winner)) ++h.tricks[winner];
    ++j;
  }
  // Replaces the trick of a slot, moving the trick from one seat to another.
  void replace(int slot, int card, int winner) {
    int before = h.winner[slot];
    if (is_seat(before)) --h.tricks[before];
    put(slot, card, winner);
    if (is_seat(winner)) ++h.tricks[winner];
  }
};

int top_of(const suit_position& p, int seat) {
  return p.hand[seat].count > 0 ? p.card_lists[p.hand[seat].start] : NO_ORDER;
}

// The finesse form of a half: the other side holds exactly two cards at
// most per hand, and the leading side's top two are split around them.
bool finesse_half(lohi_work& w, int k) {
  int o0 = w.owner(0), o1 = w.owner(1);
  if (!is_seat(o0) || !is_seat(o1)) return false;
  int p0 = partner_of(o0), p1 = partner_of(o1);
  if (side_of(o0) == side_of(o1) || o1 == next_seat(o0) || w.count(o0) == 1 || w.count(o1) > 2 ||
      w.count(p0) < 1 || w.count(p1) > 2 || (w.count(o1) != 2 && w.count(p1) != 2) || w.owner(2) != p0)
    return false;
  int o3 = w.owner(3), o4 = w.owner(4);
  w.list(0, o0);
  if (o3 == o0 || o3 == p0) {
    if (w.count(o1) >= 2) w.h.second[0] = static_cast<uint8_t>(p0);
    if (o3 == p0) {
      w.list(2, p0);
      w.m = 2;
    } else {
      w.list(3, o0);
      w.m = 3;
    }
  } else if (o3 == o1) {
    w.list(1, o1);
    w.m = 3;
    if (side_of(o1) == k && w.count(p0) >= 2) {
      if (w.count(p1) <= 0) w.replace(1, 2, p0);
      else w.h.second[0] = static_cast<uint8_t>(p1);
    }
  } else if (o3 == p1) {
    if (w.count(o1) < 2 || w.count(p1) < 2) {
      if (w.count(o1) == 1) {
        if (w.count(p0) >= 2) {
          w.list(2, p0);
          w.m = 3;
        } else {
          w.list(3, p1);
          w.m = 4;
        }
      } else {
        if (o4 == o1) {
          w.list(4, o1);
        } else {
          w.list(4, o4);
          w.h.second[0] = static_cast<uint8_t>(p0);
        }
        w.m = 4;
      }
    } else {
      w.list(3, p1);
      w.m = 4;
      if (side_of(o1) == k && w.count(p0) >= 2) {
        if (o4 != o1 && o4 != p1) w.replace(1, 4, o4);
        else w.h.second[0] = static_cast<uint8_t>(p1);
      }
    }
  }
  return true;
}

void general_half(lohi_work& w, int k, int rounds) {
  int pending[4] = {0, 0, 0, 0};
  int deferred = -1;
  if (rounds <= 0) return;
  for (int i = 0; i < 13; ++i) {
    int s = w.owner(i);
    if (!is_seat(s)) break;
    int p = partner_of(s), nx = w.owner(i + 1), pv = w.owner(i - 1);
    int cs = w.count(s), cp = w.count(p);
    int lho = next_seat(s), rho = prev_seat(s);
    bool test = false;
    if (w.j < cs) {
      test = true;
    } else if (w.j >= cp) {
      // Neither hand of the pair has a card for this round.
    } else if (nx != p && pv != p) {
      if (i == 1) {
        pending[pv] = 0;
        w.m = std::max(w.m, 1);
      }
    } else if (pv == p && (w.j == 0 || w.h.card[w.j - 1] != i - 1)) {
      w.list(i - 1, p);
      ++pending[s];
      w.m = std::max(w.m, i);
    } else if (nx == p && pending[rho] > 0) {
      ++i;
      w.list(i, p);
      --pending[rho];
      ++pending[s];
      w.m = std::max(w.m, i);
    } else {
      test = true;
    }

    if (test) {
      if (w.j + 2 <= cs) ++pending[s];
      int x = pending[lho];
      bool trick = false;
      if (side_of(s) == k) {
        if (x > 0) --pending[lho];
        else if (cp != 0) trick = true;
        else if (pending[rho] > 0) --pending[rho];
        else trick = true;
      } else if (w.count(rho) <= 0 || x <= 0) {
        trick = true;
      } else {
        --pending[lho];
        if (w.j > 0 && w.h.winner[w.j - 1] == lho && (nx == lho || nx == rho))
          w.h.second[w.j - 1] = static_cast<uint8_t>(rho);
        if (cs >= 3 && w.j == 1 && w.count(rho) == 1 && (nx == lho || nx == rho)) {
          w.list(i, s);
          deferred = 1;
          w.m = std::max(w.m, i);
        }
      }
      if (trick) {
        if (deferred >= 0 && deferred == w.j - 1) {
          // The deferred trick is played after this one.
          ++w.h.tricks[s];
          uint8_t card = w.h.card[deferred], winner = w.h.winner[deferred];
          w.put(w.j, card, winner);
          w.h.second[w.j] = NO_SEAT;
          w.put(deferred, i, s);
          deferred = -1;
          ++w.j;
        } else {
          w.list(i, s);
        }
        w.m = std::max(w.m, i);
      }
    }
    if (w.j >= rounds || w.j >= MAX_LISTED) break;
  }
}

// The shorter hand of a pair takes its winner first.
void shorter_hand_first(const suit_position& p, lohi_half& h) {
  int a = h.winner[0], b = h.winner[1];
  if (!is_seat(a) || !is_seat(b) || b != partner_of(a) || p.hand[a].count <= p.hand[b].count) return;
  std::swap(h.card[0], h.card[1]);
  h.winner[0] = static_cast<uint8_t>(b);
  h.winner[1] = static_cast<uint8_t>(a);
  h.second[0] = h.second[1];
  h.second[1] = static_cast<uint8_t>(a);
}

// A hand that takes all its cards as tricks opposite a longer partner
// cashes them first, so that it does not block the suit.
void unblock(const suit_position& p, lohi_half& h, int listed) {
  for (int q = 0; q < 4; ++q) {
    int cq = p.hand[q].count;
    int partner = partner_of(q);
    if (cq <= 0 || h.tricks[q] != cq || h.winner[0] == q || p.hand[partner].count <= cq) continue;
    int t = 0;
    while (t < 13 && p.owner_by_order[t] == partner) ++t;
    if (t >= 13 || p.owner_by_order[t] != q || t + cq > listed) continue;
    uint8_t card[LOHI_SLOTS], winner[LOHI_SLOTS], second[LOHI_SLOTS];
    int out = 0;
    for (int s = t; s < t + cq; ++s, ++out) {
      card[out] = h.card[s];
      winner[out] = static_cast<uint8_t>(q);
      second[out] = h.second[s];
    }
    for (int s = 0; s < t; ++s, ++out) {
      card[out] = h.card[s];
      winner[out] = h.winner[s];
      second[out] = h.second[s];
    }
    std::memcpy(h.card, card, static_cast<size_t>(out));
    std::memcpy(h.winner, winner, static_cast<size_t>(out));
    std::memcpy(h.second, second, static_cast<size_t>(out));
  }
}

int run_end(const suit_position& p, int from) {
  int owner = p.owner_by_order[from];
  int b = from;
  while (b + 1 < 13 && p.owner_by_order[b + 1] == owner && is_seat(owner)) ++b;
  return b;
}

// The boundary while a trick of the suit is in progress.
int adjust_for_trick(const suit_position& p, int boundary, int rounds) {
  const simtr* t = p.trick;
  if (!t || t->count == 0 || t->count > 3) return boundary;
  int win_card = t->card[t->winner & 3];
  if (card_suit(win_card) != p.suit) return boundary;
  int next = (t->leader + t->count) & 3;
  if (p.hand[next].count <= 0) return boundary;
  int c = t->count;
  bool adjusted = false;
  auto owner = [&](int i) { return i >= 0 && i < 13 ? p.owner_by_order[i] : NO_SEAT; };
  if (rounds >= 2 && boundary < rounds && is_seat(owner(boundary + 1)) && is_seat(owner(boundary)) &&
      side_of(owner(boundary + 1)) != side_of(owner(boundary))) {
    ++boundary;
    adjusted = true;
  }
  int w = p.order_by_rank[card_rank(win_card)];
  if (w != NO_ORDER && w > boundary) {
    if (c < 3) {
      bool all_below = true;
      for (int pos = c; pos <= 2; ++pos) {
        int seat = (t->leader + pos) & 3;
        if (p.hand[seat].count > 0 && top_of(p, seat) < boundary) all_below = false;
      }
      if (all_below) {
        boundary = w - 1;
        adjusted = true;
      }
    } else {
      boundary = w - 1;
      adjusted = true;
    }
  }
  if (c < 3) {
    int best = NO_ORDER;
    for (int pos = c + 1; pos <= 3; ++pos) {
      int seat = (t->leader + pos) & 3;
      if (p.hand[seat].count > 0) best = std::min(best, top_of(p, seat));
    }
    if (best != NO_ORDER && best > boundary) {
      boundary = best - 1;
      adjusted = true;
    }
  }
  if (adjusted && boundary >= 0 && boundary < 13) boundary = run_end(p, boundary);
  return boundary;
}

}  // namespace

void eval_lohi(const suit_position& p, lohi_result& out) {
  out = lohi_result{};
  for (lohi_half& h : out.half) {
    std::memset(h.card, NO_ORDER, sizeof h.card);
    std::memset(h.winner, NO_SEAT, sizeof h.winner);
    std::memset(h.second, NO_SEAT, sizeof h.second);
  }
  if (p.n == 0) return;

  int ls = p.long_side & 1, os = p.other_side & 1;
  int partner_excess = p.short_len[ls] - p.long_len[os];
  int long_excess = p.long_len[ls] - p.short_len[ls];
  if (partner_excess < 0) {
    long_excess += partner_excess;
    partner_excess = 0;
  }
  out.partner_excess = static_cast<int8_t>(partner_excess);
  out.long_excess = static_cast<int8_t>(long_excess);

  int rounds = p.long_len[os];
  int m = 0;
  for (int k = 0; k < 2; ++k) {
    lohi_work w(p, out.half[k]);
    if (rounds != 2 || !finesse_half(w, k)) general_half(w, k, rounds);
    shorter_hand_first(p, out.half[k]);
    unblock(p, out.half[k], w.j);
    m = std::max(m, w.m);
  }
  int boundary = run_end(p, m);
  out.boundary = static_cast<uint8_t>(adjust_for_trick(p, boundary, rounds));
}
