// The discard evaluation: which card of a suit a hand that cannot follow
// would throw, and what it costs. Rule groups on the suit position decide
// in a fixed order; the last one simulates the discard, compares the quick
// estimates before and after, and keeps its answers in a small memo.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

// Answers a discard_request with a card, as a relative order, and a cost: p.n minus an order plus
// the base set by the deciding rule, so low cards and small bases are cheap. eval_discards builds
// one discard_rules object per call and tries its groups; a case they leave open goes to the memo
// and, without a match there, to simulate. While simulate runs, memo_entry points at the new
// entry, and no() writes the flags it reads into that entry's key. The groups append their words
// to one static buffer, which eval_discards empties at the start of a call.
char g_reason[192];
size_t g_reason_len;

// Text that does not fit is cut: the length stops at 191, which leaves the last byte for the
// terminating zero.
void word(const char* text) {
  size_t n = std::strlen(text);
  if (g_reason_len + n >= sizeof g_reason) n = sizeof g_reason - 1 - g_reason_len;
  std::memcpy(g_reason + g_reason_len, text, n);
  g_reason_len += n;
  g_reason[g_reason_len] = 0;
}

// The request bytes 2 to 23 as a key: position 0 is byte 2.
constexpr int KEY_FIRST = 2;
// The value that marks a key byte as not compared. Bytes 2 to 6 (seat, w, o and dd) have none and
// return 0, so they must match exactly.
uint8_t wildcard_of(int byte) {
  if (byte == 7 || byte == 8 || (byte >= 16 && byte <= 23)) return 15;
  if (byte == 10 || byte == 11) return 127;
  if (byte >= 12 && byte <= 15) return 2;
  return 0;
}
// Where wildcard_of returns 0 a stored 0 is an ordinary value, hence the test on w. Byte 9 is the
// unused request byte and is skipped whatever it holds.
bool key_byte_is_wild(int byte, uint8_t value) {
  uint8_t w = wildcard_of(byte);
  return (w != 0 && value == w) || byte == 9;
}

struct discard_rules {
  const suit_position& p;
  const lohi_result& l;
  discard_request& req;
  discard_memo::entry* memo_entry = nullptr;  // set while the simulation group decides

  int s, pa, cs, cp, n, b, ll_x, sl_x, o[4];
  bool o_set;
  int card = 0, base = 0;
  int thrown = -1;  // a card thrown other than the one the cost is counted from

  discard_rules(const suit_position& pos, const lohi_result& lohi, discard_request& r) : p(pos), l(lohi), req(r) {
    s = req.seat & 3;
    pa = partner_of(s);
    cs = p.hand[s].count;
    cp = p.hand[pa].count;
    n = p.n;
    b = l.boundary;
    // The opponents' longer holding is the number of rounds one of them can follow; the groups
    // measure our length and our winners against it.
    ll_x = p.long_len[1 - side_of(s)];
    sl_x = p.short_len[1 - side_of(s)];
    for (int i = 0; i < 4; ++i) o[i] = p.owner_by_order[i];
    o_set = req.o != 0;
  }
  // A void seat gives 15, which compares as lower than any real card because orders in play end at
  // 12.
  int top(int seat) const { return p.hand[seat].count > 0 ? p.card_lists[p.hand[seat].start] : NO_ORDER; }
  int bottom(int seat) const {
    return p.hand[seat].count > 0 ? p.card_lists[p.hand[seat].start + p.hand[seat].count - 1] : NO_ORDER;
  }
  bool ours(int seat) const { return is_seat(seat) && side_of(seat) == side_of(s); }
  // During the simulation the flag read is also stored in the key: seat 2 is request byte 14, key
  // position 12. A flag that was not read keeps its wildcard, so the answer also serves requests
  // that differ in it. Code run from simulate must therefore read these flags through here, not
  // straight from req.
  bool no(int seat) {
    if (memo_entry) memo_entry->key[12 + seat - KEY_FIRST] = req.no[seat];
    return req.no[seat] != 0;
  }
  // "many" replaces the base when m is below 2 and o is clear.
  void many_or(int value, int many) {
    if (!o_set && req.m < 2) {
      word("many ");
      base = many;
    } else {
      base = value;
    }
  }

  bool top_one_one();
  bool high_two();
  bool weak_short();   // false: go on to the simulation
  void single_card();
  bool long_suit();    // false: go on to the simulation
  void simulate();
};

// Each partner has one card and together they are the two highest, so both would fall in the same
// round.
bool discard_rules::top_one_one() {
  if (!(ours(o[0]) && ours(o[1]) && cs == 1 && cp == 1)) return false;
  if (!no(pa)) base = 10;
  else if (!o_set) base = o[0] == pa ? 280 : 250;
  else base = o[0] == pa ? 1170 : 900;
  // Levels the two cases when both flags are set: with o set 900 + 270 gives the 1170 used when
  // partner has the top card, and with o clear 250 + 30 gives 280.
  if (o[0] == s && no(s)) base += o_set ? 270 : 30;
  card = top(s);
  return true;
}

// Two cards, at least one of them among the top two, with the side owning both of those. The cases
// split on partner's length, then on whether the winners outlast the opponents' longer holding x.
// Cost is counted from the lower card even where thrown names the higher one.
bool discard_rules::high_two() {
  bool holds01 = o[0] == s || o[1] == s;
  if (!(cs == 2 && holds01 && ours(o[0]) && ours(o[1]))) return false;
  card = bottom(s);
  int x = ll_x;
  bool both = o[0] == s && o[1] == s;
  auto cannot_reach = [&] {
    word("cannot reach pa ");
    if (o_set) base = 900;
    else many_or(510, 70);
  };
  auto lose_trans = [&] {
    word(" lose trans ");
    base = o_set ? 670 : 70;
  };
  if (cp < 2) {
    word("our tt ");
    // With both top cards in this hand and a single small card opposite, dead stays false whatever
    // the flag says.
    bool dead = (o[0] == pa || o[1] == pa || cp == 0) && no(s);
    if (!o_set && req.m < 2) {
      word("many ");
      base = 70;
    } else if (dead) {
      word("/dead ");
      base = o_set ? 80 : 75;
    } else {
      base = o_set ? 910 : 255;
    }
    if (x > 1) {
      word("+ opp dev ");
      base += 200 + 13 * x;
    }
  } else if (cp == 2) {
    if (both && o[2] != pa && x > 1) {
      word("throw trick ");
      if (o_set) base = 1100;
      else many_or(710, 270);
      word("+ opp dev ");
      base += 13 * x;
    } else {
      lose_trans();
    }
  } else if (both) {
    // Throwing a top card costs a trick unless partner's next cards cover the rounds: order 2 is
    // enough against x = 2, orders 2 and 3 against x = 3. With o clear, m at least 2 and x = 4 the
    // base is 720 + 52 = 772.
    if (x > 1 && !(o[2] == pa && x == 2) && !(o[3] == pa && o[2] == pa && x <= 3)) {
      word("throw trick ");
      if (o_set) base = 2020;
      else many_or(720, 270);
      word("+ opp dev ");
      base += 13 * x;
    } else if (!no(pa)) {
      word("throw blocking ");
      base = 5;
    } else {
      cannot_reach();
    }
  } else if (o[2] == s) {
    if (x < 3 || (o[3] == pa && x == 3)) {
      if (no(pa)) {
        cannot_reach();
      } else {
        word("throw blocking ");
        base = 10;
        // Holding orders 0 and 2 with partner's 1 between them, the hand throws the top card to
        // get out of partner's way. With orders 1 and 2 the two are neighbours, so the lower one
        // does.
        if (o[0] == s) thrown = 0;
      }
    } else {
      word("need high cards ");
      if (o_set) base = 900;
      else many_or(510, 70);
    }
  } else {
    if (x > 1 && !(o[2] == pa && x == 2) && !(o[3] == pa && x == 3)) {
      lose_trans();
    } else {
      word("throw blocking ");
      base = 10;
      // The other card is a small one, so the high card is what blocks partner's suit and is the
      // one to go.
      thrown = top(s);
    }
  }
  return true;
}

// Called when the whole holding lies below the boundary and is no longer than the opponents'
// longer one. It returns false when partner's length or high cards could still give these small
// cards a use.
bool discard_rules::weak_short() {
  card = bottom(s);
  if (cp == 0) {
    word("only small - pa none ");
  } else if (cp > ll_x || top(pa) <= b) {
    if (cs >= 3 && top(pa) <= 1) word("not needed length ");
    else if (no(s)) word("small - cannot get lead ");
    else return false;
  } else {
    word("only small - pa also ");
  }
  base = 5;
  return true;
}

void discard_rules::single_card() {
  card = top(s);
  int r = 0;
  if (cp > 0 && std::abs(top(pa) - top(s)) == 1) {
    r = 1;
    // Counts the winners partner keeps after the discard. With order 0 here and 1, 2, 3 opposite r
    // is 3; with 1 here and 0, 2, 3 opposite it is 3 as well.
    for (int at = std::max(top(pa), top(s)) + 1; at < 13 && p.owner_by_order[at] == pa; ++at) ++r;
  }
  bool pair_on_top = (o[0] == s && o[1] == pa) || (o[0] == pa && o[1] == s);
  int op = 1 - side_of(s);
  auto finesse_rules = [&](const char* finess, const char* block, const char* loss) {
    // The second-highest card is alone here and an opponent holds the top one with at least one
    // more card. The price depends on whether that opponent sits just before this hand.
    if (!o_set && sl_x > 0 && o[1] == s && is_seat(o[0]) && p.hand[o[0]].count >= 2) {
      if (o[0] == prev_seat(s)) {
        word(finess);
        base = 10 * ll_x + 150;
      } else {
        word(block);
        base = 30;
      }
    } else {
      word(loss);
      base = 10;
    }
  };
  if (pair_on_top) {
    // An opponent still has a card once partner's winners are gone. With r = 2 and ll_x = 3 the
    // base is 30 * 3 + 200 = 290.
    if (r < ll_x) {
      word("lose later trick ");
      base = r == 1 ? 30 * ll_x + 300 : r == 2 ? 30 * ll_x + 200 : r == 3 ? 30 * ll_x + 100 : 10;
    } else {
      word("probably no loss ");
      base = 30;
    }
  } else if (o[0] == s) {
    word("throw tt ");
    int their_short = p.short_seat[op], their_long = p.long_seat[op];
    if (!p.equal_len[op] && req.w == their_short && no(their_long)) {
      if (cp == 0 && no(s)) {
        word("dead + opp dead ");
        base = 930;
      } else {
        word("opp dead");
        base = 1000;
      }
    } else {
      base = cp == 0 && no(s) ? 1000 : 2000;
    }
    // Seats s and s + 2 are partners, so this bit tells the two hands of a side apart within its
    // tf byte.
    int bit = s < 2 ? 8 : 16;
    if (cp > 0 && no(s) && (req.tf[side_of(s)] & bit)) {
      word(" last trans");
      base += 930;
    }
  } else if (cp == 0) {
    if (req.spare[pa] < 1) {
      word("no loss 0 ");
      base = 10;
    } else {
      word("pa may ruff ");
      base = 90;
    }
  } else if (o[0] == pa) {
    if (!no(pa)) {
      word("lose trans ");
      base = o_set ? 200 * cp + 270 : 20 * cp + 30;
    } else {
      word("lose trans to top ");
      base = o_set ? 1170 : 280;
    }
  } else {
    if (cp == 1) {
      finesse_rules("opp may finess 1 ", "block opp transfer 1 ", "no loss 1 ");
    } else {
      base = 10;
      bool s1 = o[1] == s, s2 = o[2] == s, p1 = o[1] == pa, p2 = o[2] == pa;
      if (((p1 && s2) || (p2 && s1)) && ll_x > 1 && o[3] != pa) {
        word("throw save 2 holding ");
        base = 13 * ll_x + 200;
      }
      if (p2 && o[3] == s && ll_x > 2 && !s1 && !p1 && cp > 2) {
        word(" throw save 3 holding ");
        base = 13 * ll_x + 100;
      }
      if (p1) {
        word(" - lose trans to second ");
        base += 30;
      }
      // Runs when none of the holding rules above has changed the base, so it cannot overwrite
      // their price.
      if (base == 10) finesse_rules("opp may finess 2 ", "block opp transfer 2 ", "no loss 2 ");
    }
    if (req.trumps[s] > 0) {
      if (req.spare[s] == 0) {
        word(" may protect ");
        base -= 7;
      } else {
        word(" may ruff ");
        // This can push the base below zero, for example 10 - 15 = -5; eval_discards counts a
        // negative base as 0.
        base -= 15;
      }
    }
  }
}

// Reached when this hand is longer than either opponent. If it is also longer than partner, the
// listed tricks of the two opponents decide; otherwise it settles just the cases where our top
// cards cover every round an opponent can follow, and leaves the rest to the simulation.
bool discard_rules::long_suit() {
  card = bottom(s);
  if (cp < cs) {
    const lohi_half& h = l.half[side_of(s)];
    int t = h.tricks[next_seat(s)] + h.tricks[prev_seat(s)];
    if (t == 0) {
      word("my tt - no opp win ");
      bool dead = cp == 0 && no(s);
      if (!o_set) {
        if (req.a < cs) {
          word("many ");
          base = 70;
        } else if (dead) {
          word("/dead ");
          base = 70;
        } else {
          base = 250;
        }
        base += 15 - 5 * cs;
      } else {
        base = 900;
        if (dead) {
          word("/dead ");
          base = 70;
        }
        base += 30 - 10 * cs;
      }
    } else {
      int k = 0;
      for (int i = 0; i < 13; ++i) {
        int owner = p.owner_by_order[i];
        if (owner != s && owner != pa) break;
        // A card in the side's unbroken top run counts while its order is below its owner's
        // length, a rough allowance for partners' winners falling together.
        if (i < (owner == s ? cs : cp)) ++k;
      }
      // The cards left after the opponents' tricks and our top run. With cs = 5, t = 1 and k = 2
      // it is 2: if a is 1 the length is not needed, and if a is 2 with o set the base is 200 - 30
      // + 0 = 170.
      int rest = cs - t - k;
      if (req.a < rest) {
        word("not needed length ");
        base = 5;
      } else {
        word("lose len trick ");
        if (o_set) {
          base = 200 - 30 * t + 10 * (k - rest);
        } else if (req.dd[0] == 0 && (!no(s) || t < cp)) {
          base = 100 - 9 * t;
        } else {
          word("/dead ");
          base = 40 - 9 * t;
        }
      }
    }
    return true;
  }
  bool no_loss = ll_x == 0 || (ll_x == 1 && ours(o[0])) || (ll_x == 2 && ours(o[0]) && ours(o[1]));
  if (!no_loss) return false;
  word("no loss l ");
  base = 10;
  return true;
}

struct estimate_view {
  int t[2], r[2], x[2];
};

// Boils one half of an estimate down to figures per side: t the listed tricks, r the unbroken run
// from the first listed trick, x the extra length tricks of the long side. Winners of sides 0, 0,
// 1 give r[0] = 2 and r[1] = 0.
estimate_view view_of(const suit_position& p, const lohi_result& l, int h) {
  estimate_view v{};
  const lohi_half& half = l.half[h];
  for (int k = 0; k < 2; ++k) {
    v.t[k] = half.tricks[k] + half.tricks[k + 2];
    if (is_seat(half.winner[0]) && side_of(half.winner[0]) == k) {
      int run = 0;
      while (run < LOHI_SLOTS && is_seat(half.winner[run]) && side_of(half.winner[run]) == k) ++run;
      v.r[k] = run;
    }
    v.x[k] = p.n > 0 && (p.long_side & 1) == k ? l.long_excess + l.partner_excess : 0;
  }
  for (int k = 0; k < 2; ++k)
    if (v.t[1 - k] == 0) v.r[k] += v.x[k];
  return v;
}

void discard_rules::simulate() {
  card = bottom(s);
  suit_position after = p;
  card_del(after, s, make_card(p.rank_by_order[bottom(s)], p.suit));
  // The copy starts with the trick pointer of p. A record is freed here when card_del has left a
  // different one; the one belonging to p must survive, and clearing the pointer keeps the copy
  // from using it.
  if (after.trick && after.trick != p.trick) free_play_elem(after.trick, sizeof(simtr));
  after.trick = nullptr;
  summarise_position(after, false);
  summarise_position(after, true);
  lohi_result fresh;
  eval_lohi(after, fresh);

  // Both views must be taken from the same half, or the differences would compare different leads.
  // It is chosen from the position before the discard.
  int h = p.long_len[0] != p.long_len[1] || req.w == NO_SEAT ? (p.long_side & 1) : side_of(req.w);
  estimate_view was = view_of(p, l, h), now = view_of(after, fresh, h);
  int me = side_of(s), op = 1 - me;
  int d[2], e[2], tx_old[2], tx_new[2];
  for (int k = 0; k < 2; ++k) {
    // Positive means the side loses by the discard, negative that it gains. So d[me] > 0 is a
    // shorter run for us and d[op] < 0 a longer one for the opponents.
    d[k] = was.r[k] - now.r[k];
    e[k] = (was.t[k] - now.t[k]) + (was.x[k] - now.x[k]);
    tx_old[k] = was.t[k] + was.x[k];
    tx_new[k] = now.t[k] + now.x[k];
  }
  int op_long = p.long_seat[op];
  auto dead1 = [&] {
    bool a_holds = cp <= was.r[op];
    bool no_s = a_holds && no(s);  // read (and keyed) before the flag decides
    return req.dd[0] != 0 || no_s;
  };
  auto dead2 = [&] {
    // Our remaining run lasts at least as long as the opponents' shorter hand can follow.
    bool bm = now.r[me] >= sl_x;
    if (bm && no(op_long)) return now.r[me] > 0 || req.dd[1] != 0 || (req.w != NO_SEAT && side_of(req.w) == me);
    return req.dd[1] != 0;
  };
  // The later tests override or raise the earlier ones. Two cards with the top one within the
  // boundary and o set end at 25, or at 60 if the bottom one is within it too and dead1 is false.
  auto no_loss = [&] {
    word("no loss g ");
    base = 15;
    if (cs < cp && !o_set) {
      word("shorter ");
      base = 10;
    }
    if (bottom(s) <= b && !dead1()) {
      word("<= lohi ");
      base = 50;
    }
    if (cs == 2 && top(s) <= b) {
      if (!o_set) {
        word("<= lohi ");
        base = 50;
      } else {
        word("/reduce 2 ");
        base += 10;
      }
    }
  };
  auto my_tt = [&] {
    word("my tt ");
    if (o_set) {
      base = 930 - 10 * cs;
    } else if (now.r[me] < req.a) {
      if (dead1()) {
        word("/dead ");
        base = 70;
      } else {
        base = 265 - 5 * cs;
      }
    } else {
      word("many ");
      base = 70;
    }
  };
  auto halve_when_dead = [&] {
    if (dead2()) {
      word("/dead ");
      base /= 2;
    }
  };

  // The chain looks first at the runs d, then at the totals e, so gaining or losing a top trick
  // outweighs a length trick. Here our run holds and theirs grows: d[op] = -2 with o clear costs
  // 2400, or 480 when dead.
  if (d[me] < 1 && d[op] < 0) {
    word("stop against tt ");
    bool dead = dead2();
    if (dead) word("/dead ");
    if (!o_set) base = dead ? 240 * -d[op] : 1200 * -d[op];
    else base = dead ? 100 : 500;
  } else if (d[me] < 1) {
    if (e[me] < 1 && e[op] < 0) {
      base = o_set ? 100 + 10 * tx_old[me] : 200 + 10 * tx_new[op];
      halve_when_dead();
    } else if (e[me] < 1) {
      no_loss();
    } else if (e[op] < 0) {
      word("lose trick against opp ");
      base = 13 * (o_set ? tx_old[me] : tx_new[op]) + 200;
      halve_when_dead();
    } else if (req.a <= now.x[me]) {
      no_loss();
    } else {
      word("lose len trick ");
      if (o_set) {
        base = 10 * (tx_old[me] - tx_old[op]) + 200;
      } else if (dead1()) {
        word("/dead ");
        base = 40 - 9 * tx_new[op];
      } else {
        base = 100 - 9 * tx_new[op];
      }
    }
  } else if (d[op] < 0) {
    int wp = is_seat(req.w) ? partner_of(req.w) : NO_SEAT;
    // The seat named by w is an opponent void in this suit and its partner's flag is set, so the
    // opponents' longer run is left out and our own loss alone is priced.
    if (is_seat(req.w) && side_of(wp) == op && p.hand[req.w].count == 0 && no(wp)) {
      word("no opp trans ");
      my_tt();
    } else {
      word("single stop tt ");
      // Our loss and their gain add up: d[me] = 1 and d[op] = -1 give 2000.
      base = 1000 * (d[me] - d[op]);
    }
  } else if (e[op] < 0) {
    word("stop tt ");
    base = o_set ? 850 : 1000 - 100 * now.r[me];
  } else {
    my_tt();
  }
}

bool key_matches(const discard_memo::entry& e, const discard_request& req) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&req);
  for (int i = 0; i < MEMO_KEY; ++i) {
    int byte = KEY_FIRST + i;
    if (key_byte_is_wild(byte, e.key[i])) continue;
    if (e.key[i] != bytes[byte]) return false;
  }
  return true;
}

// The memo entry that answers the request, relinked as the newest; null
// when none does.
discard_memo::entry* memo_find(discard_memo& memo, const discard_request& req) {
  int prev = 0;
  for (int at = memo.newest; at; prev = at, at = memo.entries[at - 1].link) {
    discard_memo::entry& e = memo.entries[at - 1];
    if (!key_matches(e, req)) continue;
    // The order matters for choosing which entry to replace, so a hit is moved to the front once
    // the memo is full. Since at is not the newest, prev is a real entry number here.
    if (memo.count == MEMO_ENTRIES && at != memo.newest) {
      memo.entries[prev - 1].link = e.link;
      e.link = memo.newest;
      memo.newest = static_cast<uint16_t>(at);
    }
    return &e;
  }
  return nullptr;
}

// Entry numbers start at 1 and 0 ends the chain. Free entries are used up first, then the oldest
// is overwritten; the caller must fill in the answer.
discard_memo::entry& memo_take(discard_memo& memo, const discard_request& req) {
  int at;
  if (memo.count < MEMO_ENTRIES) {
    at = ++memo.count;
  } else {
    // The oldest entry: the end of the chain.
    int prev = 0;
    at = memo.newest;
    while (memo.entries[at - 1].link) {
      prev = at;
      at = memo.entries[at - 1].link;
    }
    if (prev) memo.entries[prev - 1].link = 0;
  }
  discard_memo::entry& e = memo.entries[at - 1];
  // An entry that is already the newest keeps its link; pointing it at itself would make the chain
  // endless.
  e.link = at == memo.newest ? e.link : memo.newest;
  memo.newest = static_cast<uint16_t>(at);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&req);
  for (int i = 0; i < MEMO_KEY; ++i) {
    int byte = KEY_FIRST + i;
    // Flags start as wildcards and are replaced by no() as the simulation reads them.
    e.key[i] = byte <= 6 ? bytes[byte] : wildcard_of(byte);
  }
  return e;
}

}  // namespace

// Points into the shared buffer, so the text changes with the next eval_discards. It is empty
// after a memo hit, because the groups add no words before they leave a case open.
const char* last_discard_reason() { return g_reason; }

void eval_discards(const suit_position& p, const lohi_result& l, discard_memo& memo, discard_request& req) {
  g_reason_len = 0;
  g_reason[0] = 0;
  discard_rules rules(p, l, req);
  int s = rules.s;
  req.second = NO_ORDER;
  req.card = static_cast<uint8_t>(rules.bottom(s));
  req.cost = 100;
  // A void hand gets card 15 and cost 100.
  if (p.hand[s].count <= 0) return;

  const char* group;
  bool decided = true;
  rules.card = rules.bottom(s);
  if (rules.top_one_one()) {
    group = "top 1-1";
  } else if (rules.high_two()) {
    group = "hi2";
  } else if (rules.cs <= rules.ll_x) {
    if (rules.cs > 1) {
      group = "wk";
      // A holding that reaches the boundary skips weak_short and goes straight to the memo and
      // simulation.
      decided = rules.top(s) > rules.b && rules.weak_short();
    } else {
      group = "l1";
      rules.single_card();
    }
  } else {
    group = "lng";
    decided = rules.long_suit();
  }

  if (!decided) {
    if (discard_memo::entry* found = memo_find(memo, req)) {
      req.card = found->card;
      req.second = found->second;
      req.cost = found->cost;
      if (trace_on.base[4])
        monitor_print(CH_PLAY_IDEA, "found in tab %s (at %d, f %d) %d\n", g_reason, memo.newest, memo.count, req.cost);
      return;
    }
    // The entry must be taken before simulate runs, since no() writes to its key on the way.
    discard_memo::entry& e = memo_take(memo, req);
    rules.memo_entry = &e;
    rules.simulate();
    group = "cmx";
    int cost = p.n - rules.card + std::max(rules.base, 0);
    req.card = static_cast<uint8_t>(rules.card);
    req.cost = static_cast<uint16_t>(cost);
    e.card = req.card;
    e.second = req.second;
    e.cost = req.cost;
  } else {
    // With n = 8, card 6 and base 5 the cost is 7. If thrown is set it replaces the card but not
    // the order the cost is counted from.
    int cost = p.n - rules.card + std::max(rules.base, 0);
    req.card = static_cast<uint8_t>(rules.thrown >= 0 ? rules.thrown : rules.card);
    req.cost = static_cast<uint16_t>(cost);
  }
  if (trace_on.base[4]) {
    monitor_print(CH_PLAY_IDEA, "%sdisc %c o%d m%d a%d w=%c dd %d %d tf %d %d  no %d %d %d %d ", trace_indent(),
                  seat_letter(s), req.o, req.m, req.a, is_seat(req.w) ? seat_letter(req.w) : '-', req.dd[0], req.dd[1],
                  req.tf[0], req.tf[1], req.no[0], req.no[1], req.no[2], req.no[3]);
    monitor_print(CH_PLAY_IDEA, "%s (%s) %d\n", group, g_reason, req.cost);
  }
}
