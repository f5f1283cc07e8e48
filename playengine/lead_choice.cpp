// The lead of a suit scenario: which hand of the leading side leads and
// with which card, and the transfer check that may move a chosen card to
// unblock the suit or keep an entry to partner.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/language.h"
#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

const choice_context& cx() { return scen_ctx; }
// Orders count down from the top, so 0 is the highest card and a smaller order beats a larger one.
// An order outside 0 to 13, such as -1 or NO_ORDER, gives NO_SEAT, so the scans below can step
// past either end of the suit and stop there.
int owner(int k) { return k >= 0 && k < 14 ? cx().pos.owner_by_order[k] : NO_SEAT; }
int count_of(int seat) { return cx().seat[seat & 3].count; }
int hi_of(int seat) { return cx().seat[seat & 3].hi; }
int lo_of(int seat) { return cx().seat[seat & 3].lo; }
bool solid_of(int seat) { return cx().seat[seat & 3].solid != 0; }
int card_at(int k) { return make_card(cx().pos.rank_by_order[k], cx().suit); }
// The seat's second-highest card, 15 when it holds one card.
int second_of(int seat) {
  const seat_suit_info& s = cx().seat[seat & 3];
  return s.count >= 2 ? cx().pos.card_lists[s.start + 1] : NO_ORDER;
}
int lohi_count(int seat) { return get_lohi_side(cx().pos_index, side_of(seat)).tricks[seat & 3]; }

bool trace_choice() { return trace_on.base[3]; }

}  // namespace

// Used when the partner of a is void. The pick starts as the lowest card and stays so unless a
// branch finds a reason for another one.
void one_hand_lead(uint8_t* card, uint8_t* mark, int a) {
  const choice_context& x = cx();
  int side = side_of(a);
  int H = hi_of(a), Lw = lo_of(a);
  int pick = Lw;
  const char* reason = "hope";
  int fish = NO_ORDER;
  int lho = (a + 1) & 3, rho = (a + 3) & 3;
  // True when even the lowest card of hand o beats the best card of a, so no high card of a can
  // win against it and the low pick stands.
  auto above_me = [&](int o) { return count_of(o) > 0 && lo_of(o) < H; };
  bool partner_trumps = false;
  if (x.trump_suit < 4 && psuit_stack_depth(x.trump_suit) > 0)
    partner_trumps = get_suit_position(peek_psuit(x.trump_suit)).hand[partner_of(a)].count > 0;

  if (solid_of(a)) {
    pick = H;
    reason = "all same";
  } else if (above_me(lho) || above_me(rho)) {
    reason = "one must high";
  } else if (a == x.me && (x.flags[side] & 1) && partner_trumps) {
    reason = "need trans to partner";
  } else if (H == 0) {
    pick = H;
    reason = x.lead_mode[side] == 2 ? "cash" : "default";
  } else {
    bool done = false;
    int shorter = x.pos.short_seat[1 - side] & 3;
    int second = second_of(a);
    // A singleton in the shorter opposing hand can be caught. With H = 1, second = 3 and a
    // singleton 2, the lead is 1. With H = 1, second = 4 and a singleton 5, the lead is 4, just
    // above it.
    if (count_of(shorter) == 1) {
      int f = hi_of(shorter);
      if ((f == H + 1 || f == H + 2) && second <= H + 3) {
        pick = H;
        reason = "fish high";
        done = true;
      } else if (second != NO_ORDER && f == second + 1) {
        pick = second;
        reason = "fish middle";
        done = true;
      } else {
        // Kept for after the sequence scan, because a pair of touching cards takes precedence over
        // this lead.
        fish = f;
      }
    }
    // Finds the first two touching cards from the top and leads the higher. Holding 2, 5 and 6
    // leads 5.
    for (int k = H; !done && owner(k) != NO_SEAT; ++k) {
      if (owner(k) == a && owner(k + 1) == a) {
        pick = k;
        reason = k == H ? "high seq" : "seq";
        done = true;
      }
    }
    if (!done && fish != NO_ORDER && fish > 0 && owner(fish - 1) == a) {
      pick = fish - 1;
      reason = "fish low";
    }
  }
  *card = static_cast<uint8_t>(card_at(pick));
  *mark = 1;
  scen_ctx.leader = static_cast<uint8_t>(a);
  if (trace_choice())
    monitor_print(CH_PLAY_IDEA, "%s 1lead %c: (%s) %s\n", trace_indent(), seat_letter(a), reason, card_text(*card));
}

// On entry *index is the order of the card chosen for seat a. A true result means *index now holds
// the card to play instead; on false it is untouched. A null line means the seat is leading to the
// trick.
bool check_for_lead(int a, int* index, const scen* line) {
  const choice_context& x = cx();
  int P = partner_of(a);
  int H = hi_of(a);
  int xi = *index;
  int lho = (a + 1) & 3, rho = (a + 3) & 3;
  bool rc = false;
  char why = '-';
  if (trace_choice()) {
    monitor_print(CH_PLAY_IDEA, "%s/check-trans p=%c not=%d trick= ", trace_indent(), seat_letter(a), x.not_flag[a]);
    if (line) {
      trick_move m{};
      std::memcpy(&m, line, sizeof m);
      monitor_print(CH_PLAY_IDEA, "%s\n", trick_move_text(m, false).c_str());
    } else {
      monitor_print(CH_PLAY_IDEA, "lead\n");
    }
    monitor_print(CH_PLAY_IDEA, "%s", suit_position_text(x.pos).c_str());
  }
  auto finish = [&](bool result, char code) {
    if (trace_choice()) monitor_print(CH_PLAY_IDEA, "%src=%d (%c)\n", trace_indent(), result ? 1 : 0, code);
    return result;
  };

  // With the flag set for a but not for the partner, the card stays. With both set, it stays just
  // in trumps, when the partner is longer and neither opponent has more than one card.
  if (x.not_flag[a]) {
    if (!x.not_flag[P]) return finish(false, 'N');
    if (x.suit_is_trumps && count_of(P) > count_of(a) && count_of(lho) <= 1 && count_of(rho) <= 1)
      return finish(false, 'T');
  }
  if (count_of(a) == 2 && count_of(P) >= 3) {
    // Walks up from the chosen card over the partner's cards. If it meets the other card of a, no
    // opposing card lies between the two, so the higher is worth the same and the low one is kept
    // to reach partner. With a holding 2 and 4 and the partner 3, the choice moves from 4 to 2.
    int k = xi - 1;
    bool own = xi == 0;
    while (!own && k >= 0) {
      int o = owner(k);
      if (o == P) {
        --k;
        continue;
      }
      if (o == a) own = true;
      break;
    }
    if (own) {
      if (xi != 0 && k != H)
        monitor_print(CH_SYSERR, "check_for_lead row %d not my_highest %d\n", k, H);
      *index = H;
      return finish(true, 'O');
    }
    // Counts the partner's cards that touch H without a gap on either side. If H = 1 and the
    // partner has 0, 2 and 3, the run is 3, enough to outlast opponents with at most three cards
    // each, so H can be spent.
    int run = 0;
    for (int j = H - 1; j >= 0 && owner(j) == P; --j) ++run;
    for (int j = H + 1; owner(j) == P; ++j) ++run;
    if (run >= count_of(lho) && run >= count_of(rho)) {
      *index = H;
      return finish(true, 'E');
    }
  }
  // For a card below the boundary, tries the first card of a under it, provided no partner's card
  // comes in between. With boundary 2, order 3 held by an opponent and a holding 4 and 7, a chosen
  // 7 becomes 4.
  int i = get_lohi(x.pos_index).boundary;
  if (i < xi) {
    int met = 0;
    for (int k = i + 1; owner(k) != NO_SEAT; ++k) {
      if (owner(k) == P) ++met;
      if (owner(k) != a) continue;
      if (k != xi && met == 0) {
        *index = k;
        rc = true;
        why = 'L';
      }
      break;
    }
  }
  return finish(rc, why);
}

// Returns the number of candidates written to cards and marks. Clear cases are settled first, then
// the scheme search may answer, and after that the rules plan a card for both hands of the side,
// from which one is returned.
int find_lead_choice(uint8_t cards[], uint8_t marks[]) {
  const choice_context& x = cx();
  int side = x.leading_side & 1;
  int F1 = side, F2 = side + 2;
  if (count_of(F1) == 0 && count_of(F2) == 0) {
    monitor_print(CH_SYSERR, "find lead choice: both no cards, fatal\n");
    fatal_exit(18);
  }
  if (count_of(F1) == 0 || count_of(F2) == 0) {
    one_hand_lead(&cards[0], &marks[0], count_of(F1) == 0 ? F2 : F1);
    return 1;
  }
  int K = hi_of(F1) < hi_of(F2) ? F1 : F2;
  int P = partner_of(K);
  int L = x.pos.long_seat[side] & 3, S = x.pos.short_seat[side] & 3;
  bool s_shorter = count_of(S) < count_of(L);
  int opp1 = (F1 + 1) & 3, opp2 = (F1 + 3) & 3;
  int mark = 2;
  int r = NO_SEAT, v = NO_ORDER, w = NO_SEAT, u = NO_ORDER;
  const char* reason = "";
  bool transfer = true;
  // Records the whole plan: r leads v, and its partner w plays u to the same trick.
  auto plays = [&](int r_seat, int v_card, int w_seat, int u_card, const char* why) {
    r = r_seat;
    v = v_card;
    w = w_seat;
    u = u_card;
    reason = why;
  };

  bool decided = true;
  if (solid_of(S) && solid_of(L)) {
    plays(S, hi_of(S), L, hi_of(L), "all same");
  } else if (solid_of(K) && lo_of(K) < hi_of(P)) {
    plays(K, hi_of(K), P, lo_of(P), "higher must");
  } else {
    decided = false;
  }

  if (!decided) {
    scheme_choice_req req{};
    const suit_position* trump_body = nullptr;
    if (x.trump_suit < 4 && psuit_stack_depth(x.trump_suit) > 0) trump_body = &get_suit_position(peek_psuit(x.trump_suit));
    req.suit = &x.pos;
    req.trump = trump_body;
    req.line = x.line;
    req.kind = x.kind;
    req.flags = x.flags[side];
    req.lead_mode = x.lead_mode[side];
    for (int seat = 0; seat < 4; ++seat) req.seat_flags[seat] = x.not_flag[seat];
    req.trick = 13 - get_tricks_left();
    req.seat = x.me;
    int leader = NO_SEAT;
    int n = find_scheme_choices(req, cards, marks, &leader);
    if (n > 0) {
      n = std::min(n, MAX_CANDIDATES);
      scen_ctx.leader = static_cast<uint8_t>(leader & 3);
      // A lone scheme answer that is the shorter hand's lowest card still goes through the
      // transfer check, since this return skips the one further down.
      if (n == 1 && leader == S && s_shorter && marks[0] == 0 && card_rank(cards[0]) == x.pos.rank_by_order[lo_of(S)]) {
        int k = lo_of(S);
        if (check_for_lead(S, &k, nullptr)) cards[0] = static_cast<uint8_t>(card_at(k));
      }
      if (trace_choice())
        monitor_print(CH_PLAY_IDEA, "%s2lead - scheme i %d, me %c, lead %c\n", trace_indent(), n, seat_letter(x.me),
                      seat_letter(leader));
      return n;
    }
  }

  if (!decided) {
    // Splits the side's unbroken run from the top card of K by holder. If L has 1 and 3, S has 2
    // and an opponent 4, then nL = 2 and nS = 1. A run as long as the longest opposing hand
    // exhausts that hand.
    int nL = 0, nS = 0;
    for (int k = hi_of(K); owner(k) == F1 || owner(k) == F2; ++k) {
      if (owner(k) == L) ++nL;
      else ++nS;
    }
    int opp = std::max(count_of(opp1), count_of(opp2));
    if (nL < opp) {
      if (nS >= opp) {
        plays(S, hi_of(S), L, lo_of(L), "seq 1 shorter");
      } else if (nL + nS < opp || count_of(L) < opp) {
        int O = owner(0);
        // The lowest order equals the count less one just when the hand holds the top cards
        // without a gap, as with 0, 1 and 2 for three cards. O may belong to either side.
        bool o_above_all = is_seat(O) && lo_of(O) == count_of(O) - 1;
        int lohi_side = lohi_count(F1) + lohi_count(F2);
        if (o_above_all) {
          plays(P, lo_of(P), K, K == O ? hi_of(K) : lo_of(K), "one must high");
        } else if (lohi_side > 0) {
          auto ours = [&](int k) { return is_seat(owner(k)) && side_of(owner(k)) == side; };
          // Tells whether the high card of o must drop under our top cards, given that K holds 0:
          // a bare 1, a 2 at most doubleton when we have 1, or a 3 at most three long when we have
          // 1 and 2.
          auto fell = [&](int o) {
            int c = count_of(o), h = hi_of(o);
            if (c == 1 && h == 1) return true;
            if (c >= 1 && c <= 2 && h == 2 && ours(1)) return true;
            return c >= 1 && c <= 3 && h == 3 && ours(1) && ours(2);
          };
          if (owner(0) == K && (fell(opp1) || fell(opp2))) {
            plays(P, lo_of(P), K, hi_of(K), "fell high card");
          } else {
            // Stays true when K owns every order between its own top and the top of P, so that P
            // continues the run of K.
            bool run_to_p = true;
            for (int k = hi_of(K) + 1; k < hi_of(P); ++k) run_to_p = run_to_p && owner(k) == K;
            int f = NO_SEAT, c1 = NO_ORDER, c2 = NO_ORDER, kind = 0;
            bool finesse = estimate_finesse(F1, F2, x.pos, get_lohi(x.pos_index), &f, &c1, &c2, &kind) != 0;
            if (finesse) {
              r = f;
              reason = "start finess";
              if (!is_seat(f)) {
                r = P;
                reason = "prep finess";
                if (s_shorter && run_to_p) {
                  r = L;
                  reason = "prep long";
                }
              }
            } else {
              r = NO_SEAT;
              if (!is_seat(f) && run_to_p && s_shorter) {
                r = L;
                reason = "to shorter";
              }
            }
            // Clearing r drops the lead away from the top card and passes the choice to the rules
            // below, such as the quick cash where K plays its highest.
            if (owner(0) == K && r == K && !run_to_p && x.lead_mode[side] == 2) r = NO_SEAT;
            auto finesse_card = [&](int seat) {
              if (seat == F1 && c1 != NO_ORDER) return c1;
              if (seat == F2 && c2 != NO_ORDER) return c2;
              return NO_ORDER + 0;
            };
            if (is_seat(r)) {
              int fr = finesse_card(r);
              int wr = partner_of(r);
              int fw = finesse_card(wr);
              int alt = fw != NO_ORDER ? fw : lo_of(wr);
              // The hand opposite goes up with its highest card when the leading hand has no
              // estimated trick, or when it holds order 0 itself in lead mode 2.
              if (!run_to_p && (lohi_count(r) == 0 || (owner(0) == wr && x.lead_mode[side] == 2))) alt = hi_of(wr);
              plays(r, fr != NO_ORDER ? fr : lo_of(r), wr, alt, reason);
            } else if (!run_to_p && owner(0) != K && lohi_count(K) > 0) {
              mark = 3;
              plays(P, lo_of(P), K, lohi_count(P) > 0 ? lo_of(K) : hi_of(K), "from lower");
            } else if (lohi_count(P) > 0) {
              // The short hand spends order 0 on the first round, so its remaining card can be led
              // to the long hand later.
              if (s_shorter && owner(0) == S && count_of(S) == 2) {
                mark = 5;
                plays(L, lo_of(L), S, hi_of(S), "avoid block");
              } else if (owner(0) == K && !run_to_p && x.lead_mode[side] == 2) {
                plays(P, lo_of(P), K, hi_of(K), "quick cash");
              } else {
                plays(S, lo_of(S), L, lo_of(L), "default");
                if (s_shorter) mark = 5;
                else transfer = false;
              }
            } else {
              mark = 5;
              plays(P, lo_of(P), K, hi_of(K), "from lower");
            }
          }
        } else {
          plays(S, lo_of(S), L, lo_of(L), "no high card");
        }
      } else {
        plays(S, hi_of(S), L, lo_of(L), "seq 2");
      }
    } else if (nS == 0) {
      plays(S, hi_of(S), L, hi_of(L), "seq 1 longer");
    } else if (count_of(S) == 2 || (count_of(S) >= 3 && S == F1 && (x.flags[side] & 2))) {
      plays(S, hi_of(S), L, lo_of(L), "seq 1 longer - trans now");
    } else {
      plays(S, hi_of(S), L, hi_of(L), "seq 1 longer");
    }
  }

  const char* tag = "";
  if (transfer && s_shorter) {
    // A reference to the card of S in whichever role it has, so that the transfer check changes
    // the plan itself before seat and card are taken from it.
    int& sc = r == S ? v : u;
    int k = sc;
    if (!solid_of(S) && k == lo_of(S) && count_of(opp1) < count_of(L) && count_of(opp2) < count_of(L) &&
        check_for_lead(S, &k, nullptr)) {
      sc = k;
      tag = " /trans";
    }
  }
  // Under the plain mark 2 the two roles may be exchanged, to let x.me lead. The other marks
  // depend on which hand leads and keep their order.
  if (mark == 2 && w == x.me) {
    std::swap(r, w);
    std::swap(v, u);
  }
  int seat = r, card = v;
  // For these kinds the card of the second hand is returned, and the marks 5 and 3 change to their
  // counterparts 6 and 4.
  if (x.kind != 1 && x.kind != 3) {
    seat = w;
    card = u;
    if (mark == 5) mark = 6;
    else if (mark == 3) mark = 4;
  }
  // These fallbacks make sure the result is a card the seat really holds: an absent or void seat
  // is replaced, and an order such as NO_ORDER, or one owned by another hand, becomes the seat's
  // lowest card.
  if (!is_seat(seat) || count_of(seat) == 0) seat = count_of(S) > 0 ? S : L;
  if (card < 0 || card >= 13 || owner(card) != seat) card = lo_of(seat);
  scen_ctx.leader = static_cast<uint8_t>(seat & 3);
  cards[0] = static_cast<uint8_t>(card_at(card));
  marks[0] = static_cast<uint8_t>(mark);
  if (trace_choice())
    monitor_print(CH_PLAY_IDEA, "%s 2lead %c: (%s%s) %s %s\n", trace_indent(), seat_letter(seat), reason, tag,
                  card_text(cards[0]), move_mark_name(mark));
  return 1;
}
