// The trick simulation: candidate plays of one trick from the suit
// evaluations, scored by the play-rule parameters, at most four of them
// played out card by card under a work budget shared out level by level;
// after each trick the rest of the deal is evaluated by the analysis.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/auction.h"
#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

enum { LK_NULL, LK_FRST, LK_NEWS, LK_SAME, LK_DISC };
enum { LS_NOT, LS_WILL, LS_SECW, LS_HAVE };
const char* const level_kind_names[] = {"NULL", "FRST", "NEWS", "SAME", "DISC"};
const char* const level_state_names[] = {"NOT", "WILL", "SECW", "HAVE"};

struct level_record {
  sim_action action;  // the action it searches (a copy: nested simulations refill the table)
  uint8_t kind, state;
  int32_t b;          // level count: candidates played below it
  int32_t first;      // the first record of its group
  int32_t ref;        // its parent; -1 the top
  uint32_t counter;   // search_work when it was pushed
  uint32_t avail;     // its budget
};
level_record levels[SIM_LEVELS];
int last_played = 0;

sim_budget_record& budget() { return edit_sim_budget(); }

uint32_t avail_of(int index) { return index < 0 ? budget().budget : levels[index].avail; }
uint32_t eighty_percent(uint32_t v) { return static_cast<uint32_t>(static_cast<uint64_t>(v) * 80 / 100); }

// A new record on the level stack; -1 when the stack is full.
int push_level(int kind, int state, int first, int ref, uint32_t avail) {
  sim_budget_record& r = budget();
  if (r.d >= SIM_LEVELS) return -1;
  int k = r.d++;
  level_record& l = levels[k];
  l = level_record{};
  l.kind = static_cast<uint8_t>(kind);
  l.state = static_cast<uint8_t>(state);
  l.first = first < 0 ? k : first;
  l.ref = ref;
  l.counter = search_work;
  l.avail = avail;
  return k;
}

void trace_level(const char* in, int k) {
  const level_record& l = levels[k];
  monitor_print(CH_PLAY_GENER, "%s%02d: %s %d %s %d %d %lu %lu\n", in, k, level_kind_names[l.kind], l.b,
                level_state_names[l.state], l.first, l.ref, static_cast<unsigned long>(l.counter),
                static_cast<unsigned long>(l.avail));
}

void trace_budget(const char* what) {
  const sim_budget_record& r = budget();
  monitor_print(CH_PLAY_GENER, "%s%s d %d curr %d m-top %d add-lead %d poss", trace_indent(), what, r.d, r.curr,
                r.m_top, r.add_lead);
  for (int k = 0; k < 4; ++k) monitor_print(CH_PLAY_GENER, " %d", r.poss[k]);
  monitor_print(CH_PLAY_GENER, " wtop %d mbot %d\n", r.wtop, r.mbot);
}

// The play-rule parameter of the side to play by name (_N or _S by the strain).
// The simulation asks for a rule's parameter at every trick it plays, so the
// names (fixed for the program's life) are looked up in a table made once;
// where two entries share a name the first counts.
int param_index(const char* name, bool notrump) {
  static const std::unordered_map<std::string_view, int> by_name = [] {
    std::unordered_map<std::string_view, int> m;
    for (int i = 1; i < PLAY_PARAM_COUNT; ++i) m.emplace(play_param_name(i), i);
    return m;
  }();
  const std::string_view plain = name;
  if (auto it = by_name.find(plain); it != by_name.end()) return it->second;
  char full[32];
  if (plain.size() + 3 > sizeof full) return 0;
  std::memcpy(full, plain.data(), plain.size());
  std::memcpy(full + plain.size(), notrump ? "_N" : "_S", 2);
  const auto it = by_name.find(std::string_view(full, plain.size() + 2));
  return it != by_name.end() ? it->second : 0;
}
void rule(int action, const char* name, int factor, bool notrump) {
  int i = param_index(name, notrump);
  if (i <= 0 || factor == 0) return;
  int64_t v = static_cast<int64_t>(get_play_param(i)) * factor;
  add_sim_rule(action, i, static_cast<int>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)));
}

// What one simulation works from.
struct sim_context {
  int leader, tricks, strain, trick_number;
  trick_tally won;
  uint16_t index[4];  // the positions on top of the suit stacks
};

const suit_position& pos_of(const sim_context& c, int suit) { return get_suit_position(c.index[suit]); }

bool holds(const sim_context& c, int seat, int card) {
  if (!is_card(card) || !is_seat(seat)) return false;
  const suit_position& p = pos_of(c, card_suit(card));
  for (int o = 0; o < p.n && o < 13; ++o)
    if (p.rank_by_order[o] == card_rank(card)) return p.owner_by_order[o] == seat;
  return false;
}
// The seat's card of a suit by relative place among its cards: 0 the highest.
int card_at(const suit_position& p, int seat, bool highest) {
  int found = NO_CARD;
  for (int o = 0; o < p.n && o < 13; ++o)
    if (p.owner_by_order[o] == seat) {
      found = make_card(p.rank_by_order[o], p.suit);
      if (highest) break;
    }
  return found;
}

bool beats(int card, int best, int led, int strain) {
  if (!is_card(best)) return true;
  int s = card_suit(card), b = card_suit(best);
  if (s == b) return card_rank(card) > card_rank(best);
  return s == strain && b != strain;
}

void set_winner(trick_move& m, int strain) {
  int led = card_suit(m.card[m.leader]);
  int win = m.leader;
  for (int k = 1; k < 4; ++k) {
    int s = (m.leader + k) & 3;
    if (is_card(m.card[s]) && beats(m.card[s], m.card[win], led, strain)) win = s;
  }
  m.winner = static_cast<uint8_t>(win);
  m.side = static_cast<uint8_t>(side_of(win));
}

// Keeps of a scenario line what is legal now: the leader's card must be
// held; another seat's card must be held and follow suit when it can, else
// the seat is left to be chosen while the trick is played.
bool action_from_line(const sim_context& c, const scen& l, sim_action& a, int kind) {
  if (l.leader != c.leader || !holds(c, l.leader, l.card[l.leader])) return false;
  a = sim_action{};
  std::fill(std::begin(a.move.card), std::end(a.move.card), NO_CARD);
  int led = card_suit(l.card[l.leader]);
  for (int seat = 0; seat < 4; ++seat) {
    int card = l.card[seat];
    if (!holds(c, seat, card)) continue;
    if (seat != l.leader && card_suit(card) != led && pos_of(c, led).hand[seat].count > 0) continue;
    a.move.card[seat] = static_cast<uint8_t>(card);
    a.move.mark[seat] = l.mark[seat];
  }
  a.move.leader = static_cast<uint8_t>(c.leader);
  a.move.count = 4;
  a.kind = static_cast<uint8_t>(kind);
  return true;
}

// The cash-out of a static answer: the leader's highest card, partner's lowest.
bool cash_action(const sim_context& c, int suit, sim_action& a) {
  const suit_position& p = pos_of(c, suit);
  int card = card_at(p, c.leader, true);
  if (!is_card(card)) return false;
  a = sim_action{};
  std::fill(std::begin(a.move.card), std::end(a.move.card), NO_CARD);
  a.move.card[c.leader] = static_cast<uint8_t>(card);
  int low = card_at(p, partner_of(c.leader), false);
  if (is_card(low)) a.move.card[partner_of(c.leader)] = static_cast<uint8_t>(low);
  a.move.leader = static_cast<uint8_t>(c.leader);
  a.move.count = 4;
  a.kind = ACT_DIR;
  return true;
}

// The first line of the side's answer in a position, copied; false when
// the answer is static or has no line.
bool first_line(uint16_t index, uint16_t trump_index, int side, const scen_request& q, scen& out, bool* cash) {
  suit_eval* e = eval_tm(index, trump_index, side, q);
  *cash = e && e->head[0] == EVAL_STATIC;
  if (!e || *cash || !e->scenarios) return false;
  out = *e->scenarios;
  return true;
}

void build_actions(const sim_context& c) {
  const int side = side_of(c.leader);
  const bool trumps = c.strain < 4;
  for (int suit = SPADES; suit >= CLUBS; --suit) {
    const suit_position& p = pos_of(c, suit);
    if (p.hand[c.leader].count + p.hand[partner_of(c.leader)].count == 0) continue;
    uint16_t trump_index = trumps && suit != c.strain ? c.index[c.strain] : 0;
    scen_request q{};
    q.key[0] = 1;
    q.key[1] = static_cast<uint8_t>(c.leader);
    q.key[2] = q.key[3] = 1;
    mark_winning_seat(q.key + 4, suit);
    scen line{};
    bool cash = false;
    sim_action* a = &sim_actions[suit * 4];
    if (!first_line(c.index[suit], trump_index, side, q, line, &cash)) {
      if (cash && cash_action(c, suit, a[0])) continue;
      continue;
    }
    if (!action_from_line(c, line, a[0], ACT_DIR)) {
      // Led from partner's hand: kept as an indirect action, not played.
      a[0] = sim_action{};
      a[0].kind = ACT_IND;
      std::memcpy(a[0].move.card, line.card, 4);
      a[0].move.leader = line.leader;
    }
    scen next{};
    bool next_cash = false;
    if (a[0].kind == ACT_DIR && line.suit_after &&
        first_line(line.suit_after, suit == c.strain ? 0 : trump_index, side, q, next, &next_cash))
      action_from_line(c, next, a[1], ACT_FIL);
    if (a[0].kind == ACT_IND || a[0].kind == ACT_FIL) {
      // The alternative mode leads the side's other play.
      q.key[0] = 2;
      if (first_line(c.index[suit], trump_index, side, q, line, &cash) && action_from_line(c, line, a[2], ACT_DIR) &&
          line.suit_after &&
          first_line(line.suit_after, suit == c.strain ? 0 : trump_index, side, q, next, &next_cash))
        action_from_line(c, next, a[3], ACT_SDI);
    }
  }
  // Always one action: the leader's lowest card of the first suit it holds.
  bool any = false;
  for (int k = 0; k < SIM_ACTIONS; k += 2) any = any || (sim_actions[k].kind != ACT_NON && sim_actions[k].kind != ACT_IND);
  if (any) return;
  for (int suit = SPADES; suit >= CLUBS; --suit) {
    int low = card_at(pos_of(c, suit), c.leader, false);
    if (!is_card(low)) continue;
    sim_action& a = sim_actions[suit * 4];
    a = sim_action{};
    std::fill(std::begin(a.move.card), std::end(a.move.card), NO_CARD);
    a.move.card[c.leader] = static_cast<uint8_t>(low);
    a.move.leader = static_cast<uint8_t>(c.leader);
    a.move.count = 4;
    a.kind = ACT_DIR;
    sim_actions[suit * 4 + 1] = sim_action{};
    return;
  }
}

// The rule scores of every action, from the last trick estimate.
void score_actions(const sim_context& c) {
  const estimate_state& st = get_estimate_state();
  const trick_estimate& e = st.record;
  const int X = c.leader, P = partner_of(X), side = side_of(X);
  const bool nt = c.strain >= 4;
  select_param_side(side);
  for (int k = 0; k < SIM_ACTIONS; ++k) {
    sim_action& a = sim_actions[k];
    if (a.kind == ACT_NON || a.kind == ACT_IND) continue;
    int suit = k / 4;
    const suit_position& p = pos_of(c, suit);
    set_winner(a.move, c.strain);
    int w = a.move.winner;
    int wcard = a.move.card[w];
    bool won = side_of(w) == side;
    bool plain = suit != c.strain;
    // Lead mark of the seat to play.
    switch (a.move.mark[X]) {
      case 4: rule(k, "LD1", 1, nt); break;
      case 6: rule(k, "LD2", 1, nt); break;
      case 3: rule(k, "LD3", 1, nt); break;
      case 5: rule(k, "LD4", 1, nt); break;
      default: break;
    }
    // The side's losers in the suit: its long holding less the tricks it
    // takes there with the leader on lead.
    const int losers = std::max(0, std::max(p.hand[X].count, p.hand[P].count) - e.holding[X][suit][TT_AL]);
    if (plain && won) {
      // Winning a trick in a suit that still has losers gives up a stopper
      // there; crossing to partner's long winners costs nothing, so a line
      // that keeps an entry to a long suit is tried early.
      rule(k, "TM0", losers, nt);
      int diff = e.holding[w][suit][TT_I] - e.holding[partner_of(w)][suit][TT_I];
      uint8_t flags[2] = {};
      mark_winning_seat(flags, suit);
      if (!(flags[side] & 4) && diff > 0) rule(k, "OP0", diff, nt);
      if (flags[side] & 2) rule(k, "S01", 1, nt);
      if (flags[side] & 4) rule(k, "S02", 1, nt);
    }
    int balance = std::max(p.hand[X].count, p.hand[P].count) -
                  std::max(p.hand[next_seat(X)].count, p.hand[prev_seat(X)].count);
    if (balance != 0) rule(k, "S03", balance, nt);
    if (!nt && !plain && st.trumps_held) {
      if (e.avoid) rule(k, "TU0", 1, nt);
      else if (e.weak && !e.should && e.ruffs > 0) rule(k, "TU1", e.ruffs, nt);
      else if (e.now && w == X) rule(k, "TU5", 1, nt);
    }
    if (!nt && plain) {
      int ruffs = e.max_ruff[X][suit] + e.max_ruff[P][suit];
      if (ruffs > 0) {
        if (e.side[side].before_opp[suit] > 0) rule(k, "TU2", 1, nt);
        rule(k, e.should ? "TU6" : "TU3", std::max(1, ruffs / (1 + losers)), nt);
      }
    }
    if (plain) {
      int opp_tops = std::max(e.holding[next_seat(X)][suit][TT_I], e.holding[prev_seat(X)][suit][TT_I]);
      if (opp_tops > 0) rule(k, "TT0", opp_tops, nt);
      if (w == X && e.holding[X][suit][TT_I] <= 1) rule(k, "TT1", 1, nt);
      int longest = std::max(p.hand[X].count, p.hand[P].count);
      if (longest > 0 && e.holding[X][suit][TT_AL] >= longest) rule(k, "TT2", 1, nt);
    }
    // Touching cards: the leader's card and its neighbours in its own hand.
    int led = a.move.card[X];
    if (is_card(led) && card_suit(led) == suit) {
      int run = 0;
      for (int o = 0; o < p.n && o < 13; ++o) {
        if (p.owner_by_order[o] != X) continue;
        int r = 1;
        while (o + r < p.n && p.owner_by_order[o + r] == X) ++r;
        if (p.rank_by_order[o] >= card_rank(led) && p.rank_by_order[o + r - 1] <= card_rank(led)) run = r;
        o += r - 1;
      }
      if (p.hand[X].count == 1) rule(k, "TH2", 1, nt);
      else if (run >= 3) rule(k, "TH1", 1, nt);
    }
    if (w == X && is_card(wcard) && card_suit(wcard) == suit && e.holding[X][suit][TT_I] == 1) rule(k, "TA1", 1, nt);
    if (w == P) rule(k, "TA2", 1, nt);
    if (plain && is_card(wcard) && card_suit(wcard) == c.strain) rule(k, won ? "RU1" : "RU2", 1, nt);
  }
}

void trace_action(char label, int k) {
  const sim_action& a = sim_actions[k];
  monitor_print(CH_PLAY_GENER, "%sact %c %c %s %s", trace_indent(), label, "CDHS"[k / 4], sim_action_kind_name(a.kind),
                trick_move_text(a.move, false).c_str());
  monitor_print(CH_PLAY_GENER, "%s  r ", trace_indent());
  const param_mod_list& list = sim_rules[k];
  for (int i = 0; i < list.count && i < PARAM_MOD_MAX; ++i)
    monitor_print(CH_PLAY_GENER, "%s %d ", play_param_name(list.mods[i].index), list.mods[i].value);
  monitor_print(CH_PLAY_GENER, " = %d\n", a.value);
}

trick_tally finish_trick(const sim_context& c, trick_move m);

// Plays the seats from place k of the trick on; returns the rest of the deal.
trick_tally play_from(const sim_context& c, trick_move m, int k) {
  if (k == 4) return finish_trick(c, m);
  int seat = (m.leader + k) & 3;
  if (k == 0 || is_card(m.card[seat])) {
    m.count = static_cast<uint8_t>(std::max<int>(m.count, k + 1));
    return play_from(c, m, k + 1);
  }
  int led = card_suit(m.card[m.leader]);
  const suit_position& p = pos_of(c, led);
  set_winner(m, c.strain);
  if (p.hand[seat].count > 0) {
    // Following: the lowest card that takes the trick from the opponents,
    // else the lowest.
    int choice = NO_CARD;
    bool partner_wins = side_of(m.winner) == side_of(seat) && m.winner != seat;
    for (int o = p.n - 1; o >= 0; --o) {
      if (p.owner_by_order[o] != seat) continue;
      int card = make_card(p.rank_by_order[o], led);
      if (!is_card(choice)) choice = card;
      if (!partner_wins && beats(card, m.card[m.winner], led, c.strain)) {
        choice = card;
        break;
      }
    }
    m.card[seat] = static_cast<uint8_t>(choice);
    return play_from(c, m, k + 1);
  }
  // A seat that cannot follow: its discards and ruffs, cheapest first.
  scen line{};
  std::memcpy(line.card, m.card, 4);
  line.leader = m.leader;
  set_winner(m, c.strain);
  line.winner = m.winner;
  line.count = static_cast<uint8_t>(k);
  best_discard_request q{};
  q.seat = static_cast<uint8_t>(seat);
  q.allowed = 3;
  q.led_suit = static_cast<uint8_t>(led);
  q.trump_suit = static_cast<uint8_t>(c.strain);
  q.trick = &line;
  uint8_t cards[13], marks[13];
  uint16_t costs[13];
  int n = find_best_discard(q, cards, marks, costs);
  sim_budget_record& r = budget();
  const bool trace = trace_on.gener[4];
  int disc = -1;
  if (n >= 2) {
    disc = push_level(LK_DISC, LS_NOT, -1, r.curr, avail_of(r.curr));
    if (trace) monitor_print(CH_PLAY_GENER, "%spush disc d %d curr %d\n", trace_indent(), r.d, r.curr);
  }
  trick_tally best = 0;
  for (int i = 0; i < n; ++i) {
    if (i > 0) {
      int b = disc >= 0 ? levels[disc].b : 0;
      bool near = costs[i] - costs[0] <= 1100 && b < r.mbot;
      bool second = i == 1 && b + r.poss[1] < r.m_top + r.mbot;
      if (disc < 0 || !(near || second)) break;
      if (trace)
        monitor_print(CH_PLAY_GENER, "%sd %d di? - c0 %d ci %d cd %d =%d\n", trace_indent(), disc, costs[0], costs[i],
                      costs[i] - costs[0], near || second);
      ++levels[disc].b;
    }
    trick_move next = m;
    next.card[seat] = cards[i];
    int outer = r.curr;
    if (disc >= 0) r.curr = disc;
    next.mark[seat] = marks[i];
    if (trace) monitor_print(CH_PLAY_GENER, "%s %c disc =b\n", trace_indent(), seat_letter_en(seat));
    trick_tally t = play_from(c, next, k + 1);
    r.curr = outer;
    if (i == 0 || is_better_for(seat, t, best)) best = t;
  }
  if (disc >= 0) {
    r.d = disc;
    if (trace) monitor_print(CH_PLAY_GENER, "%spop disc - d %d curr %d\n", trace_indent(), r.d, r.curr);
  }
  return best;
}

trick_tally finish_trick(const sim_context& c, trick_move m) {
  set_winner(m, c.strain);
  m.count = 4;
  int led = card_suit(m.card[m.leader]);
  uint16_t after[4];
  for (int suit = 0; suit < 4; ++suit) {
    int cards[4];
    for (int seat = 0; seat < 4; ++seat) {
      int card = m.card[seat];
      cards[seat] = is_card(card) && (card_suit(card) == suit || suit == led) ? card : NO_CARD;
    }
    after[suit] = psuit_without_trick(c.index[suit], cards);
    push_psuit(after[suit]);
  }
  update_scheme_tab(c.trick_number, m, 0);
  int won_side = side_of(m.winner);
  trick_tally rest = 0;
  trace_depth += 2;
  if (c.tricks > 1) calc_scen_tricks(m.winner, c.tricks - 1, c.won, &rest, nullptr);
  trace_depth -= 2;
  select_scheme_tab(c.trick_number);
  for (int suit = 3; suit >= 0; --suit) release_psuit(pop_psuit(suit));
  trick_tally result = add_tallies(rest, make_tally(won_side == 0, won_side == 1));
  if (trace_on.gener[4])
    monitor_print(CH_PLAY_GENER, "%s<-- %d.c%d %s +o %s\n", trace_indent(), c.trick_number, m.count,
                  trick_move_text(m, false).c_str(), tally_text(result).c_str());
  return result;
}

}  // namespace

int expand_candidates(const int list[4], int out[4]) {
  int n = 0;
  for (int k = 0; k < 4; ++k) out[k] = list[k];
  for (int i = 0; i < 4; ++i) {
    int e = out[i];
    if (e < 0) continue;
    n = i + 1;
    if (sim_actions[e + 1].kind == ACT_NON) continue;
    if (i == 3) {
      out[i] = -1;
      n = 3;
      continue;
    }
    for (int k = 3; k > i + 1; --k) out[k] = out[k - 1];
    bool second_first = sim_actions[e + 1].value > sim_actions[e].value;
    out[i] = second_first ? e + 1 : e;
    out[i + 1] = second_first ? e : e + 1;
    n = i + 2;
    ++i;
  }
  int count = 0;
  for (int k = 0; k < 4; ++k) count += out[k] >= 0;
  (void)n;
  return count;
}

int simul(int leader, int tricks, trick_tally won, trick_tally* out) {
  sim_context c{};
  c.leader = leader & 3;
  c.tricks = std::max(tricks, 1);
  c.strain = get_contract_strain();
  if (c.strain < 0 || c.strain > 3) c.strain = 4;
  c.trick_number = std::clamp(13 - c.tricks, 0, 12);
  c.won = won;
  for (int suit = 0; suit < 4; ++suit) c.index[suit] = peek_psuit(suit);
  const bool trace = trace_on.gener[4];

  // 1 and 2. The actions of every suit, from a fresh estimate.
  trick_tally est = 0;
  trump_tricks(c.leader, c.tricks, &est);
  via_tt(c.leader, c.tricks, tally_tricks(won, get_declaring_side()), &est);
  clear_sim_actions();
  build_actions(c);
  // 3. Their scores and order.
  score_actions(c);
  int list[8];
  rank_actions(list, true);
  // 4. The four candidates; the rest are dropped.
  int cand[4];
  int count = expand_candidates(list, cand);
  if (count == 0 || cand[0] < 0) {
    monitor_print(CH_SYSERR, "simul: no best action found, fatal\n");
    fatal_exit(21);
    return 0;
  }
  if (trace) {
    for (int i = 0; i < 4; ++i)
      if (cand[i] >= 0) trace_action(static_cast<char>('1' + i), cand[i]);
    for (int k = 0; k < SIM_ACTIONS; ++k)
      if (sim_actions[k].kind != ACT_NON && std::find(cand, cand + 4, k) == cand + 4) trace_action('A', k);
  }

  // 5. One level record per candidate.
  sim_budget_record& r = budget();
  const int parent = r.curr;
  const uint32_t share = eighty_percent(avail_of(parent));
  int weight[4] = {}, state[4] = {}, kind[4] = {};
  int first_value = sim_actions[cand[0]].pair_value;
  for (int i = 0; i < 4; ++i) {
    if (cand[i] < 0) continue;
    if (i == 0) {
      weight[i] = 60;
      state[i] = LS_HAVE;
      kind[i] = LK_FRST;
      continue;
    }
    r.poss[i] += 2;
    int prev = -1;
    for (int j = i - 1; j >= 0 && prev < 0; --j) prev = cand[j];
    kind[i] = prev >= 0 && prev / 4 == cand[i] / 4 ? LK_SAME : LK_NEWS;
    bool close = sim_actions[cand[i]].pair_value - first_value <= 1500;
    if (i == 1 && close) {
      weight[i] = 30;
      if (r.wtop < r.m_top) {
        state[i] = LS_WILL;
        r.wtop += 2;
      }
    } else if (i == 2 && close && kind[i] == LK_SAME) {
      weight[i] = 30;
      state[i] = LS_SECW;
    }
  }
  int weights = weight[0] + weight[1] + weight[2] + weight[3];
  if (weights == 0) weights = 100;
  int rec[4] = {-1, -1, -1, -1};
  int group = -1;
  for (int i = 0; i < 4; ++i) {
    if (cand[i] < 0) continue;
    uint32_t avail = static_cast<uint32_t>(static_cast<uint64_t>(share) * weight[i] / weights);
    rec[i] = push_level(kind[i], state[i], group, parent, avail);
    if (rec[i] < 0) break;  // the stack is full: no more alternatives
    if (group < 0) group = rec[i];
    levels[rec[i]].action = sim_actions[cand[i]];
  }
  if (trace) {
    trace_budget("push");
    for (int i = 0; i < 4; ++i)
      if (rec[i] >= 0) trace_level(trace_indent(), rec[i]);
  }

  // 6. Play the candidates in order.
  sim_action first_copy = sim_actions[cand[0]];
  trick_tally best = 0;
  last_played = 0;
  int played = 0;
  for (int i = 0; i < 4; ++i) {
    if (cand[i] < 0 || (i > 0 && rec[i] < 0)) continue;
    if (c.tricks >= get_trick_rm_alpha() + 2) decrease_trick_rm_alpha(r.second);
    if (i > 0) {
      level_record& l = levels[rec[i]];
      if (l.state != LS_HAVE) {
        uint32_t used = search_work - l.counter;
        bool fits = static_cast<uint64_t>(used) + l.avail < eighty_percent(avail_of(parent));
        if (trace) {
          monitor_print(CH_PLAY_GENER, "%sld? budget: lev %lu cons %lu avail %lu\n", trace_indent(),
                        static_cast<unsigned long>(l.avail), static_cast<unsigned long>(used),
                        static_cast<unsigned long>(avail_of(parent)));
          monitor_print(CH_PLAY_GENER, "%sld? %s d %d nr %d ref %d curr %d =%d\n", trace_indent(),
                        level_kind_names[l.kind], r.d, i, l.ref, r.curr, fits);
        }
        if (!fits) continue;
        l.state = LS_HAVE;
      }
    }
    r.curr = rec[i] >= 0 ? rec[i] : parent;
    const sim_action& a = rec[i] >= 0 ? levels[rec[i]].action : first_copy;
    trace_depth += 1;
    trick_tally t = play_from(c, a.move, 0);
    trace_depth -= 1;
    r.curr = parent;
    ++played;
    if (played == 1) {
      best = t;
      if (trace) monitor_print(CH_PLAY_GENER, " #%d *o*\n", i + 1);
    } else if (is_better_for(c.leader, t, best)) {
      best = t;
      if (trace) monitor_print(CH_PLAY_GENER, " #%d ***\n", i + 1);
    } else if (trace) {
      monitor_print(CH_PLAY_GENER, " #%d ...\n", i + 1);
    }
  }
  last_played = played;

  // 7. Pop the candidates' levels.
  int b = 0;
  for (int i = 3; i >= 0; --i) {
    if (rec[i] < 0) continue;
    const level_record& l = levels[rec[i]];
    if (parent >= 0 && l.state == LS_HAVE) {
      ++levels[parent].b;
      levels[parent].b = std::max(levels[parent].b, l.b);
    }
    b = std::max(b, l.b);
  }
  if (group >= 0) r.d = group;
  r.curr = parent;
  if (parent >= 0) levels[parent].b = std::max(levels[parent].b, b);
  if (trace) trace_budget("pop");
  if (out) *out = best;
  return b;
}

int last_simul_played() { return last_played; }
