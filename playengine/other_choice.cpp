// A seat that cannot follow in a suit scenario: whether it ruffs, with which
// trump and at what cost, and which cards it would throw instead.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/language.h"
#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

// Builds the cards that a seat with no card of the led suit may play: a ruff, a discard from a
// side suit, or on request all distinct cards. decide_ruff picks the trump and its price,
// add_discard_candidate gets a price from a suit's discard rule, and by_cost sorts both kinds
// together so that they compete on cost. find_other_choice takes its situation from scen_ctx,
// find_best_discard from its request. Cards, marks and costs travel as parallel arrays, and a ruff
// goes into slot 0 before the discards. A smaller order is a higher card.
constexpr int NO_SUIT = 4;

// The cost of ruffing with a trump of each role; a trump without a role
// needs none and costs nothing.
int role_cost(int role) {
  static const int costs[7] = {0, 1000, 600, 200, 200, 100, 10};
  // An unknown role ends the program here, since it would otherwise read outside the table.
  if (role < 0 || role > 6) {
    monitor_print(CH_SYSERR, "inv trump role %d, fatal", role);
    fatal_exit(77);
  }
  return costs[role];
}

const char* role_text(int role) {
  static const char* const texts[7] = {"no role trump", "draw trump", "draw-stop trump", "stop trump",
                                       "draw-ruff trump", "stop-ruff trump", "ruff trump"};
  // Unlike role_cost this answers a bad role with a text, because the result goes no further than
  // the trace.
  return role >= 0 && role <= 6 ? texts[role] : "?";
}

// The orders of a seat's cards in a position, highest first.
const uint8_t* cards_in(const suit_position& p, int seat) { return p.card_lists + p.hand[seat].start; }
int lowest_order(const suit_position& p, int seat) {
  // The list runs from high to low, so the last entry is the lowest card; a void hand gives
  // NO_ORDER, which must not be used as an index.
  return p.hand[seat].count > 0 ? cards_in(p, seat)[p.hand[seat].count - 1] : NO_ORDER;
}
int highest_order(const suit_position& p, int seat) {
  return p.hand[seat].count > 0 ? cards_in(p, seat)[0] : NO_ORDER;
}

// The side whose trump record a side reads: North-South read East-West's
// when theirs are longer, East-West their own when theirs are as long.
int trump_view(const suit_position& tp, int side) {
  int ns = tp.long_len[0], ew = tp.long_len[1];
  // The two sides differ just when the lengths are equal: with 4 and 4 each side reads its own
  // record, with 5 and 4 both read record 0, with 4 and 5 both read record 1.
  if (side == 0) return ew > ns ? 1 : 0;
  return ew >= ns ? 1 : 0;
}

// Asks suit s's discard rule which card seat X gives up there and appends
// that card as a candidate.
void add_discard_candidate(uint16_t index, int s, int X, int w, const uint8_t (&bytes)[3], int most,
                           const uint8_t (&trumps)[4], const uint8_t (&spare)[4], uint8_t cards[], uint8_t marks[],
                           uint16_t costs[], int& n) {
  // X must hold a card in suit s and the lists must have room; both callers test this before the
  // call, as nothing here does.
  discard_request req{};
  req.seat = static_cast<uint8_t>(X);
  req.w = static_cast<uint8_t>(w);
  req.o = bytes[0];
  req.dd[0] = bytes[1];
  req.dd[1] = bytes[2];
  req.m = req.a = static_cast<uint8_t>(most);
  for (int k = 0; k < 4; ++k) {
    req.trumps[k] = trumps[k];
    req.spare[k] = spare[k];
  }
  discard(index, req);
  const suit_position& p = get_suit_position(index);
  // The rule's answer is an order. It is taken if it is below 13 and X really owns that card;
  // otherwise X's lowest card of the suit stands in, still at the rule's cost.
  int o = req.card < 13 && p.owner_by_order[req.card] == X ? req.card : lowest_order(p, X);
  cards[n] = static_cast<uint8_t>(make_card(p.rank_by_order[o], s));
  marks[n] = 0;
  costs[n++] = req.cost;
}

// The choices sorted by cost, cheapest first, equal costs in their order;
// the first few are then written back over the caller's lists.
struct by_cost {
  // These are copies, so that write_first can overwrite the very arrays the object was built from.
  uint8_t cards[MAX_CANDIDATES], marks[MAX_CANDIDATES];
  uint16_t costs[MAX_CANDIDATES];

  by_cost(const uint8_t c[], const uint8_t m[], const uint16_t k[], int n) {
    int order[MAX_CANDIDATES];
    for (int i = 0; i < n; ++i) order[i] = i;
    // Sorting positions instead of values keeps the three lists in step. Costs 200, 0, 200 give
    // the order 1, 0, 2, so the two equal ones keep their sequence.
    std::stable_sort(order, order + n, [&](int a, int b) { return k[a] < k[b]; });
    for (int i = 0; i < n; ++i) {
      cards[i] = c[order[i]];
      marks[i] = m[order[i]];
      costs[i] = k[order[i]];
    }
  }
  void write_first(int n, uint8_t c[], uint8_t m[], uint16_t k[]) const {
    for (int i = 0; i < n; ++i) {
      c[i] = cards[i];
      m[i] = marks[i];
      k[i] = costs[i];
    }
  }
};

}  // namespace

// Starts from X's lowest trump and lets each step replace it or refuse the ruff. With must set,
// the refusals on merit are skipped, but a finished trick can still end the ruff. The three
// outputs are written just when the result is true, so a caller may not read them after false.
bool decide_ruff(int X, uint16_t led_index, uint16_t trump_index, const scen& line, bool must, bool transfer,
                 uint8_t* card, uint8_t* mark, uint16_t* cost) {
  const suit_position& led = get_suit_position(led_index);
  const suit_position& tp = get_suit_position(trump_index);
  int P = partner_of(X), Lh = (X + 1) & 3, Rh = (X + 3) & 3;
  // Counts seats clockwise from the leader: leader 1 and X 3 give 2, the third seat. Second seat
  // has both partner and Lh still to play, third seat just Lh.
  int place = (X - line.leader) & 3;  // 1 second, 2 third, 3 fourth
  int lead_card = line.card[line.leader & 3];
  int win_card = line.card[line.winner & 3];
  bool ruffed = is_card(win_card) && is_card(lead_card) && card_suit(win_card) != card_suit(lead_card);
  const char* reason = "none";
  bool ruff = true;
  bool raised = false;

  int tc[4], lt[4], role_low[4];
  bool can_ruff[4];
  for (int s = 0; s < 4; ++s) {
    // Each seat is judged by the trump record its own side reads, so the two sides may see
    // different roles when their trumps are equally long.
    const trump_record& rec = trump(trump_index, trump_view(tp, side_of(s)));
    tc[s] = tp.hand[s].count;
    lt[s] = lowest_order(tp, s);
    role_low[s] = lt[s] != NO_ORDER ? rec.role[lt[s]] : 0;
    can_ruff[s] = rec.spare[s] > 0;
  }
  const trump_record& mine = trump(trump_index, trump_view(tp, side_of(X)));
  auto holds_led = [&](int s) { return led.hand[s].count > 0; };
  auto order_of = [&](int c) { return is_card(c) && card_suit(c) == led.suit ? led.order_by_rank[card_rank(c)] : NO_ORDER; };

  if (line.count >= 4) {
    // With four cards in the line the ruff is considered again just to beat a ruff that partner
    // did not make. The second seat is excluded, and so is a third seat when the winner is Lh, who
    // plays after it.
    bool again = place != 1 && ruffed && line.winner != P && !(place == 2 && line.winner == Lh);
    if (!again) {
      reason = "already done";
      ruff = false;
    }
  }

  bool m;
  if (place == 1) {
    // m says that X can leave the trick to partner. From second seat this is a forecast: partner
    // owns the top led card, or is void with trumps and no worse placed to ruff than X. A void Lh
    // with a trump to spare overturns the top-card case, so that test comes last.
    m = led.owner_by_order[0] == P;
    if (!holds_led(P) && tc[P] > 0) m = (can_ruff[X] && can_ruff[P]) || role_low[X] >= role_low[P];
    if (led.owner_by_order[0] == P && !holds_led(Lh) && tc[Lh] > 0) m = !can_ruff[Lh];
  } else {
    m = line.winner == P;
    // Partner's winning card must still survive Lh. Smaller orders are higher, so partner's order
    // 2 holds against Lh's top order 4; against a void Lh it holds if Lh has no trump to spare.
    if (place == 2 && m && !ruffed) {
      if (holds_led(Lh)) m = order_of(win_card) < led.hand[Lh].top;
      else if (tc[Lh] > 0) m = !can_ruff[Lh];
    }
  }

  int t = lt[X];
  if (ruff && !must && !transfer && m) {
    reason = "partner wins";
    ruff = false;
  }
  if (ruff && ruffed && !m) {
    // X's lowest trump that beats the winning trump.
    int over = NO_ORDER;
    // The scan goes from the lowest trump upwards, so the first one that beats the winner is the
    // cheapest.
    for (int k = tp.hand[X].count - 1; k >= 0; --k) {
      int o = cards_in(tp, X)[k];
      if (tp.rank_by_order[o] > card_rank(win_card)) {
        over = o;
        break;
      }
    }
    if (over != NO_ORDER) {
      t = over;
      int role = mine.role[t];
      // A trump needed as a winner is spent on an overruff just when X alone or partner alone is
      // longer in trumps than both opponents; with trumps 4, 2, 3 and 4 round the table from X,
      // that holds for neither hand and the ruff is refused.
      if (role == TR_WINNER && !must && !((tc[Lh] < tc[X] && tc[Rh] < tc[X]) || (tc[Lh] < tc[P] && tc[Rh] < tc[P]))) {
        reason = "would lose draw";
        ruff = false;
      } else if (role == TR_SPARE) {
        reason = "good ruff";
      }
    } else if (!must) {
      // Without must X keeps its trumps here. With must, t stays the lowest trump and X plays it
      // under the winning one.
      reason = "cannot overruff";
      ruff = false;
    }
  }
  if (ruff && place != 3 && !holds_led(Lh) && tc[Lh] > 0 && highest_order(tp, Lh) < t) {
    // The next seat would overruff: a higher trump, unless it draws trumps.
    int next = NO_ORDER;
    for (int k = tp.hand[X].count - 1; k >= 0; --k)
      if (cards_in(tp, X)[k] < t) {
        next = cards_in(tp, X)[k];
        break;
      }
    if (next != NO_ORDER && mine.role[next] != TR_WINNER) {
      t = next;
    } else {
      reason = "would be overruffed";
      // A ruff with partner winning and must unset can have come this far just as a transfer,
      // since the test above turned the others away.
      if (!must && m) ruff = false;
    }
  }
  // Roles 1 and 2 are the drawing trumps. While both opponents still follow to the led suit, a
  // hand shorter in trumps than partner or Rh saves them for drawing.
  if (ruff && !must && (mine.role[t] == 1 || mine.role[t] == 2) && holds_led(Lh) && holds_led(Rh) &&
      (tc[X] < tc[P] || tc[X] < tc[Rh])) {
    reason = "not use draw now";
    ruff = false;
  }
  if (ruff && tc[X] < tc[P]) {
    // Above a trump of partner with no opponent's trump between.
    for (int k = tp.hand[X].count - 1; k >= 0; --k) {
      int o = cards_in(tp, X)[k];
      // Trumps lower than t are passed over, so t itself is tried first and then the higher ones.
      // If X holds orders 3 and 6, t is 6 and partner owns 4 but not 7, t becomes 3. If nothing
      // fits, t stays.
      if (o > t) continue;
      if (tp.owner_by_order[o + 1] == P) {
        raised = o != t;
        t = o;
        break;
      }
    }
  }
  if (ruff) {
    int role = mine.role[t];
    // The reason text also steers the result here: "good ruff" makes the ruff free, so changing
    // that string in one place changes costs. The role is read again because t may have moved
    // since the overruff test.
    bool good = std::strcmp(reason, "good ruff") == 0 || role == TR_NONE;
    int c = good ? 0 : role_cost(role);
    if (ruffed && c > 100) c = 100;  // an overruff costs at most 100
    *card = static_cast<uint8_t>(make_card(tp.rank_by_order[t], tp.suit));
    *mark = good ? 0 : 7;
    *cost = static_cast<uint16_t>(c);
  }
  if (trace_on.base[3]) {
    monitor_print(CH_PLAY_IDEA, "%s ruff %c %d: %d (%s %c) ", trace_indent(), seat_letter(X), transfer ? 1 : 0,
                  ruff ? 1 : 0, ruff && !std::strcmp(reason, "none") ? role_text(mine.role[t]) : reason,
                  raised ? 'H' : ' ');
    if (ruff) monitor_print(CH_PLAY_IDEA, " %s %d", card_text(*card), *cost);
    monitor_print(CH_PLAY_IDEA, "\n");
  }
  return ruff;
}

int keep_other_choices(uint8_t cards[], uint8_t marks[], uint16_t costs[], int n, bool with_ruff, int others) {
  // An empty list passes through and returns 0; with at least one entry at least one is kept.
  n = std::clamp(n, 0, MAX_CANDIDATES);
  const by_cost sorted(cards, marks, costs, n);
  const uint16_t* k2 = sorted.costs;
  int kept = n;
  if (n > 0) {
    kept = 1;
    // An expensive best choice or a ruff in the list widens the field: others up to 899 stay, and
    // if even the cheapest is above that, none is cut on cost.
    if (k2[0] > 100 || with_ruff) {
      // Up to the first that costs more than 899; all when the cheapest does.
      if (k2[0] <= 899)
        while (kept < n && k2[kept] <= 899) ++kept;
      else
        kept = n;
    } else {
      // Costs 0, 110, 300 and 1000 keep two entries with others at 2 (limit 120) and three with
      // others at 3 (limit 500).
      int limit = others >= 3 ? 500 : 120;
      while (kept < n && k2[kept] <= limit) ++kept;
    }
    // The number wanted caps the list after the cost test, and a wanted number of 0 still leaves
    // one card.
    kept = std::min(kept, std::max(others, 1));
  }
  if (trace_on.base[3] && kept < n) {
    monitor_print(CH_PLAY_IDEA, "%s will reduce %d choices to %d\n%s", trace_indent(), n, kept, trace_indent());
    for (int k = 0; k < n; ++k)
      monitor_print(CH_PLAY_IDEA, " %s=%d ", is_card(sorted.cards[k]) ? card_text(sorted.cards[k]) : "--", k2[k]);
    monitor_print(CH_PLAY_IDEA, "\n");
  }
  sorted.write_first(kept, cards, marks, costs);
  return kept;
}

int find_other_choice(int X, uint16_t trump_index, uint8_t cards[], uint8_t marks[]) {
  const choice_context& x = scen_ctx;
  const scen& line = *x.line;
  int side = side_of(X);
  int led_suit = x.suit;
  // Index 0 stands for a suit without a position, and count_in treats it as empty. The led suit is
  // tested first, so when trumps are led their position is the one from the context.
  uint16_t index[4] = {0, 0, 0, 0};
  for (int s = 0; s < 4; ++s) {
    if (s == led_suit) index[s] = x.pos_index;
    else if (s == x.trump_suit) index[s] = trump_index;
    else if (psuit_stack_depth(s) > 0) index[s] = peek_psuit(s);
  }
  auto count_in = [&](int s) { return s == led_suit || !index[s] ? 0 : get_suit_position(index[s]).hand[X].count; };
  int n = 0;
  uint16_t costs[MAX_CANDIDATES];
  int others = scen_other_choices();
  bool has_trumps = x.trump_suit < NO_SUIT && !x.suit_is_trumps && count_in(x.trump_suit) > 0;

  if (x.kind != 5 || others != 13) {
    bool ruffs = false;
    if (has_trumps) {
      // X must ruff if trumps are all it has left outside the led suit.
      bool must = true;
      for (int s = 0; s < 4; ++s)
        if (s != x.trump_suit && count_in(s) > 0) must = false;
      bool transfer = X != x.me && (x.flags[side] & 1);
      ruffs = decide_ruff(X, x.pos_index, trump_index, line, must, transfer, &cards[0], &marks[0], &costs[0]);
      if (ruffs) n = 1;
    }
    // Other kinds want a single answer: the ruff, or NO_CARD to say that X does not ruff. They
    // return before the check for an empty list.
    if (x.kind != 5) {
      if (!ruffs) {
        cards[0] = NO_CARD;
        marks[0] = 0;
      }
      return 1;
    }
    if (!(ruffs && others == 1 && x.lead_mode[side] == 2)) {
      // The expected winner: the winner so far, or a seat still to play
      // that beats it.
      int w = line.winner & 3;
      int win_card = line.card[w];
      const suit_position& led = get_suit_position(x.pos_index);
      // Seats after X are assumed to play their highest led card, or their lowest trump when void.
      // The guess replaces w just when it beats the card winning so far, so the discard rules see
      // the likely winner of the trick.
      for (int k = ((X - line.leader) & 3) + 1; k < 4; ++k) {
        int s = (line.leader + k) & 3;
        int c = NO_CARD;
        if (led.hand[s].count > 0) {
          c = make_card(led.rank_by_order[led.card_lists[led.hand[s].start]], led_suit);
        } else if (x.trump_suit < NO_SUIT && trump_index && get_suit_position(trump_index).hand[s].count > 0) {
          const suit_position& tp = get_suit_position(trump_index);
          c = make_card(tp.rank_by_order[lowest_order(tp, s)], tp.suit);
        }
        bool higher = is_card(c) && (card_suit(c) == card_suit(win_card)
                                         ? card_rank(c) > card_rank(win_card)
                                         : card_suit(c) == x.trump_suit);
        if (higher) {
          w = s;
          win_card = c;
        }
      }
      uint8_t trumps[4] = {}, spare[4] = {};
      if (x.trump_suit < NO_SUIT && trump_index) {
        const suit_position& tp = get_suit_position(trump_index);
        const trump_record& rec = trump(trump_index, tp.long_side & 1);
        for (int s = 0; s < 4; ++s) {
          trumps[s] = static_cast<uint8_t>(tp.hand[s].count);
          spare[s] = rec.spare[s];
        }
      }
      int most = tm_max_for_side(side);
      for (int s = 3; s >= 0 && n < MAX_CANDIDATES; --s) {
        // Trumps are left out because decide_ruff has already spoken for them.
        if (s == led_suit || s == x.trump_suit || count_in(s) == 0) continue;
        add_discard_candidate(index[s], s, X, w, x.discard_bytes[s], std::clamp(most, 0, 13), trumps, spare, cards,
                              marks, costs, n);
      }
    }
    n = keep_other_choices(cards, marks, costs, n, has_trumps && ruffs, others);
  } else {
    // Every distinct card outside the led suit.
    int win_card = line.card[line.winner & 3];
    for (int s = 3; s >= 0; --s) {
      if (s == led_suit || count_in(s) == 0) continue;
      const suit_position& p = get_suit_position(index[s]);
      int previous = -1;
      for (int k = p.hand[X].count - 1; k >= 0 && n < MAX_CANDIDATES; --k) {
        int o = cards_in(p, X)[k];
        // Cards are walked from low to high, and one that directly follows the previous order is
        // equal to it. Orders 5, 4 and 2 give 5 and 2. Trumps on either side of the winning trump
        // are not equal, since just the higher one takes the trick, so both are listed.
        if (previous >= 0 && o + 1 == previous) {
          int low = p.rank_by_order[previous], high = p.rank_by_order[o];
          bool between = s == x.trump_suit && is_card(win_card) && card_suit(win_card) == s &&
                         card_rank(win_card) > low && card_rank(win_card) < high;
          previous = o;
          if (!between) continue;
        }
        previous = o;
        cards[n] = static_cast<uint8_t>(make_card(p.rank_by_order[o], s));
        marks[n++] = 0;
      }
    }
  }
  if (n == 0) {
    monitor_print(CH_SYSERR, "find choice inconsistency, fatal\n");
    fatal_exit(18);
  }
  if (trace_on.base[3]) {
    monitor_print(CH_PLAY_IDEA, "%s find other %c: %d ", trace_indent(), seat_letter(X), n);
    for (int k = 0; k < n; ++k) monitor_print(CH_PLAY_IDEA, " %s ", is_card(cards[k]) ? card_text(cards[k]) : "--");
    monitor_print(CH_PLAY_IDEA, "\n");
  }
  return n;
}

int find_best_discard(const best_discard_request& req, uint8_t cards[], uint8_t marks[], uint16_t costs[]) {
  int X = req.seat & 3;
  int led = req.led_suit & 3;
  // When trumps themselves were led there is nothing to ruff with, so the hand is treated as in
  // notrump.
  int ts = req.trump_suit < NO_SUIT && req.trump_suit != led ? req.trump_suit : NO_SUIT;
  uint16_t index[4];
  for (int s = 0; s < 4; ++s) index[s] = psuit_stack_depth(s) > 0 ? peek_psuit(s) : 0;
  auto count_in = [&](int s) { return s == led || !index[s] ? 0 : get_suit_position(index[s]).hand[X].count; };
  uint8_t trumps[4] = {}, spare[4] = {};
  if (ts != NO_SUIT && index[ts]) {
    const suit_position& tp = get_suit_position(index[ts]);
    const trump_record& rec = trump(index[ts], side_of(cur_play.declarer & 3));
    for (int s = 0; s < 4; ++s) {
      trumps[s] = static_cast<uint8_t>(tp.hand[s].count);
      spare[s] = rec.spare[s];
    }
  }
  int n = 0;
  // A ruff needs a trick to judge; without one the list holds discards, and w below is NO_SEAT.
  if (ts != NO_SUIT && count_in(ts) > 0 && req.trick && index[led]) {
    bool must = true;
    for (int s = 0; s < 4; ++s)
      if (s != ts && count_in(s) > 0) must = false;
    if (decide_ruff(X, index[led], index[ts], *req.trick, must, false, &cards[0], &marks[0], &costs[0])) n = 1;
  }
  int w = req.trick ? req.trick->winner & 3 : NO_SEAT;
  int most = std::clamp(tm_max_for_side(side_of(X)), 0, 13);
  for (int s = 3; s >= 0 && n < MAX_CANDIDATES; --s) {
    if (s == led || s == ts || count_in(s) == 0) continue;
    add_discard_candidate(index[s], s, X, w, req.suit_bytes[s], most, trumps, spare, cards, marks, costs, n);
  }
  if (n == 0) {
    // No discard and no accepted ruff leaves trumps as the sole legal cards, so the lowest goes in
    // at no cost. Without trumps either, the positions contradict the request and the program
    // stops.
    if (ts == NO_SUIT || count_in(ts) == 0) {
      monitor_print(CH_SYSERR, "find best discard inconsistency, fatal\n");
      fatal_exit(18);
    }
    const suit_position& tp = get_suit_position(index[ts]);
    cards[0] = static_cast<uint8_t>(make_card(tp.rank_by_order[lowest_order(tp, X)], ts));
    marks[0] = 0;
    costs[0] = 0;
    n = 1;
  }
  const by_cost sorted(cards, marks, costs, n);
  // Here the list is cut by number alone, without the cost limits of keep_other_choices; allowed 0
  // still returns one card.
  n = std::min(n, std::max(1, static_cast<int>(req.allowed)));
  sorted.write_first(n, cards, marks, costs);
  if (trace_on.base[2]) {
    std::string list;
    for (int k = 0; k < n; ++k) {
      if (k) list += ' ';
      list += card_text(cards[k]);
    }
    monitor_print(CH_PLAY_IDEA, "%sfind_best_discard %c (%d): %s\n", trace_indent(), seat_letter(X), n, list.c_str());
  }
  return n;
}
