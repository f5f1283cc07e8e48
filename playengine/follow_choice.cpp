// The card or cards a seat holding the scenario suit may play when the
// suit is led: second hand covers or ducks, third hand plays high,
// finesses or unblocks, fourth hand wins cheaply or plays low. Also the
// choice-count settings of the scenarios, set by the trick search.
#include <algorithm>

#include "core/language.h"
#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

struct choice_settings {
  int follow = 1;         // most follow choices in a first scenario; 13 lists all
  int other = 1;          // most choices of a void seat
  bool one = false;       // only one follow choice may offer several cards
  bool several = false;   // a follow choice offered several cards
};
choice_settings g_settings;

// Orders count down from the best card: 0 is the highest card of the suit, so a smaller number
// beats a larger one. NONE lies beyond the real orders, so as a number it compares as weaker than
// any card.
constexpr int NONE = NO_ORDER;

// The view of one follow choice.
struct follow_view {
  const choice_context& x;
  const scen& line;
  int X, Pa, Lh, Rh, place;
  int w;  // the winning card's order; 15 when it is not of the suit

  // The range test lets callers probe past either end of the suit: such an order belongs to
  // nobody, so side(), opp() and holds() answer false. The run-counting loops that advance while
  // side() holds depend on this to stop.
  int owner(int k) const { return k >= 0 && k < 14 ? x.pos.owner_by_order[k] : NO_SEAT; }
  int cnt(int s) const { return x.seat[s & 3].count; }
  int hi(int s) const { return x.seat[s & 3].hi; }
  int lo(int s) const { return x.seat[s & 3].lo; }
  bool solid(int s) const { return x.seat[s & 3].solid != 0; }
  bool side(int k) const { return owner(k) == X || owner(k) == Pa; }
  bool opp(int k) const { return owner(k) == Lh || owner(k) == Rh; }
  // Index 0 is the seat's best card and cnt(s) - 1 its lowest; an index past the holding gives
  // NONE, which lets the rules ask for a second card without checking the count first.
  int nth(int s, int i) const { return i < cnt(s) ? x.pos.card_lists[x.seat[s & 3].start + i] : NONE; }
  bool holds(int s, int k) const { return owner(k) == s; }
  // The seat's lowest card above order `limit` (strictly higher), NONE when none.
  int lowest_above(int s, int limit) const {
    // The scan starts at the lowest card, so the first hit is the cheapest. With orders 1, 4 and 7
    // and limit 5 it skips 7 and returns 4; with limit NONE it returns the lowest card held.
    for (int i = cnt(s) - 1; i >= 0; --i)
      if (nth(s, i) < limit) return nth(s, i);
    return NONE;
  }
  // Going down from k toward limit (exclusive): the lowest card of X met
  // before a card of `stop`; with a partner card first, NONE.
  int lowest_met(int k, int limit, int stop, bool* partner_first) const {
    // The calls pass Lh as stop because Rh has already played when X is second, third or fourth: a
    // card of Rh in between does not make X's lower card any weaker in this trick. A partner card
    // ends the scan only when partner_first is given and nothing of X was found yet.
    int found = NONE;
    if (partner_first) *partner_first = false;
    for (int j = k + 1; j < limit && j < 14; ++j) {
      int o = owner(j);
      if (o == stop || !is_seat(o)) break;
      if (o == X) found = j;
      else if (o == Pa && found == NONE && partner_first) {
        *partner_first = true;
        return NONE;
      }
    }
    return found;
  }
  bool has_played(int s) const { return ((s - line.leader) & 3) < place; }
  // Gives NONE both for a seat that has yet to play and for one that discarded or ruffed, so a
  // real order means a card of this suit is on the table.
  int played_order(int s) const {
    int c = line.card[s & 3];
    return has_played(s) && is_card(c) && card_suit(c) == x.suit ? x.pos.order_by_rank[card_rank(c)] : NONE;
  }
};

// Adds the quick trick estimates of X and partner, taken from the leading side's half; the duck
// analysis asks whether the pair comes to exactly one.
int lohi_pair(const follow_view& v) {
  const lohi_half& h = get_lohi_side(v.x.pos_index, v.x.leading_side);
  return h.tricks[v.X] + h.tricks[v.Pa];
}

}  // namespace

// Sets the limits but leaves the several flag alone. That flag survives from call to call until
// clear_scen_flag, and with one set it cuts later kind 5 choices to a single card.
void set_scen_choice_counts(int follow, int other, int one) {
  g_settings.follow = std::clamp(follow, 1, MAX_CANDIDATES);
  g_settings.other = std::clamp(other, 1, MAX_CANDIDATES);
  g_settings.one = one != 0;
}
void clear_scen_flag() { g_settings.several = false; }
int scen_follow_choices() { return g_settings.follow; }
int scen_other_choices() { return g_settings.other; }
int scen_one_choice() { return g_settings.one ? 1 : 0; }

// Writes between one and m cards and returns their number. X must hold the suit and scen_ctx must
// describe the position. The rules work on orders in ch and run from the general to the
// particular: equal cards, listing, forced low cards, then the rules by place. Later steps may
// replace or add to that choice, and the end turns orders into cards. A scheme's answer in third
// seat returns early.
int find_follow_choice(int X, uint8_t cards[], uint8_t marks[]) {
  const choice_context& x = scen_ctx;
  const scen& line = *x.line;
  follow_view v{x, line, X, partner_of(X), (X + 1) & 3, (X + 3) & 3, (X - line.leader) & 3, NONE};
  const int Pa = v.Pa, Lh = v.Lh, Rh = v.Rh, place = v.place;
  int win_card = line.card[line.winner & 3];
  // When the winning card is of another suit w becomes NONE, which the rules below read as a trick
  // that no card of this suit can win.
  v.w = is_card(win_card) && card_suit(win_card) == x.suit ? x.pos.order_by_rank[card_rank(win_card)] : NONE;
  const int w = v.w;
  const int H = v.hi(X), L = v.lo(X);
  int side = side_of(X);

  int m = 1;
  if (x.kind == 3 || x.kind == 4) m = 2;
  else if (x.kind == 5) m = g_settings.one && g_settings.several ? 1 : g_settings.follow;
  m = std::clamp(m, 1, MAX_CANDIDATES);

  int ch[MAX_CANDIDATES];
  int n = 1;
  ch[0] = L;
  const char* reason = "";
  const char* tag = "";
  bool list_path = false, duck_check = false, corrections = true;
  bool partner_winning = line.winner == Pa && line.count > 0;
  // Partner's reference card: its highest when X is second, its card in
  // the trick otherwise.
  int e = v.hi(Pa);
  int pa_played = v.played_order(Pa);
  // Partner's played card replaces the reference only when it is higher than the best card listed
  // for partner; in second seat partner has not played, so its best card stays.
  if (pa_played != NONE && pa_played < e) e = pa_played;

  // Replaces the whole choice, dropping a second candidate. The text is more than trace output: a
  // non-empty reason is what marks the choice as decided before the place rules start.
  auto single = [&](int k, const char* why) {
    n = 1;
    ch[0] = k;
    reason = why;
  };

  // The fourth-hand rules (also third hand before a void left hand).
  auto fourth_rules = [&]() {
    if (partner_winning) {
      single(L, "partner already won");
    } else {
      // X plays last with effect here, so the cheapest card above w is enough: holding 0, 3 and 8
      // against w = 5 it plays 3 and keeps 0. The duck analysis may still reconsider it.
      int k = v.lowest_above(X, w);
      single(k != NONE ? k : L, "cash cheaply");
      duck_check = true;
    }
  };

  // With equal cards the choice makes no difference, so the highest is taken at once. Corrections
  // are switched off, and the transfer and sequence steps exclude a solid hand themselves, so this
  // card stands to the end.
  if (v.solid(X)) {
    single(H, "all same");
    corrections = false;
  } else if (g_settings.follow == 13 && x.kind == 5) {
    list_path = true;
  } else {
    // try-both: the real trick holds a card and X's doubleton touches partner's best.
    bool real_trick = is_seat(cur_play.current.leader) && cur_play.current.card[cur_play.current.leader & 3] != NO_CARD;
    if (m >= 2 && x.kind == 5 && real_trick && v.cnt(X) == 2 && H <= 2 && v.cnt(Pa) > 0 &&
        (e == H + 1 || e + 1 == H) && e < L && H < v.lo(Pa)) {
      int top = std::min(H, e), seq = 0;
      while (v.side(top + seq)) ++seq;
      int k2 = std::max(v.cnt(Pa), 2);
      int ref = place == 1 ? v.hi(Pa) : pa_played;
      bool reaches = ref != NONE && ref >= top && ref < top + seq;
      bool take = seq > k2 ||
                  (seq == k2 && !reaches && (w == NONE || w > H || (place == 2 && v.lo(Lh) < H && v.cnt(Lh) > 0)));
      if (trace_on.base[3])
        monitor_print(CH_PLAY_IDEA, "%s/try-both p:%c seq:%d =%d\n", trace_indent(), seat_letter(X), seq, take ? 1 : 0);
      if (take) list_path = true;
    }
    // With two or more choices allowed in kind 5 and no limit to one such choice, the listing
    // replaces the rules by place altogether.
    if (!list_path && m >= 2 && x.kind == 5 && !g_settings.one) list_path = true;
  }

  bool decided = list_path || reason[0] != '\0';
  if (!decided && (place == 1 || place == 2)) {
    for (int k = place + 1; k < 4 && !decided; ++k) {
      int s = (line.leader + k) & 3;
      // A later seat whose lowest card beats X's highest must go above X whatever it plays, so a
      // high card of X would be wasted. With X holding 4 and 7 and the next seat 1 and 3, even 3
      // beats 4. Partner counts here as well as an opponent.
      if (v.cnt(s) > 0 && v.lo(s) < H) {
        single(L, "one must high");
        decided = true;
      }
    }
  }
  if (!decided && w == NONE) {
    single(L, "suit trumped");
    decided = true;
  }
  // Orders are distinct, so past this test H < w holds, and the rules below rely on X being able
  // to beat the card now winning.
  if (!decided && H > w) {
    single(L, "cannot cover");
    decided = true;
  }
  if (!decided) {
    // X can beat the winning card.
    int run0 = 0;
    // Counts the side's unbroken top cards, leaving out partner's singleton because it falls under
    // another of them. With 0, 1 and 2 in X's hand and a lone 3 with partner the run is 3, enough
    // when neither opponent has more than three cards.
    for (int k = 0; v.side(k); ++k)
      if (!(v.cnt(Pa) == 1 && v.holds(Pa, k))) ++run0;
    bool pa_flag_ok = !x.not_flag[Pa] || x.not_flag[X] || (x.flags[side] & 1);
    // The two partners read different bits of their side's flags. The bit matters below where both
    // hold two cards: it makes this seat win with its high card although partner could do so.
    uint8_t pair_bit = (X == SOUTH || X == WEST) ? 4 : 2;
    if (v.cnt(Pa) <= 1 && v.holds(X, 0) && run0 >= v.cnt(Lh) && run0 >= v.cnt(Rh) && pa_flag_ok) {
      single(H, "can cash out");
      decided = true;
    } else if (place == 2) {
      scheme_choice_req req{};
      req.suit = &x.pos;
      if (x.trump_suit < 4 && psuit_stack_depth(x.trump_suit) > 0) req.trump = &get_suit_position(peek_psuit(x.trump_suit));
      req.line = &line;
      req.kind = x.kind;
      req.flags = x.flags[side];
    req.lead_mode = x.lead_mode[side];
      for (int s = 0; s < 4; ++s) req.seat_flags[s] = x.not_flag[s];
      req.trick = 13 - get_tricks_left();
      req.seat = X;
      int leader = NO_SEAT;
      int k = find_scheme_choices(req, cards, marks, &leader);
      // A scheme's answer stands as written into cards and marks, cut to m. The rules,
      // corrections, trace and several flag below are all passed over.
      if (k > 0) return std::min(k, m);
      // With Lh void in the suit nobody after X can follow to it, so third hand uses the
      // fourth-hand rules. The duck flag they set has no effect in this seat.
      if (v.cnt(Lh) == 0) {
        fourth_rules();
        decided = true;
      }
    } else if (place == 3) {
      if (!partner_winning && v.holds(X, 0) && v.holds(Pa, 1) && v.cnt(X) == 2 && v.cnt(Pa) == 2 &&
          (x.flags[side] & pair_bit)) {
        single(H, "prefer win l");
      } else {
        fourth_rules();
      }
      decided = true;
    }
    if (!decided) {
      int p = place == 1 ? v.hi(Pa) : pa_played;
      bool joined = p != NONE;
      // Joined means that the cards between X's best and partner's are all the side's own, which
      // makes the two equal in strength. With H = 1 and p = 4, orders 2 and 3 must both belong to
      // the side.
      for (int k = std::min(H, p) + 1; joined && k < std::max(H, p); ++k) joined = v.side(k);
      if (joined) {
        int top = std::min(H, p);
        while (top > 0 && v.side(top - 1)) --top;
        int r = 0;
        while (v.side(top + r)) ++r;
        // The run cannot win more rounds than the side's longer hand has cards. In third seat it
        // also contains the card partner has already played, so one more is taken off.
        r = std::min(r, static_cast<int>(x.pos.long_len[side]));
        if (place == 2) --r;
        if (r >= v.cnt(Lh) && r >= v.cnt(Rh) && v.cnt(X) < v.cnt(Pa) && !v.solid(Pa) &&
            !(!x.not_flag[Pa] && x.not_flag[X])) {
          // The run outlasts both opponents and X is the shorter hand, so the high card goes first
          // to keep X from blocking partner. With 0 and 3 opposite 1, 2 and 4, five cards in
          // sequence are capped at three rounds, which covers opponents of up to three cards.
          single(H, "pref short");
        } else if (place == 1 && v.side(0)) {
          bool gap_side = true;
          for (int k = H + 1; k < v.lo(Pa); ++k) gap_side = gap_side && v.side(k);
          bool pattern = ((w == 2 || w == 3) && v.holds(Rh, 2) && v.holds(Rh, 3) &&
                          (v.holds(X, 4) || (v.holds(Pa, 4) && v.holds(X, 5)))) ||
                         (w == 4 && v.holds(Rh, 2) && v.holds(Pa, 3));
          bool one_holds_top_two = v.owner(0) == v.owner(1);
          if (!v.solid(Pa) && !gap_side && x.not_flag[Pa] && !x.not_flag[X] && !pattern) {
            int k = v.lowest_met(H, w, Lh, nullptr);
            if (k != NONE) single(k, "save entry (equiv)");
            else single(H, "save entry");
          } else if (v.side(1) && !one_holds_top_two && v.cnt(X) == 2 && v.cnt(Pa) > 2 && L == 3 && w == 2) {
            // X has one of the two top cards with order 3, and partner has the other top card.
            // Playing the top card over w = 2 removes the last opposing card above 3, so X's
            // remaining card becomes as good as partner's.
            single(H, "lower becomes good");
          } else if (v.side(1) && v.cnt(X) == 2 && v.cnt(Pa) == 2 && (x.flags[side] & pair_bit)) {
            single(H, "prefer win a");
          } else {
            single(L, "partner should");
          }
        } else {
          single(L, "partner should");
        }
        decided = true;
      }
    }
  }

  // Second-hand rules.
  if (!decided && place == 1) {
    decided = true;
    int lh_hi = v.cnt(Lh) > 0 ? v.hi(Lh) : NONE;
    bool pa_forced = false;
    if (v.cnt(Pa) > 0 && v.solid(Pa) && (v.hi(Pa) == H + 1 || v.lo(Pa) == H - 1)) {
      single(L, "pa no choice");
      // Partner's best beats both the winning card and everything Lh holds, so X need not spend
      // anything. With w = 5 and Lh's best 3, a 2 in partner's hand is enough.
      pa_forced = true;
    } else if (v.cnt(Pa) > 0 && v.hi(Pa) < w && (v.cnt(Lh) == 0 || v.hi(Pa) < lh_hi)) {
      single(L, "pa can win");
      pa_forced = true;
    } else if (v.cnt(Pa) > 0) {
      // sufficient: below partner's highest, an X card with a right-hand
      // card in the stretch and partner's cards two places above it.
      int found = NONE;
      bool rh = false;
      for (int j = v.hi(Pa) + 1; j < w && !v.holds(Lh, j); ++j) {
        if (v.holds(Rh, j)) rh = true;
        if (v.holds(X, j)) found = j;
      }
      bool spaced = true;
      // Only the card directly above found can fail this test: for found = 6 the condition j > 4
      // leaves just j = 5. Partner holding it would make X's card a mere equal of partner's.
      if (found != NONE)
        for (int j = v.hi(Pa); j < found; ++j)
          if (v.holds(Pa, j) && j > found - 2) spaced = false;
      if (found != NONE && rh && spaced) {
        single(found, "sufficient");
        pa_forced = true;
      }
    }
    if (!pa_forced) {
      if (H < w && (v.cnt(Lh) == 0 || H < lh_hi)) {
        // The card must beat the one on the table and Lh's best, hence the smaller of the two
        // orders. With w = 6, Lh's best 3 and X holding 0, 2 and 8, the limit is 3 and the card is
        // 2.
        int nn = v.lowest_above(X, v.cnt(Lh) == 0 ? w : std::min(w, lh_hi));
        if (nn == NONE) nn = H;
        bool hold_finess = v.cnt(Lh) > 1 && w > 4 && v.holds(X, 0) && v.cnt(Rh) >= (v.cnt(Lh) == 2 ? 3 : 2) &&
                           v.opp(1) && v.opp(2) && v.side(3) && v.side(4);
        if (x.lead_mode[side] == 2) {
          single(nn, "must cash");
        } else if (hold_finess) {
          // If partner has neither 3 nor 4, the test above puts both in X's hand. The lower one
          // already beats w, and an opponent needs 1 or 2 to beat it, while X keeps 0. Otherwise X
          // plays its lowest card.
          single(!v.holds(Pa, 3) && !v.holds(Pa, 4) ? 4 : L, "hold finess");
          if (!v.holds(X, ch[0])) ch[0] = L;
        } else if (v.holds(X, 0) && v.holds(Lh, 1) && v.holds(Pa, 2) && v.cnt(Pa) > 1 && v.cnt(Lh) > 1 &&
                   v.cnt(Rh) > 1) {
          reason = "protect pa";
          tag = "+ try win";
          // Lh plays before partner. If it takes with 1, partner's 2 is left behind X's 0 only; if
          // it does not, that 2 can win now. Low therefore comes first, and the winning card is
          // added only when two choices are allowed.
          n = std::min(2, m);
          ch[0] = L;
          ch[1] = nn;
        } else {
          single(nn, "take");
        }
      } else if (v.cnt(Lh) == 0) {
        single(L, "pos2");
      } else {
        int a = NONE;
        for (int k = lh_hi + 1; k < w; ++k)
          if (v.side(k)) {
            a = k;
            break;
          }
        if (a == NONE) {
          single(L, "pos2");
        } else {
          bool pa_in = false;
          int c = NONE;
          // Lh can beat X's best here, so the aim is to make it spend a high card. The scan covers
          // the side's cards that beat w down to Lh's next card; c ends as X's lowest in that
          // stretch, and a partner card in it can do the forcing instead of X.
          for (int k = a; k < w && !v.holds(Lh, k); ++k) {
            if (v.holds(Pa, k)) pa_in = true;
            if (v.holds(X, k)) c = k;
          }
          if (pa_in) {
            single(L, "pa forces");
          } else {
            // The cover family.
            auto wait_rule = [&](const char* why) {
              reason = why;
              n = 1;
              ch[0] = L;
              int s2 = v.nth(X, 1);
              // The idea is to keep X's best card and play its second one. That needs at least
              // three cards and a second card that still beats w; otherwise the lowest card set
              // above remains.
              if (v.cnt(X) <= 2 || s2 == NONE || s2 >= w) return;
              int hp = v.hi(Pa);
              bool window = v.cnt(Pa) == 0 || hp > s2 + 1 || v.cnt(X) < v.cnt(Pa);
              if (!window) {
                reason = hp < s2 - 1 ? "pa better as second" : "prefer eq pa";
                return;
              }
              int lh2 = v.nth(Lh, 1);
              bool pf = false;
              // X's second card beats everything of Lh except its best, so Lh must spend that one
              // to win. The cheapest equal will do: with Lh on 0 and 5, and X on 1, 3, 4 and 9
              // against w = 7, X plays 4. If partner holds the next card down, X plays low.
              if (lh2 != NONE && s2 < lh2) {
                int k = v.lowest_met(s2, lh2, Lh, &pf);
                reason = pf ? "pa enough" : "force lho first";
                ch[0] = pf ? L : (k != NONE ? k : s2);
              } else {
                int k = v.lowest_met(s2, 14, Lh, &pf);
                if (pf) {
                  reason = "pa equiv";
                  ch[0] = L;
                } else if (k != NONE) {
                  reason = "equiv second";
                  ch[0] = k;
                } else {
                  reason = "try second";
                  ch[0] = s2;
                }
              }
            };
            int cl = v.cnt(Lh), cr = v.cnt(Rh), cx = v.cnt(X), cp = v.cnt(Pa);
            bool lh_long = cl >= cr && cl >= cp;
            bool top_lx = v.holds(Lh, 0) && v.holds(X, 1);
            bool opp01 = v.opp(0) && v.opp(1) && !(v.holds(Rh, 0) && v.holds(Rh, 1)) && v.holds(X, 2);
            bool fork = v.holds(Lh, 0) && v.holds(Lh, 2) && v.holds(X, 1);
            bool lho_no_trans = cr == 1 && x.not_flag[Lh];
            bool ok = true;
            // The order of these tests matters, as the first match decides. A fork also satisfies
            // top_lx, so when Lh is shorter than X the cover or wait rule takes it, and the fork
            // branch sees only an Lh at least as long as X.
            if (lh_long && top_lx && v.opp(2) && v.opp(3) && (v.holds(Rh, 4) || w > 3 || v.holds(Lh, 4))) {
              wait_rule("hope2less");
            } else if (lh_long && opp01 && v.opp(3) && lho_no_trans) {
              single(L, "lho no trans(3)");
            } else if (lh_long && opp01 && v.opp(3) && (w > 4 || (w == 4 && v.opp(5)))) {
              wait_rule("weak3");
            } else if (top_lx && cl < cx) {
              // Covering 2 with 1 draws Lh's 0, and with those three gone order 3 is the best
              // card. If it is partner's, a second card is required so that 3 does not have to
              // fall in this very trick.
              bool cover2 = w == 2 && (v.holds(X, 3) || (v.holds(Pa, 3) && cp >= 2));
              if (cover2) single(1, "cover 2");
              else wait_rule("wait with #2");
            } else if (fork) {
              if (cl == 2 || (cl == 3 && v.holds(Lh, 3))) {
                single(L, "fork dry");
              } else if (cx == 2) {
                // With a doubleton, 1 is spent only if partner gains by it. Once 0, 1 and 2 are
                // gone a 3 is high and three cards suffice; a 4 must wait one round longer, so
                // partner then needs four.
                if (cp < 3 || (!v.holds(Pa, 3) && (!v.holds(Pa, 4) || cp < 4))) single(L, "fork dbl");
                else single(1, "pa 3 or 4");
              } else if (w == 3) {
                if (lho_no_trans) single(L, "fork no trans");
                else single(1, "cover 3");
              } else if (v.opp(3)) {
                bool x4 = v.holds(X, 4), x5 = v.holds(X, 5);
                if (v.side(4) && v.side(5) && !x4 && !x5) {
                  single(L, "pa 4 or 5");
                } else if (x4) {
                  // Rh has already played, so its 5 cannot interfere and 6 asks as much of Lh as 4
                  // would. That is why partner's 6 lets X play low, and X's own 6 is preferred to
                  // 4. The condition w > 6 makes sure that 6 beats the winning card.
                  if (w > 6 && v.holds(Rh, 5) && v.holds(Pa, 6)) single(L, "pa 6 suff");
                  else if (w > 6 && v.holds(Rh, 5) && v.holds(X, 6)) single(6, "play 6");
                  else single(4, "play 4");
                } else if (!x5) {
                  single(L, "wait for 3");
                } else if (w > 6 && v.holds(Rh, 4) && v.holds(Pa, 6)) {
                  single(L, "pa 6 suff");
                } else {
                  single(5, "play 5");
                }
              } else if (v.holds(Pa, 3)) {
                single(L, "pa has 3");
              } else if (v.holds(X, 3) && v.holds(Pa, 4)) {
                single(L, "pa has 4");
              } else if (v.holds(X, 3)) {
                if (w >= 6 && v.holds(Rh, 4) && v.holds(Pa, 5)) single(L, "pa 5 suff");
                else if (w >= 6 && v.holds(Rh, 4) && v.holds(X, 5)) single(5, "play 5");
                else single(3, "play 3");
              } else {
                ok = false;
              }
            } else if (opp01) {
              // Putting 2 on 3 costs the opponents 0 or 1, which leaves one card above the side's
              // 4. Partner needs more than two cards to keep 4 through this trick and the round in
              // which that last card goes.
              if (cl < cx && w == 3 && (v.holds(X, 4) || (v.holds(Pa, 4) && cp > 2))) {
                single(2, "cover 3");
              } else if (cl < cx) {
                wait_rule("wait with #3");
              } else if (v.holds(Lh, 3) && cl == 2) {
                single(L, "short lho");
              } else if (v.holds(Lh, 3) && cl == 3 && ((v.holds(Lh, 0) && v.holds(Lh, 1)) || v.holds(Lh, 4))) {
                single(L, "fork dry");
              } else if (v.holds(Lh, 3) && cx == 2 && cp < 3) {
                single(L, "fork dbl");
              } else if (v.holds(Lh, 3) && w != 4) {
                wait_rule("poss lower");
              } else if (v.holds(Lh, 3) && w == 4 && lho_no_trans) {
                single(L, "fork no trans");
              } else if (v.holds(Lh, 3) && w == 4) {
                single(2, "cover 4");
              } else {
                ok = false;
              }
            } else {
              ok = false;
            }
            // No card of Lh lies between the top of the stretch and c, so c forces out the same
            // card more cheaply. With Lh on 0 and 6, X on 1 and 3 and w = 7, X plays 3 and Lh
            // still needs 0.
            if (!ok) single(c != NONE ? c : L, "force");
            // Several rules above name a fixed order such as 1, 4 or 6; this falls back to the
            // lowest card if X does not hold it.
            if (!v.holds(X, ch[0])) ch[0] = L;
          }
        }
      }
    }
    // partner ruffs
    if (n == 1 && ch[0] == H && v.cnt(Pa) == 0 && !v.holds(X, 0) && x.trump_suit < 4 &&
        psuit_stack_depth(x.trump_suit) > 0) {
      uint16_t ti = peek_psuit(x.trump_suit);
      const suit_position& tp = get_suit_position(ti);
      // The spare trumps are read from the view of the side with the longer trump holding, side 0
      // on a tie. With one to spare, partner can ruff behind Lh, so X's high card, which is not
      // the top one, is saved.
      int longer = tp.long_len[0] >= tp.long_len[1] ? 0 : 1;
      if (trump(ti, longer).spare[Pa] > 0 && x.pos.long_len[side] < x.pos.long_len[1 - side])
        single(L, "partner ruffs");
    }
    if (n == 1 && ch[0] == H && H != L) duck_check = true;
  }

  // Third-hand rules.
  if (!decided && place == 2) {
    decided = true;
    int lh_hi = v.hi(Lh);
    if (partner_winning && w < lh_hi) {
      int run = 0;
      // Partner's winning card fills its gap in X's run without being counted. If partner led 1
      // and X holds 0, 2 and 3, the run is 3 and outlasts opponents with up to three cards.
      for (int k = 0; v.holds(X, k) || k == w; ++k)
        if (v.holds(X, k)) ++run;
      if (v.cnt(Pa) == 1 && v.holds(X, 0) && run >= v.cnt(Lh) && run >= v.cnt(Rh)) single(H, "third can cash");
      else single(L, "lho cannot");
    } else if (std::min(lh_hi, w) < H) {
      bool between_lh = false;
      // Without a card of Lh between H and w, X's high card would stop nothing that partner's card
      // does not stop already. With partner's 4 winning, X on 2 and Lh on 0, Lh needs 0 either
      // way, so X stays low.
      for (int k = H + 1; k < w; ++k) between_lh = between_lh || v.holds(Lh, k);
      if (partner_winning && !between_lh) {
        single(L, "pa card good enough");
      } else {
        int k = v.lowest_met(H, w, Lh, nullptr);
        if (k != NONE) single(k, "equiv my highest");
        else single(H, "third high");
        // Against a long Lh the high card is taken back when the opponents hold the cards around
        // it, since losing it would promote their cards rather than the side's. X then tries its
        // second card, or its lowest if the second does not beat w.
        if (v.cnt(Lh) >= v.cnt(Rh)) {
          bool first = v.holds(Lh, 0) && v.holds(X, 1) && v.opp(2) && v.opp(3) &&
                       !((w == 2 || w == 3) && ((v.holds(X, 4) && v.cnt(X) > 2) || (v.holds(Pa, 5) && v.cnt(Pa) > 2) ||
                                                (v.holds(Pa, 4) && v.cnt(Pa) > 2) || (v.holds(X, 5) && v.cnt(X) >= 3)));
          bool second = v.opp(0) && v.opp(1) && v.holds(X, 2) && v.opp(3) && !(w == 3 && v.side(4));
          int s2 = v.nth(X, 1);
          if ((first || second) && s2 != NONE) {
            if (s2 > w) {
              single(L, "weak holding");
            } else {
              int k2 = v.lowest_met(s2, w, Lh, nullptr);
              if (k2 != NONE) single(k2, "equiv my second");
              else single(s2, "try second");
            }
          }
        }
      }
    } else {
      int k = v.lowest_above(X, std::min(lh_hi, w));
      single(k != NONE ? k : L, "third win");
    }
  }

  // The duck analysis of a winning card.
  if (duck_check && (place == 1 || place == 3) && n == 1) {
    int O = x.pos.long_seat[1 - side], D = x.pos.short_seat[1 - side];
    int card = ch[0];
    // Holding up fits one pattern: the side has a single trick in the suit, one opponent is longer
    // than either of its hands, and X can follow for as long as the shorter opponent D. The card
    // held back is the top one, or order 1 while Rh has 0 and X has more than two cards.
    bool applies = x.lead_mode[0] == 1 && x.lead_mode[1] == 1 && v.cnt(Lh) > 0 && v.cnt(Rh) > 0 &&
                   v.cnt(O) != v.cnt(D) && v.cnt(O) > x.pos.long_len[side] && v.cnt(X) >= v.cnt(D) &&
                   lohi_pair(v) == 1 && (card == 0 || (card == 1 && v.holds(Rh, 0) && v.cnt(X) > 2));
    if (applies) {
      bool d_ok = v.cnt(D) > 1;
      if (!d_ok && place == 1 && card == 0) {
        int rh_led = v.played_order(Rh);
        int lh_hi = v.hi(Lh);
        // When D has one card, ducking helps only if D's card beats the other opponent's, leaving
        // the lead with a hand that has no more of the suit. Either Lh is D and its card beats the
        // one led, or Rh is D and its card beats Lh's best.
        d_ok = (Rh != D && rh_led != NONE && rh_led > lh_hi) || (Rh == D && lh_hi > v.hi(Rh));
      }
      if (!d_ok && place == 3) d_ok = line.winner == D;
      applies = d_ok;
    }
    if (applies) {
      bool no_trumps = x.trump_suit >= 4 || psuit_stack_depth(x.trump_suit) == 0 ||
                       (get_suit_position(peek_psuit(x.trump_suit)).hand[X].count == 0 &&
                        get_suit_position(peek_psuit(x.trump_suit)).hand[Pa].count == 0);
      bool pays = no_trumps && x.not_flag[O] && v.cnt(D) > 1;
      // With two choices allowed both cards are offered and pays only settles which comes first;
      // with one, the duck replaces the winning card only if it pays. Should both be the same
      // card, the final pass drops the repeat.
      if (m >= 2) {
        n = 2;
        if (pays) {
          ch[0] = L;
          ch[1] = card;
          tag = "duck + high";
        } else {
          ch[1] = L;
          tag = "high + duck";
        }
      } else if (pays) {
        ch[0] = L;
        tag = "duck";
      }
    }
    if (place == 1 && m >= 2 && n == 1 && ch[0] == H && v.cnt(Lh) == 2 && v.cnt(Rh) > 2) {
      const lohi_half& h = get_lohi_side(x.pos_index, x.leading_side);
      if (h.tricks[X] == 0 && h.tricks[Pa] == 0) {
        n = 2;
        ch[1] = L;
        tag = "+ try low";
      }
    }
  }

  // The list of distinct cards.
  if (list_path) {
    if (m < 2 || x.kind != 5 || g_settings.one) {
      single(L, "default");
    } else {
      reason = "normal";
      int boundary = get_lohi(x.pos_index).boundary;
      n = 0;
      // Starting at -2 keeps order 0 from looking like the continuation of an earlier card; -1
      // would swallow the top card.
      int previous = -2;
      for (int i = 0; i < v.cnt(X) && n < 3; ++i) {
        int k = v.nth(X, i);
        if (k == previous + 1) {
          previous = k;
          continue;
        }
        previous = k;
        ch[n++] = k;
        // Cards below the boundary are treated as alike, so the first one ends the list, shown as
        // the lowest card except in third seat. A limit of 13 or more goes on through separate
        // sequences, up to the three the loop allows.
        if (m <= 12 && k > boundary) {
          if (place != 2) ch[n - 1] = L;
          break;
        }
      }
      bool stands = (w != NONE && H < w) || n == 1;
      // The list is cut to m later, so its order decides what survives. If X can beat w the high
      // cards stay in front; otherwise the low ones do. Holding 2, 6 and 7 the list is 2, 6, and
      // when X cannot win it becomes 7, 2.
      if (!stands) {
        std::reverse(ch, ch + n);
        ch[0] = L;
      }
      // The list holds distinct cards.
      int k = 0;
      for (int i = 0; i < n; ++i) {
        bool seen = false;
        for (int j = 0; j < k; ++j) seen = seen || ch[j] == ch[i];
        if (!seen) ch[k++] = ch[i];
      }
      n = k;
    }
    corrections = false;
  }

  // Corrections of a lone lowest card.
  if (corrections && n == 1 && ch[0] == L && (place == 2 || place == 3)) {
    if (partner_winning && w < L && !x.suit_is_trumps && v.holds(X, 0) && v.cnt(Pa) == 1 && !x.not_flag[Pa]) {
      bool rh_above = false, lh_above = false;
      for (int k = 0; k < L; ++k) {
        rh_above = rh_above || v.holds(Rh, k);
        lh_above = lh_above || v.holds(Lh, k);
      }
      // No opponent has a card above X's lowest, so X's whole holding is high and playing the top
      // card gives nothing away.
      if (!rh_above && !lh_above) single(H, "all high");
      else if (x.not_flag[X] && x.lead_mode[side] == 2 && v.side(1) && v.side(2)) single(H, "to winners");
    }
  }
  if (corrections && n == 1 && ch[0] == L && v.cnt(X) == 2 && v.cnt(Pa) >= 3 && e != NONE &&
      (e == H + 1 || e + 1 == H)) {
    int count = 1;
    bool passes_played = false;
    for (int k = e; v.side(k); ++k)
      if (v.holds(Pa, k)) {
        ++count;
        if (k == pa_played) passes_played = true;
      }
    // X's high card and partner's played card both go in this trick, so neither helps later. If
    // partner led 1 from 1, 3 and 4 and X has 2 and 7, the count is 4 - 2 = 2, enough against a Lh
    // of two and a Rh of three cards.
    if ((place == 2 || place == 3) && passes_played) count -= 2;
    if (count >= v.cnt(Lh) - (place == 3 ? 1 : 0) && count >= v.cnt(Rh) - 1) single(H, "unblock");
  }
  // Transfer to partner.
  if (n == 1 && ch[0] == L && !v.solid(X) && v.cnt(X) < v.cnt(Pa) && v.cnt(Lh) < v.cnt(Pa) &&
      v.cnt(Rh) < v.cnt(Pa)) {
    int k = ch[0];
    // The lead check may change k, and its answer is taken only if X really holds that card.
    if (check_for_lead(X, &k, &line) && v.holds(X, k)) {
      ch[0] = k;
      tag = "/trans";
    }
  }
  // Cover in sequence.
  if (place == 1 && n <= 2 && !v.solid(X) && w != NONE && w > H && w < L && v.holds(X, w - 1) &&
      !v.holds(Pa, w - 2)) {
    // Covering with the card just above w pays when the next card below w is the side's, as it
    // moves up. Partner's singleton there would fall in this trick, so the card after it is
    // tested. With w = 4, X on 3 and 8 and partner on 5 and 7, 3 replaces 8.
    int below = w + 1;
    if (v.holds(Pa, below) && v.cnt(Pa) == 1) ++below;
    int low_at = -1;
    for (int i = 0; i < n; ++i)
      if (ch[i] == L) low_at = i;
    bool other_is = n == 2 && ch[1 - (low_at < 0 ? 0 : low_at)] == w - 1;
    if (low_at >= 0 && v.side(below) && !other_is) {
      ch[low_at] = w - 1;
      tag = n == 1 ? "/cover in seq" : (low_at == 0 ? "/cover (0) in seq" : "/cover (1) in seq");
    }
  }

  n = std::clamp(n, 1, m);
  int distinct = 0;
  // Last guard over all the paths above: an order X does not hold becomes its lowest card, and
  // repeats are dropped with the first place kept. Writing in place is possible because distinct
  // never runs ahead of i, and the clamp ensures that at least one card remains.
  for (int i = 0; i < n; ++i) {
    int k = v.holds(X, ch[i]) ? ch[i] : L;
    bool seen = false;
    for (int j = 0; j < distinct; ++j) seen = seen || ch[j] == k;
    if (!seen) ch[distinct++] = k;
  }
  n = distinct;
  for (int i = 0; i < n; ++i) {
    int k = ch[i];
    cards[i] = static_cast<uint8_t>(make_card(x.pos.rank_by_order[k], x.suit));
    marks[i] = 0;
  }
  // Remembered across calls: with the one setting on, later kind 5 choices are then held to a
  // single card.
  if (n > 1) g_settings.several = true;
  if (trace_on.base[3]) {
    monitor_print(CH_PLAY_IDEA, "%s suit %c: %d (%s %s) ", trace_indent(), seat_letter(X), n, reason, tag);
    for (int i = 0; i < n; ++i) monitor_print(CH_PLAY_IDEA, " %s ", card_text(cards[i]));
    monitor_print(CH_PLAY_IDEA, "\n");
  }
  return n;
}
