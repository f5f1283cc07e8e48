// Suit scenarios: the plausible ways one trick can go in one suit. The
// generator walks the four places of the trick, asks the choice functions
// for the seat to play and records every line with the suit's position
// (and the trump position) after the trick. The first scenario of a deal
// continues the trick in progress and also records what the trick does to
// the other suits.
#include <cstring>

#include "core/auction.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "playengine/engine.h"

// One context serves one scenario at a time: run_scen overwrites it completely, and the generators
// and choice functions share it.
choice_context scen_ctx;

namespace {

// Lies past the four real suits, so it matches no card's suit.
constexpr int NO_SUIT = 4;

scen* new_line(const char* tag) {
  // The matching free must pass the same size, as free_lines does.
  auto* l = static_cast<scen*>(alloc_play_elem(sizeof(scen), tag));
  *l = scen{};
  return l;
}

fscen* new_fline(const char* tag) {
  auto* f = static_cast<fscen*>(alloc_play_elem(sizeof(fscen), tag));
  *f = fscen{};
  return f;
}

[[noreturn]] void broken(const char* message, int value = 0) {
  monitor_print(CH_SYSERR, message, value);
  fatal_exit(77);
}

// Without trumps this yields NO_SUIT, so no card can ruff in beats.
int effective_trump() { return scen_ctx.suit_is_trumps ? scen_ctx.suit : scen_ctx.trump_suit; }

// Card b beats card a in the scenario's strain.
bool beats(int a, int b) {
  // An empty place loses to any real card. A card of another suit that is not a trump loses,
  // whatever its rank.
  if (!is_card(a)) return is_card(b);
  if (card_suit(a) == card_suit(b)) return card_rank(b) > card_rank(a);
  return card_suit(b) == effective_trump();
}

bool is_trump_card(int card) {
  // When the scenario's suit is itself trumps the answer is false, because its own position
  // already accounts for those cards and no separate trump position is kept.
  return is_card(card) && !scen_ctx.suit_is_trumps && scen_ctx.trump_suit < NO_SUIT &&
         card_suit(card) == scen_ctx.trump_suit;
}

void put_card(scen& l, int c, int seat, int card, int mark) {
  l.card[seat] = static_cast<uint8_t>(card);
  l.mark[seat] = static_cast<uint8_t>(mark);
  // Only c = 0 sets the leader; for other places the value of c does not matter, and NO_CARD can
  // never take the trick.
  if (c == 0) {
    l.leader = l.winner = static_cast<uint8_t>(seat);
  } else if (card != NO_CARD && beats(l.card[l.winner & 3], card)) {
    l.winner = static_cast<uint8_t>(seat);
  }
  ++l.count;
}

// The trick is complete: who won and the positions after it. The line
// takes over the caller's reference on the trump position.
void close_trick(scen& l, uint16_t trump_pos) {
  l.win_side = static_cast<uint8_t>(side_of(l.winner));
  l.filler = NO_SEAT;
  int lead_mark = l.mark[l.leader & 3];
  l.lead_mark_seat = lead_mark == 1 || lead_mark == 3 ? l.leader : NO_SEAT;
  // The second and third seats depend on the result: a lead beaten by another seat names the
  // leader and then the winner; otherwise only a lead mark of 2 fills third.
  if (l.winner != l.leader) {
    l.second = l.leader;
    l.third = l.winner;
  } else {
    l.second = NO_SEAT;
    l.third = lead_mark == 2 ? l.leader : NO_SEAT;
  }
  int cards[4];
  for (int seat = 0; seat < 4; ++seat) cards[seat] = l.card[seat];
  // The resulting position belongs to the line until free_lines releases it.
  l.suit_after = psuit_without_trick(scen_ctx.pos_index, cards);
  l.trump_after = trump_pos;
}

// The trump position after the seat's card, with a reference of its own.
uint16_t trump_after_card(uint16_t trump_pos, int seat, int card) {
  // Both ways out hand the caller one reference, so it can release or pass on the result without
  // asking whether a trump was played.
  if (is_trump_card(card) && trump_pos) return psuit_without_card(trump_pos, seat, card);
  addref_psuit(trump_pos);
  return trump_pos;
}

int choices_at(int c, int seat, uint16_t trump_pos, uint8_t cards[], uint8_t marks[]) {
  int n;
  // The lead has its own choice; later seats follow while they hold the suit and otherwise ruff or
  // discard.
  if (c == 0) n = find_lead_choice(cards, marks);
  else if (scen_ctx.seat[seat].count > 0) n = find_follow_choice(seat, cards, marks);
  else n = find_other_choice(seat, trump_pos, cards, marks);
  // The arrays of the callers hold MAX_CANDIDATES entries and a place must yield at least one
  // choice, so anything else ends the program.
  if (n < 1 || n > MAX_CANDIDATES) {
    monitor_print(CH_SYSERR, "scenario choices %d at %d, fatal\n", n, c);
    fatal_exit(77);
  }
  return n;
}

// The next line of a branch: a copy of the line as it was before this
// place, linked after the current line.
scen* branch_line(const scen& before) {
  scen* copy = new_line("scen");
  *copy = before;
  // The link copied from the old state may be stale by now, so it is replaced by the current
  // line's successor before the copy is hooked in.
  copy->next = scen_ctx.line->next;
  scen_ctx.line->next = copy;
  scen_ctx.line = copy;
  ++scen_ctx.line_counter;
  return copy;
}

void gen_scen(uint16_t trump_pos, int c);

// Plays choice k of a place on the line and goes on to the end of the trick.
void play_on(scen& l, int c, int seat, int card, int mark, uint16_t trump_pos) {
  // The leading seat comes from the context, not from the argument.
  if (c == 0) seat = scen_ctx.leader;
  put_card(l, c, seat, card, mark);
  uint16_t after = trump_after_card(trump_pos, seat, card);
  if (c == 3) {
    // The closed line keeps the reference on the trump position, so there is no release on this
    // path.
    close_trick(l, after);
    return;
  }
  // The deeper call only borrows the position; it is released here once all continuations are
  // done.
  gen_scen(after, c + 1);
  release_psuit(after);
}

void gen_scen(uint16_t trump_pos, int c) {
  ++trace_depth;
  // Three entries suffice, since the loop takes over only places 0 to 2 and adds at most one
  // reference at each.
  uint16_t owned[3];
  int n_owned = 0;
  for (;;) {
    scen& l = *scen_ctx.line;
    // Seat 0 is a placeholder for the lead; the real leader is read from the context after the
    // choices are found.
    int seat = c == 0 ? 0 : (l.leader + c) & 3;
    uint8_t cards[MAX_CANDIDATES], marks[MAX_CANDIDATES];
    int n = choices_at(c, seat, trump_pos, cards, marks);
    if (c == 0) seat = scen_ctx.leader & 3;
    if (n == 1 && c < 3) {
      // One choice: the line goes on in this call.
      put_card(l, c, seat, cards[0], marks[0]);
      if (is_trump_card(cards[0]) && trump_pos) {
        // The old position stays referenced by whoever holds it, and the new one is kept in owned
        // until this call ends.
        trump_pos = psuit_without_card(trump_pos, seat, cards[0]);
        owned[n_owned++] = trump_pos;
      }
      ++c;
      continue;
    }
    if (n > 1) {
      // The first real choice turns kind 4 into 2 and kind 3 into 1, and the later places of all
      // lines then see the changed kind.
      if (scen_ctx.kind == 4) scen_ctx.kind = 2;
      if (scen_ctx.kind == 3) scen_ctx.kind = 1;
    }
    // Taken before any card is put down, since the first choice writes into l itself and the other
    // branches must start from the untouched state.
    const scen before = l;
    uint8_t leader = scen_ctx.leader;
    for (int k = 0; k < n; ++k) {
      scen& line = k == 0 ? l : *branch_line(before);
      // Restored for each choice, because the walk of the branch before may have changed it.
      scen_ctx.leader = leader;
      play_on(line, c, seat, cards[k], marks[k], trump_pos);
    }
    break;
  }
  while (n_owned > 0) release_psuit(owned[--n_owned]);
  --trace_depth;
}

// ---- the first scenario -------------------------------------------------------

void supersede(fscen& f, uint16_t index) {
  int k = f.superseded_count;
  if (k >= MAX_SUPERSEDED) broken("too many extra deletes %d! fatal\n", k + 1);
  // Two superseded positions fit in the line itself. The third moves all of them to the extra
  // block, so that free_flines reads just one array.
  if (k < 2) {
    f.superseded[k] = index;
  } else {
    if (!f.extra) {
      f.extra = static_cast<fscen_extra*>(alloc_play_elem(sizeof(fscen_extra), "extra"));
      *f.extra = fscen_extra{};
      f.extra->index[0] = f.superseded[0];
      f.extra->index[1] = f.superseded[1];
    }
    f.extra->index[k] = index;
  }
  f.superseded_count = static_cast<uint16_t>(k + 1);
}

void gen_first_scen(uint16_t trump_pos, int c) {
  ++trace_depth;
  // Place 0 does not occur here: the trick in progress has at least its lead, so the leader is
  // already set.
  scen& l = *scen_ctx.line;
  int seat = (l.leader + c) & 3;
  uint8_t cards[MAX_CANDIDATES], marks[MAX_CANDIDATES];
  int n = choices_at(c, seat, trump_pos, cards, marks);
  if (n > 1) {
    if (scen_ctx.kind == 4) scen_ctx.kind = 2;
    if (scen_ctx.kind == 3) scen_ctx.kind = 1;
    // Records at which places the play divides: a choice at place 2 sets the value 4.
    scen_ctx.fline->branch_mask = static_cast<uint8_t>(scen_ctx.fline->branch_mask | (1u << c));
  }
  const scen before = l;
  const fscen fbefore = *scen_ctx.fline;
  for (int k = 0; k < n; ++k) {
    if (k > 0) {
      branch_line(before);
      fscen* f = new_fline("fscen");
      // Only the positions are copied. The took flags stay 0, so the new line does not release
      // references that belong to the line it branched from.
      std::memcpy(f->suit_pos, fbefore.suit_pos, sizeof f->suit_pos);
      f->branch_mask = fbefore.branch_mask;
      f->branch_pos = static_cast<uint8_t>(c);
      f->next = scen_ctx.fline->next;
      scen_ctx.fline->next = f;
      scen_ctx.fline = f;
    }
    scen& line = *scen_ctx.line;
    fscen& f = *scen_ctx.fline;
    int card = cards[k];
    // The constant 1 keeps put_card from resetting the leader of the running trick.
    put_card(line, 1, seat, card, marks[k]);
    // A card of a third suit: that suit's position without it, for the rest
    // of the trick.
    int other = is_card(card) ? card_suit(card) : NO_SUIT;
    bool third_suit = other != NO_SUIT && other != scen_ctx.suit && other != scen_ctx.trump_suit;
    if (third_suit) {
      uint16_t without = psuit_without_card(peek_psuit(other), seat, card);
      // A second card of the same third suit replaces the position recorded before; the old one is
      // kept in the list so that its reference can still be released.
      if (f.took[other]) supersede(f, f.suit_pos[other]);
      f.suit_pos[other] = without;
      f.took[other] = 1;
      // The reduced position is on top for the deeper places. The pop after them must match, or
      // the next choice would start from a position with this card already gone.
      push_psuit(without);
    }
    uint16_t after = trump_after_card(trump_pos, seat, card);
    if (c == 3) {
      close_trick(line, after);
    } else {
      gen_first_scen(after, c + 1);
      release_psuit(after);
    }
    if (third_suit) pop_psuit(other);
  }
  --trace_depth;
}

// Fills the context for a scenario of the position and makes its lines.
void run_scen(const uint8_t key[REQUEST_KEY], uint16_t trump_pos, uint16_t index, int side,
              first_scen_request* first, scen*& list, uint16_t& lines) {
  choice_context& x = scen_ctx;
  // Clears the line counter and every leftover of the scenario before.
  x = choice_context{};
  x.pos_index = index;
  x.pos = get_suit_position(index);
  x.suit = x.pos.suit;
  x.suit_is_trumps = get_contract_strain() == x.suit ? 1 : 0;
  x.trump_suit = trump_pos ? get_suit_position(trump_pos).suit : NO_SUIT;
  // This reference lasts as long as the lines and is given back by free_lines.
  addref_psuit(trump_pos);
  x.kind = key[0];
  x.me = key[1];
  x.lead_mode[0] = key[2];
  x.lead_mode[1] = key[3];
  x.flags[0] = key[4];
  x.flags[1] = key[5];
  for (int seat = 0; seat < 4; ++seat) x.not_flag[seat] = key[6 + seat];
  x.leading_side = static_cast<uint8_t>(side & 1);
  if (x.kind == 5 && first) {
    first->list = x.fline = new_fline("fscen1");
    first->lines = 1;
    std::memcpy(x.discard_bytes, first->discard_bytes, sizeof x.discard_bytes);
  }
  // The list is handed out before the generation starts, so a stop halfway leaves the lines
  // reachable.
  list = x.line = new_line("scen1");
  for (int seat = 0; seat < 4; ++seat) {
    const hand_summary& h = x.pos.hand[seat];
    seat_suit_info& s = x.seat[seat];
    s.count = static_cast<uint8_t>(h.count > 0 ? h.count : 0);
    s.start = h.start;
    // A void seat gets NO_ORDER at both ends and counts as solid.
    s.hi = h.count > 0 ? h.top : NO_ORDER;
    s.lo = h.count > 0 ? h.bottom : NO_ORDER;
    s.solid = h.count > 0 ? h.solid : 1;
  }
  x.top_owner[0] = x.pos.owner_by_order[0];
  x.top_owner[1] = x.pos.owner_by_order[1];
  if (x.kind == 5) {
    if (!first || !first->move || first->move->count == 0) {
      // Set before the stop, since one line already exists and the count should agree with the
      // list.
      lines = 1;
      broken("empty first scen! fatal\n");
    }
    // The copy below overlays the start of the line with the move, so a change in the layout of
    // either type must keep the two alike.
    static_assert(sizeof(trick_move) == 16);
    std::memcpy(x.line, first->move, sizeof(trick_move));
    x.line->next = nullptr;
    if (x.line->count >= 4) {
      // close_trick takes over a reference, and the one taken above belongs to the whole list, so
      // the line needs its own.
      addref_psuit(trump_pos);
      close_trick(*x.line, trump_pos);
    } else {
      gen_first_scen(trump_pos, x.line->count);
    }
    // Each branch of the first scenario adds one line to both lists, so one counter serves both;
    // the added 1 is the starting line.
    first->lines = static_cast<uint16_t>(x.line_counter + 1);
  } else {
    gen_scen(trump_pos, 0);
  }
  lines = static_cast<uint16_t>(x.line_counter + 1);
}

// With release the positions the lines name get their references back;
// without it only the memory goes (the table starts again empty).
void free_lines(scen*& list, uint16_t trump_pos, bool release = true) {
  for (scen* l = list; l;) {
    scen* next = l->next;
    if (release) {
      release_psuit(l->suit_after);
      release_psuit(l->trump_after);
    }
    free_play_elem(l, sizeof(scen));
    l = next;
  }
  // Matches the reference taken in run_scen, apart from those the single lines hold.
  if (release) release_psuit(trump_pos);
  list = nullptr;
}

void free_flines(first_scen_request& first, bool release) {
  for (fscen* f = first.list; f;) {
    fscen* next = f->next;
    if (release) {
      // Above two entries the extra block holds them all, the first two included.
      for (int k = 0; k < f->superseded_count; ++k)
        release_psuit(f->superseded_count > 2 ? f->extra->index[k] : f->superseded[k]);
      // Positions without the took flag are copies from the line before the branch, and releasing
      // them here would count them twice.
      for (int suit = 0; suit < 4; ++suit)
        if (f->took[suit]) release_psuit(f->suit_pos[suit]);
    }
    if (f->extra) free_play_elem(f->extra, sizeof(fscen_extra));
    free_play_elem(f, sizeof(fscen));
    f = next;
  }
  first.list = nullptr;
  first.lines = 0;
}

}  // namespace

void start_scen(suit_eval& element, uint16_t index, int side) {
  scen* list = nullptr;
  uint16_t lines = 0;
  element.scenarios = nullptr;
  element.scen_count = 0;
  // The list is the element's at once, so that a broken scenario still
  // leaves it freeable.
  struct keep {
    suit_eval& e;
    scen*& l;
    uint16_t& n;
    // Runs on a normal return and on unwinding alike, so the element sees the locals' final values
    // either way.
    ~keep() {
      e.scenarios = l;
      e.scen_count = n;
    }
  } k{element, list, lines};
  run_scen(element.head, element.trump_pos, index, side, nullptr, list, lines);
}

void free_scen(suit_eval& element) {
  // Empty and static elements own no lines, so freeing one again changes nothing.
  if (element.head[0] == EVAL_EMPTY || element.head[0] == EVAL_STATIC) return;
  free_lines(element.scenarios, element.trump_pos);
  element.scen_count = 0;
  element.head[0] = EVAL_EMPTY;
}

void start_scen(scen_request& request, uint16_t index, int side) {
  request.list = nullptr;
  request.lines = 0;
  run_scen(request.key, request.trump_pos, index, side, nullptr, request.list, request.lines);
}

void free_scen(scen_request& request) {
  // A zero kind marks a request that is already free.
  if (request.key[0] == 0) return;
  free_lines(request.list, request.trump_pos);
  request.lines = 0;
  request.key[0] = 0;
}

void start_first_scen(scen_request& request, first_scen_request& first, int suit, int trump_suit, int side) {
  request.key[0] = 5;
  request.age = static_cast<uint16_t>(psuit_clock());
  bool trumps = trump_suit >= 0 && trump_suit < NO_SUIT && trump_suit != suit;
  // Index 0 stands for no separate trump position: no trumps, or the suit itself is trumps.
  request.trump_pos = trumps ? peek_psuit(trump_suit) : 0;
  request.list = nullptr;
  request.lines = 0;
  first.list = nullptr;
  first.lines = 0;
  run_scen(request.key, request.trump_pos, peek_psuit(suit), side, &first, request.list, request.lines);
}

void free_first_scen(scen_request& request, first_scen_request& first) {
  // The extra records go first; free_scen then releases the lines and clears the key.
  free_flines(first, true);
  free_scen(request);
}

// For use when the position table is being emptied as a whole: releasing into it would touch
// entries that no longer count.
void drop_scen(suit_eval& element) {
  if (element.head[0] == EVAL_EMPTY || element.head[0] == EVAL_STATIC) return;
  free_lines(element.scenarios, element.trump_pos, false);
  element.scen_count = 0;
  element.head[0] = EVAL_EMPTY;
}

void drop_first_scen(scen_request& request, first_scen_request& first) {
  free_flines(first, false);
  if (request.key[0] == 0) return;
  free_lines(request.list, request.trump_pos, false);
  request.lines = 0;
  request.key[0] = 0;
}

// ---- the static answer ----------------------------------------------------------

void fill_trump_request(uint16_t index, const suit_position& p, uint16_t trump_index, suit_eval& element) {
  uint8_t* b = element.head;
  int tricks = get_lohi(index).long_excess;
  b[3] = static_cast<uint8_t>(tricks > 0 ? tricks : 0);
  // Without long tricks only the count is written, and the other bytes keep their old contents.
  if (tricks <= 0) return;
  int given = p.longest_seat & 3;
  b[1] = p.long_side;
  b[2] = static_cast<uint8_t>(given);
  b[4] = NO_SEAT;
  b[5] = static_cast<uint8_t>(given);
  // The six bytes from 6 on name the ruffing seats in order; NO_SEAT ends the list.
  for (int k = 6; k < 12; ++k) b[k] = NO_SEAT;
  if (trump_index == 0) return;
  // The opponents ruff: the shorter trump holder as often as its length,
  // then the longer.
  const suit_position& t = get_suit_position(trump_index);
  const lohi_half& half = get_lohi_side(trump_index, 1 - side_of(given));
  int first = (given + 3) & 3, second = (given + 1) & 3;
  int len_first = t.hand[first].count, len_second = t.hand[second].count;
  bool swap;
  if (len_first != len_second) swap = len_second < len_first;
  else swap = half.tricks[second] > half.tricks[first];
  if (swap) {
    std::swap(first, second);
    std::swap(len_first, len_second);
  }
  int most = tricks < 6 ? tricks : 6;
  int at = 0;
  // With four long tricks and trump lengths 1 and 3, the shorter hand is entered once and the
  // longer three times. The list stops at six or at the number of long tricks.
  for (int k = 0; k < len_first && at < most; ++k) b[6 + at++] = static_cast<uint8_t>(first);
  for (int k = 0; k < len_second && at < most; ++k) b[6 + at++] = static_cast<uint8_t>(second);
}
