// The scheme tables: per trick what each hand of the declaring side knows
// of the cards, the suits a scheme applies to, the discards, the hands
// without an entry and the card decisions taken; and the scheme play that
// reads them (the card a scheme prescribes, the tricks it promises).
#include <algorithm>
#include <cstring>

#include "core/auction.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "knowledge/hand_know.h"
#include "knowledge/play_know.h"
#include "playengine/engine.h"

namespace {

inline constexpr int SCHEME_TRICKS = 13;
inline constexpr int NO_DECISION = 13;
scheme_tab* store = nullptr;  // one table per trick, kept for the run
int current = 0;

void reset_decisions(scheme_tab& tab) {
  for (auto& seat : tab.decision)
    for (auto& suit : seat)
      for (scheme_decision& d : suit) d = {NO_DECISION, NO_ORDER, NO_ORDER};
}

// Every table cleared, with no decision taken.
void clear_store(scheme_tab* tabs) {
  std::memset(tabs, 0, sizeof(scheme_tab) * SCHEME_TRICKS);
  for (int t = 0; t < SCHEME_TRICKS; ++t) reset_decisions(tabs[t]);
}

scheme_tab* get_store() {
  if (!store) {
    store = static_cast<scheme_tab*>(alloc_mem(sizeof(scheme_tab) * SCHEME_TRICKS, "scheme_Pb"));
    clear_store(store);
  }
  return store;
}

char suit_letter(int suit) { return "CDHS"[suit & 3]; }

// ---- reading a position ----

struct holding_view {
  const suit_position& p;
  int owner(int o) const { return o >= 0 && o < 13 ? p.owner_by_order[o] : NO_SEAT; }
  bool holds(int seat, int o) const { return owner(o) == seat; }
  int count(int seat) const { return p.hand[seat].count; }
  int highest(int seat) const {
    for (int o = 0; o < 13 && owner(o) != NO_SEAT; ++o)
      if (owner(o) == seat) return o;
    return NO_ORDER;
  }
  int lowest(int seat) const {
    int last = NO_ORDER;
    for (int o = 0; o < 13 && owner(o) != NO_SEAT; ++o)
      if (owner(o) == seat) last = o;
    return last;
  }
  int nth(int seat, int n) const {
    int last = NO_ORDER;
    for (int o = 0; o < 13 && owner(o) != NO_SEAT; ++o)
      if (owner(o) == seat) {
        last = o;
        if (--n == 0) return o;
      }
    return last;
  }
  int card(int o) const { return make_card(p.rank_by_order[o], p.suit); }
};

const char* no_choice_reason(const suit_position& p, int seat, const scheme_tab& tab) {
  holding_view v{p};
  if (!is_seat(seat) || p.suit > 3) return "no scheme";
  if (p.showed_out) return "fix suit";
  if (v.count(next_seat(seat)) + v.count(prev_seat(seat)) <= 1) return "opp have at most 1 card";
  if (!tab.found[seat][p.suit]) return "no scheme";
  return nullptr;
}

bool side_has_short_hand(const suit_position& p, int seat) { return p.short_len[side_of(seat)] > 0; }

// The order of the card a seat played to the line in this suit; 15 none.
int played_order(const suit_position& p, const scen* line, int seat) {
  if (!line) return NO_ORDER;
  int card = line->card[seat];
  if (card == NO_CARD || card_suit(card) != p.suit) return NO_ORDER;
  return p.order_by_rank[card_rank(card)];
}

// Play high for a seat that must not underlead: the order, or 15.
int play_high(const holding_view& v, int seat, int n) {
  int pa = partner_of(seat);
  if (v.holds(seat, 0) && (n == 0 || n == 2)) return 0;
  if (v.holds(pa, 0) && v.holds(seat, 1) && (n == 0 || n == 2)) return 1;
  if (n == 0 && v.holds(pa, 0) && v.count(seat) > 0) return v.lowest(seat);
  return NO_ORDER;
}

bool take_play(const trick_expr& x, int rotation, const scheme_choice_req& req, int n) {
  int seat = req.seat;
  if (x.seat == NO_SEAT || x.before != n || ((x.seat + rotation) & 3) != seat) return false;
  if ((x.flags & SCHEME_Q) && req.lead_mode != 2) return false;
  if ((x.flags & SCHEME_N) && !req.seat_flags[seat]) return false;
  if ((x.flags & SCHEME_P) && !(req.flags & ((seat == NORTH || seat == EAST) ? 2 : 4))) return false;
  for (int k = 0; k < n; ++k) {
    int o = played_order(*req.suit, req.line, (req.line->leader + k) & 3);
    if (o == NO_ORDER || o < x.range[k].high || o > x.range[k].low) return false;
  }
  return true;
}

// The order a play names for the seat; 15 when the seat lacks it.
int play_order(const holding_view& v, int seat, int card) {
  if (card == SCHEME_HIGH) return v.highest(seat);
  if (card == SCHEME_LOW) return v.lowest(seat);
  if (card > SCHEME_NTH && card < SCHEME_HIGH) return v.nth(seat, card - SCHEME_NTH);
  return card < 13 && v.holds(seat, card) ? card : NO_ORDER;
}

}  // namespace

scheme_tab& current_scheme_tab() { return get_store()[current]; }

void reset_scheme_tab_for_test() {
  clear_store(get_store());
  current = 0;
}

void select_scheme_tab(int trick) { current = std::clamp(trick, 0, SCHEME_TRICKS - 1); }

void comp_scheme(const scheme_deal& known, const scheme_sample& sample, int number) {
  scheme_entry const& first = scheme_row(0);  // compiles the rows on the first call
  (void)first;
  select_scheme_tab(sample.trick);
  scheme_tab& tab = current_scheme_tab();
  int declarer = get_declarer();
  int dummy = partner_of(declarer);
  int decl_side = side_of(declarer);
  bool engine_declares = is_seat(sample.engine_seat) && side_of(sample.engine_seat) == decl_side;
  if (number > 0 && engine_declares) {
    reset_decisions(tab);
    return;
  }
  clear_store(get_store());
  if (is_seat(sample.engine_seat) && seat_engine_cheats(sample.engine_seat)) return;
  if (!sample.deep && sample.trick > 5) return;
  if (sample.trick > 8 && !engine_declares) return;

  int trump_suit = get_contract_strain();
  // Entries: the ways into each hand, from the second trick on.
  if (sample.trick > 0) {
    int transits[4] = {};
    for (int suit = 0; suit < 4; ++suit) {
      const suit_position* p = sample.suits[suit];
      if (!p || p->n < 2) continue;
      holding_view v{*p};
      int h0 = v.owner(0), h1 = v.owner(1), h2 = v.owner(2);
      if (v.count(partner_of(h0)) > 0) ++transits[h0];
      if (p->n >= 3 && v.count(partner_of(h1)) >= 2 && (h0 == partner_of(h1) || v.count(h1) >= 2)) ++transits[h1];
      if (p->n >= 4 && v.count(partner_of(h2)) >= 3) {
        int h3 = v.owner(3);
        bool own_fourth = v.count(h2) >= 3 && (h3 == h2 || h3 == partner_of(h2));
        if (own_fourth || (h0 == partner_of(h2) && h1 == partner_of(h2))) ++transits[h2];
      }
    }
    if ((transits[declarer] == 0 || transits[dummy] == 0) && trump_suit < 4 && sample.suits[trump_suit]) {
      holding_view t{*sample.suits[trump_suit]};
      int dl = t.count(declarer), dm = t.count(dummy);
      int long_hand = dl >= dm ? declarer : dummy;
      int defenders = std::max(t.count(next_seat(declarer)), t.count(prev_seat(declarer)));
      if (t.count(long_hand) > defenders && t.count(long_hand) > std::min(dl, dm)) ++transits[long_hand];
      for (int suit = 0; suit < 4; ++suit) {
        if (suit == trump_suit || !sample.suits[suit]) continue;
        holding_view v{*sample.suits[suit]};
        for (int seat : {declarer, dummy}) {
          if (t.count(seat) == 0) continue;
          int own = v.count(seat), other = v.count(partner_of(seat));
          if ((own == 0 && other > 0) || (own == 1 && other >= 2)) ++transits[seat];
        }
      }
    }
    if (transits[declarer] == 0) tab.no_entry[dummy] = 1;
    if (transits[dummy] == 0) tab.no_entry[declarer] = 1;
    if (trace_on.gener[3])
      monitor_print(CH_PLAY_GENER, "- scheme have_transit_decl: decl %d dummy %d\n", transits[declarer],
                    transits[dummy]);
  }
  // Discards of the completed tricks.
  for (int k = 0; k < sample.trick; ++k) {
    const trick_record* t = get_trick(k);
    if (!t || !is_seat(t->leader) || !is_card(t->card[t->leader])) continue;
    int led = card_suit(t->card[t->leader]);
    for (int seat = 0; seat < 4; ++seat)
      if (is_card(t->card[seat]) && card_suit(t->card[seat]) != led) ++tab.discards[seat][card_suit(t->card[seat])];
  }
  // Probabilities for the two views of the declaring side.
  for (int view : {declarer, dummy}) {
    for (int seat = 0; seat < 4; ++seat) {
      bool defender = side_of(seat) != decl_side;
      uint8_t held[4][13];
      std::memcpy(held, known.held[seat], sizeof held);
      if (sample.current) {
        int own = sample.current->card[seat];
        if (is_card(own)) held[card_suit(own)][card_rank(own)] = 1;
        int pc = sample.current->card[partner_of(seat)];
        if (defender && !engine_declares && !is_card(own) && is_card(pc)) held[card_suit(pc)][card_rank(pc)] = 1;
      }
      for (int suit = 0; suit < 4; ++suit) {
        scheme_prob& out = tab.prob[view][seat][suit];
        if (!defender) {
          for (int r = 0; r < 13; ++r) out.p[r] = held[suit][r] ? 100 : 0;
          out.length = static_cast<uint16_t>(known.length[seat][suit] * 10);
          continue;
        }
        int sum = 0;
        if (engine_declares) {
          for (int r = 0; r < 13; ++r) {
            out.p[r] = static_cast<uint8_t>(std::clamp(get_card_prob_of(seat, suit, r), 0, 100));
            sum += out.p[r];
          }
        } else {
          int me = sample.engine_seat;
          const bid_know* self = get_bid_know(me, me);
          const bid_know* mate = get_bid_know(me, partner_of(me));
          int d = known.length[seat][suit] - known.length[partner_of(seat)][suit];
          int sign = (d > 0) - (d < 0);
          const uint8_t(&pheld)[4][13] = known.held[partner_of(seat)];
          for (int r = 0; r < 13; ++r) {
            if (!held[suit][r] && !pheld[suit][r]) {
              out.p[r] = 0;
              continue;
            }
            int u = (self && mate) ? self->suits[suit].prob[r] - mate->suits[suit].prob[r] : 0;
            if (seat != me) u = -u;
            u = std::clamp(u + 5 * (d - sign), -80, 80);
            out.p[r] = static_cast<uint8_t>(50 + u / 2);
            sum += out.p[r];
          }
        }
        out.length = static_cast<uint16_t>((sum + 5) / 10);
      }
    }
    for (int suit = 0; suit < 4; ++suit) {
      if (!sample.suits[suit]) continue;
      int rotation = -1;
      scen trick{};
      const scen* line = nullptr;
      if (sample.current && is_seat(sample.current->leader)) {
        for (int s = 0; s < 4; ++s)
          trick.card[s] = static_cast<uint8_t>(is_card(sample.current->card[s]) ? sample.current->card[s] : NO_CARD);
        trick.leader = static_cast<uint8_t>(sample.current->leader);
        line = &trick;
      }
      if (search_scheme_line(&rotation, view, *sample.suits[suit], line) >= 0 && (rotation & 1) == (view & 1))
        tab.found[view][suit] = tab.in_force[view][suit] = 1;
    }
  }
  if (trace_on.gener[3]) {
    monitor_print(CH_PLAY_GENER, "- scheme_tab: (tr %d)", sample.trick);
    for (int seat = 0; seat < 4; ++seat) {
      monitor_print(CH_PLAY_GENER, " - %c", seat_letter_en(seat));
      for (int suit = 3; suit >= 0; --suit) {
        monitor_print(CH_PLAY_GENER, " %c%d", suit_letter(suit), tab.in_force[seat][suit]);
        if (tab.discards[seat][suit]) monitor_print(CH_PLAY_GENER, "(d%d)", tab.discards[seat][suit]);
      }
    }
    monitor_print(CH_PLAY_GENER, "\n");
  }
}

void update_scheme_tab(int t, const trick_move& trick, int m) {
  if (t >= SCHEME_TRICKS - 1) {
    current = SCHEME_TRICKS - 1;
    return;
  }
  scheme_tab* s = get_store();
  s[t + 1] = s[t];
  current = t + 1;
  if (m >= 4 || !is_seat(trick.leader)) return;
  scheme_tab& tab = s[current];
  if (trace_on.gener[6])
    monitor_print(CH_PLAY_GENER, "%supdate_scheme_tab t %d m %d tr: %s", trace_indent(), t, m,
                  trick_move_text(trick, false).c_str());
  int declarer = get_declarer();
  int decl_side = side_of(declarer);
  int trump_suit = get_contract_strain();
  int led_card = trick.card[trick.leader];
  if (!is_card(led_card)) return;
  int led = card_suit(led_card);
  for (int pos = m; pos < 4; ++pos) {
    int seat = (trick.leader + pos) & 3;
    int card = trick.card[seat];
    if (!is_card(card)) continue;
    bool defender = side_of(seat) != decl_side;
    int suit = card_suit(card);
    if (suit == led && pos == 3) {
      if (!defender) break;
      int winner = trick.winner;
      int win_card = is_seat(winner) ? trick.card[winner] : NO_CARD;
      if (!is_seat(winner) || side_of(winner) == side_of(seat) || !is_card(win_card) || card_suit(win_card) != led ||
          card_rank(win_card) >= RANK_QUEEN)
        continue;
      for (int view = 0; view < 4; ++view)
        for (int r = card_rank(win_card) + 1; r <= RANK_KING; ++r) {
          uint8_t& mine = tab.prob[view][seat][led].p[r];
          uint8_t& mate = tab.prob[view][partner_of(seat)][led].p[r];
          if (mine <= 10) continue;
          int now = std::max(mine / 3, 10);
          int rise = mine - now;
          if (view == declarer && trace_on.gener[6])
            monitor_print(CH_PLAY_GENER, "%schanging prob of pl %c for val %c from %d to %d and of pa %c from %d to %d\n",
                          trace_indent(), seat_letter_en(seat), "23456789TJQKA"[r], mine, now,
                          seat_letter_en(partner_of(seat)), mate, std::min(mate + rise, 90));
          mine = static_cast<uint8_t>(now);
          mate = static_cast<uint8_t>(std::min(mate + rise, 90));
        }
    } else if (suit != led && defender) {
      for (int view = 0; view < 4; ++view) {
        int ours = tab.prob[view][seat][suit].length + tab.prob[view][partner_of(seat)][suit].length;
        int theirs = tab.prob[view][next_seat(seat)][suit].length + tab.prob[view][prev_seat(seat)][suit].length;
        if (ours >= theirs) continue;
        if (suit == trump_suit) {
          scheme_prob& mine = tab.prob[view][seat][suit];
          scheme_prob& mate = tab.prob[view][partner_of(seat)][suit];
          int removed = 0, added = 0;
          for (int r = 0; r < 13; ++r) {
            if (r == card_rank(card) || mine.p[r] < 11 || mine.p[r] > 89 || mate.p[r] < 11 || mate.p[r] > 89) continue;
            int a = mine.p[r] < 20 ? 10 : mine.p[r] - 10;
            int b = mate.p[r] > 80 ? 90 : mate.p[r] + 10;
            removed += mine.p[r] - a;
            added += b - mate.p[r];
            mine.p[r] = static_cast<uint8_t>(a);
            mate.p[r] = static_cast<uint8_t>(b);
          }
          mine.length = static_cast<uint16_t>(std::max(0, mine.length - (removed + 5) / 10));
          mate.length = static_cast<uint16_t>(mate.length + (added + 5) / 10);
        } else {
          tab.in_force[view][suit] = 0;
        }
      }
    }
  }
}

int find_scheme_choices(const scheme_choice_req& req, uint8_t cards[], uint8_t marks[], int* leader) {
  const suit_position& p = *req.suit;
  holding_view v{p};
  scheme_tab& tab = current_scheme_tab();
  int seat = req.seat, pa = partner_of(seat), suit = p.suit;
  int n = req.line ? req.line->count : 0;
  bool trace = trace_on.gener[6];
  if (trace)
    monitor_print(CH_PLAY_GENER, "%s--> find_scheme_choices %c %c, tr %d\n", trace_indent(), seat_letter_en(seat),
                  suit_letter(suit), req.trick);
  int chosen = 0;
  const char* reason = no_choice_reason(p, seat, tab);
  auto done = [&](int count, const char* why) {
    if (trace) monitor_print(CH_PLAY_GENER, "%s<-- find_scheme_choices: %d %s\n", trace_indent(), count, why);
    return count;
  };
  if (reason) return done(0, reason);
  bool in_force = tab.in_force[seat][suit] && side_has_short_hand(p, seat);
  auto single = [&](int order, int mark) {
    cards[0] = static_cast<uint8_t>(v.card(order));
    marks[0] = static_cast<uint8_t>(mark);
    return 1;
  };
  // Underlead guard.
  bool guard = tab.no_entry[seat] || (n == 2 && (req.flags & 1));
  if (in_force && guard && (v.holds(seat, 0) || (v.holds(seat, 1) && v.holds(pa, 0)))) {
    int o = play_high(v, seat, n);
    if (o != NO_ORDER) {
      int top = v.holds(next_seat(seat), 1) || v.holds(prev_seat(seat), 1) ? 1 : 2;
      int rank = p.rank_by_order[top];
      int lho = rank < 13 ? tab.prob[seat][next_seat(seat)][suit].p[rank] : 0;
      int rho = rank < 13 ? tab.prob[seat][prev_seat(seat)][suit].p[rank] : 0;
      if (lho > 79 || rho > 79) {
        if (trace_on.base[3])
          monitor_print(CH_PLAY_IDEA, "%scancel play high because val %c can be located: lho %d, rho %d\n",
                        trace_indent(), "AKQJT98765432"[top], lho, rho);
      } else {
        if (n == 0) *leader = seat;
        if (trace_on.base[3])
          monitor_print(CH_PLAY_IDEA, "%s force play high: %c %c\n", trace_indent(), seat_letter_en(seat),
                        "AKQJT98765432"[o]);
        return done(single(o, 0), "no underlead");
      }
    }
  }
  // Ruff guard: cash the top card before the short hand can ruff it away.
  if (req.trump && req.trump->suit != suit && v.holds(seat, 0) && p.long_seat[side_of(seat)] == seat &&
      v.count(pa) == 1 && (v.count(seat) > 2 || (req.trick > 8 && v.count(seat) == 2)) &&
      (v.holds(next_seat(seat), 1) || v.holds(prev_seat(seat), 1)) && (n == 0 || n == 2) && v.holds(seat, 2) &&
      (!v.holds(pa, 3) || req.trick > 8) && (!req.seat_flags[seat] || req.seat_flags[pa])) {
    holding_view t{*req.trump};
    int opp_total = t.count(next_seat(seat)) + t.count(prev_seat(seat));
    int opp_long = std::max(t.count(next_seat(seat)), t.count(prev_seat(seat)));
    int our_long = std::max(t.count(seat), t.count(pa));
    if (t.count(pa) > 0 && ((opp_total < 5 && our_long > opp_long) ||
                            (opp_total == 5 && t.count(pa) >= 2 && our_long >= opp_long + 2))) {
      if (n == 0) *leader = seat;
      if (trace_on.base[3])
        monitor_print(CH_PLAY_IDEA, "%s play high for ruff: %c %c\n", trace_indent(), seat_letter_en(seat), 'A');
      return done(single(0, 0), "ruff out");
    }
  }
  // The scheme line.
  int rotation = -1, row = -1;
  if (in_force) row = search_scheme_line(&rotation, seat, p, req.line);
  if (row >= 0) {
    const scheme_entry& e = scheme_row(row);
    int limit = req.collect_all ? MAX_CANDIDATES : (n == 0 || n == 2) ? 1 : 2;
    int walker = seat;  // the seat whose plays are taken
    scheme_choice_req ask = req;
    for (const trick_expr* x = &e.play; x && chosen < limit; x = x->next) {
      ask.seat = walker;
      if (!take_play(*x, rotation, ask, n)) continue;
      if (n == 0 && !req.collect_all && (req.kind == 1 || req.kind == 3) && walker == seat &&
          (x->mark == 5 || x->mark == 6)) {
        walker = pa;  // the lead passes to partner: its plays are taken
        x = &e.play;
        ask.seat = walker;
        if (take_play(*x, rotation, ask, n)) {
          // fall through with the first play for partner
        } else {
          continue;
        }
      }
      int o = play_order(v, walker, x->card);
      if (o == NO_ORDER) continue;
      if (n == 2 && o >= 2) {
        int led = played_order(p, req.line, pa);
        int low = v.lowest(walker);
        bool between_ours = true;
        for (int k = o + 1; k < led && between_ours; ++k) between_ours = v.holds(pa, k) || v.holds(walker, k);
        if (led != NO_ORDER && o < led && between_ours && v.count(pa) > 1 && low > led) {
          if (trace_on.base[3])
            monitor_print(CH_PLAY_IDEA, "%s change scheme row %d to %d\n", trace_indent(), o, low);
          o = low;
        }
      }
      if (n == 0) *leader = walker;
      cards[chosen] = static_cast<uint8_t>(v.card(o));
      marks[chosen] = x->mark;
      ++chosen;
    }
    if (chosen > 0) {
      if (trace_on.base[3]) {
        monitor_print(CH_PLAY_IDEA, "%s scheme %d (F%u): cards ", trace_indent(), row,
                      static_cast<unsigned>(scheme_flag_f(e.flags)));
        for (int k = 0; k < chosen; ++k)
          monitor_print(CH_PLAY_IDEA, "%s %s", card_text(cards[k]), move_mark_name(marks[k]));
        monitor_print(CH_PLAY_IDEA, "\n");
      }
      int o = p.order_by_rank[card_rank(cards[0])];
      if (chosen == 1 && (n != 0 || *leader == seat) && v.holds(seat, 0) && !v.holds(pa, 1) && !v.holds(seat, 1) &&
          (o != 0 || n == 2)) {
        scheme_decision d{static_cast<uint16_t>(req.trick + 1), static_cast<uint16_t>(o), NO_ORDER};
        tab.decision[seat][suit][n] = d;
        if (n == 2) tab.decision[seat][suit][0] = d;
        if (trace_on.base[3])
          monitor_print(CH_PLAY_IDEA, "%s sc force to play later val %c\n", trace_indent(), "AKQJT98765432"[o]);
      }
      return done(chosen, "found");
    }
  }
  // A decision taken before.
  const scheme_decision& d = tab.decision[seat][suit][n];
  if (d.from <= req.trick && d.rank < 13 && v.holds(seat, d.rank) && (d.alt == NO_ORDER || v.holds(seat, d.alt))) {
    bool beaten = false;
    if (n == 2) {
      int rho = played_order(p, req.line, prev_seat(seat));
      beaten = rho != NO_ORDER && rho < d.rank && req.line->winner == prev_seat(seat);
    }
    if (!beaten) {
      if (trace_on.base[3])
        monitor_print(CH_PLAY_IDEA, "%s done decision for %s\n", trace_indent(), card_text(v.card(d.rank)));
      if (n == 0) *leader = seat;
      return done(single(d.rank, 0), "done decision");
    }
  }
  return done(0, "no scheme line");
}

int find_scheme_tricks(scheme_tricks_req& req) {
  const suit_position& p = *req.suit;
  holding_view v{p};
  scheme_tab& tab = current_scheme_tab();
  int seat = req.seat, suit = p.suit;
  bool trace = trace_on.gener[6];
  if (trace)
    monitor_print(CH_PLAY_GENER, "%s--> find_scheme_tricks %c %c, tr %d\n", trace_indent(), seat_letter_en(seat),
                  suit_letter(suit), req.trick);
  auto done = [&](int result, const char* why) {
    if (trace) monitor_print(CH_PLAY_GENER, "%s<-- find_scheme_tricks: %d %s\n", trace_indent(), result, why);
    return result;
  };
  auto clear = [&] {
    for (int s = 0; s < 4; ++s) req.t_kind[s] = req.t_value[s] = req.p_kind[s] = req.p_value[s] = 0;
  };
  if (const char* reason = no_choice_reason(p, seat, tab)) return done(0, reason);
  int rotation = -1;
  int row = tab.in_force[seat][suit] && side_has_short_hand(p, seat) ? search_scheme_line(&rotation, seat, p, nullptr)
                                                                       : -1;
  if (row >= 0) {
    clear();
    for (const tricks_calc* c = &scheme_row(row).tricks; c; c = c->next) {
      if (c->seat == NO_SEAT) continue;
      int real = (c->seat + rotation) & 3;
      int len = v.count(real);
      if (c->t_kind) {
        req.t_kind[real] = c->t_kind == 2 ? 2 : 1;
        req.t_value[real] = static_cast<int8_t>(c->t_kind == 1 ? len + c->t_value : c->t_value);
      }
      if (c->p_kind) {
        req.p_kind[real] = c->p_kind == 2 ? 2 : 1;
        req.p_value[real] = static_cast<int8_t>(c->p_kind == 1 ? len + c->p_value : c->p_value);
      }
    }
    return done(1, "found");
  }
  const scheme_decision& d = tab.decision[seat][suit][0];
  if (d.from <= req.trick && d.rank < 13 && v.holds(seat, d.rank) && (d.alt == NO_ORDER || v.holds(seat, d.alt))) {
    clear();
    req.t_kind[seat] = req.p_kind[seat] = 2;
    req.t_value[seat] = req.p_value[seat] = -1;
    return done(1, "done decision, assume -1");
  }
  return done(0, "no scheme line");
}
