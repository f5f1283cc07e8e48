// Suit-play schemes: the compiler of the scheme language and the matcher
// that finds the first scheme fitting a suit position as one seat sees it.
#include <cstring>

#include "core/memory.h"
#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

scheme_entry* compiled = nullptr;
int compiled_count = 0;
int compile_errors = 0;

// The reading state of one text.
struct reader {
  const char* text;
  int pos;
  int errors = 0;
  int last_code = 0;

  char peek() const { return text[pos]; }
  void skip_blanks() {
    while (text[pos] == ' ') ++pos;
  }
  void error(int code) {
    ++errors;
    last_code = code;
  }
};

int seat_of_letter(char c) {
  switch (c) {
    case 'N': return NORTH;
    case 'E': return EAST;
    case 'S': return SOUTH;
    case 'W': return WEST;
    default: return NO_SEAT;
  }
}

// A rank letter or digit as a relative rank; 15 when it is none.
int rank_of_letter(char c) {
  const char* ranks = "AKQJT98765432";
  if (c == 0) return NO_ORDER;
  const char* at = std::strchr(ranks, c);
  return at ? static_cast<int>(at - ranks) : NO_ORDER;
}

bool read_number(reader& r, int* value) {
  int digits = 0, v = 0;
  while (digits < 3 && r.peek() >= '0' && r.peek() <= '9') {
    v = v * 10 + (r.peek() - '0');
    ++r.pos;
    ++digits;
  }
  *value = v;
  return digits > 0;
}

// "50", "[51-98]" or "(0-3)".
bool read_int_range(reader& r, int* lo, int* hi) {
  char open = r.peek();
  if (open == '[' || open == '(') {
    ++r.pos;
    char close = open == '[' ? ']' : ')';
    bool ok = read_number(r, lo);
    if (ok && r.peek() == '-') {
      ++r.pos;
      ok = read_number(r, hi);
    } else {
      ok = false;
    }
    if (ok && r.peek() == close) {
      ++r.pos;
      return true;
    }
  } else if (read_number(r, lo)) {
    *hi = *lo;
    return true;
  }
  monitor_print(CH_SYSERR, "syntax int range <%s> near %d\n", r.text, r.pos);
  r.error(1);
  return false;
}

// A single rank or '[' one or two ranks ']' (blanks and '-' inside skipped).
bool read_card_range(reader& r, card_range* out) {
  if (r.peek() != '[') {
    int rank = rank_of_letter(r.peek());
    if (rank == NO_ORDER) {
      monitor_print(CH_SYSERR, "syntax card range <%s> near %d (e%d)\n", r.text, r.pos, 2);
      r.error(2);
      return false;
    }
    ++r.pos;
    out->high = out->low = static_cast<uint8_t>(rank);
    return true;
  }
  ++r.pos;
  int ranks[3], n = 0;
  for (;;) {
    char c = r.peek();
    if (c == ' ' || c == '-') {
      ++r.pos;
      continue;
    }
    if (c == ']' || c == 0) break;
    int rank = rank_of_letter(c);
    if (rank == NO_ORDER) break;
    if (n < 3) ranks[n] = rank;
    ++n;
    ++r.pos;
  }
  int code = 0;
  if (r.peek() != ']' || n == 0) code = 2;
  else if (n > 2) code = 1;
  if (code) {
    monitor_print(CH_SYSERR, "syntax card range <%s> near %d (e%d)\n", r.text, r.pos, code);
    r.error(code);
    return false;
  }
  ++r.pos;
  int a = ranks[0], b = n == 2 ? ranks[1] : ranks[0];
  out->high = static_cast<uint8_t>(a < b ? a : b);
  out->low = static_cast<uint8_t>(a < b ? b : a);
  return true;
}

template <typename T>
T* next_record(T* first, T** last, const char* tag) {
  if (*last == nullptr) {
    *last = first;
    return first;
  }
  T* fresh = static_cast<T*>(alloc_mem(sizeof(T), tag));
  (*last)->next = fresh;
  *last = fresh;
  return fresh;
}

// ---- hand condition ----

void skip_to_comma(reader& r) {
  while (r.peek() && r.peek() != ',') ++r.pos;
}

// The condition's count range; a bad range drops the condition.
void read_condit_count(reader& r, hand_condit* h) {
  int lo, hi;
  if (read_int_range(r, &lo, &hi)) {
    h->lo = static_cast<uint8_t>(lo);
    h->hi = static_cast<uint8_t>(hi);
  } else {
    h->seat = NO_SEAT;
  }
}

void compile_hand(reader& r, scheme_entry& e) {
  hand_condit* last = nullptr;
  for (;;) {
    r.skip_blanks();
    char c = r.peek();
    if (c == 0) break;
    if (c == ',') {
      ++r.pos;
      continue;
    }
    if (c == 'l') {
      ++r.pos;
      hand_condit* h = next_record(&e.hand, &last, "hand_condit");
      h->kind = 2;
      h->seat = h->seat2 = NO_SEAT;
      h->lo = 0;
      h->hi = 13;
      int letters = 0;
      bool bad = false;
      while (r.peek() != '=') {
        int s = seat_of_letter(r.peek());
        if (s == NO_SEAT || letters == 2) {
          bad = true;
          break;
        }
        (letters++ == 0 ? h->seat : h->seat2) = static_cast<uint8_t>(s);
        ++r.pos;
      }
      if (bad || letters == 0) {
        monitor_print(CH_SYSERR, "syntax length factor <%s> near %d\n", r.text, r.pos);
        r.error(1);
        h->seat = NO_SEAT;
        skip_to_comma(r);
        continue;
      }
      ++r.pos;
      read_condit_count(r, h);
      skip_to_comma(r);
    } else if (seat_of_letter(c) != NO_SEAT && r.text[r.pos + 1] == '=') {
      r.pos += 2;
      hand_condit* h = next_record(&e.hand, &last, "hand_condit");
      h->kind = 1;
      h->seat = static_cast<uint8_t>(seat_of_letter(c));
      h->seat2 = NO_SEAT;
      h->lo = h->hi = 1;
      int n = 0;
      while (r.peek() && r.peek() != ',' && r.peek() != '(') {
        card_range range;
        if (!read_card_range(r, &range)) {
          n = 0;
          break;
        }
        if (n < 7) h->range[n] = range;
        ++n;
      }
      h->ranges = static_cast<uint8_t>(n > 7 ? 7 : n);
      if (n == 0) {
        monitor_print(CH_SYSERR, "syntax hand factor <%s> near %d\n", r.text, r.pos);
        r.error(1);
        h->seat = NO_SEAT;
        skip_to_comma(r);
        continue;
      }
      if (r.peek() == '(') read_condit_count(r, h);
      skip_to_comma(r);
    } else {
      monitor_print(CH_SYSERR, "syntax hand condit <%s> %c at %d\n", r.text, c, r.pos);
      r.error(1);
      return;  // the rest of the text is skipped
    }
  }
  e.has_hand = last != nullptr;
}

// ---- probability condition ----

// Reads "l" seat ["+" number]; the seat, or 255.
int read_length_operand(reader& r, int* addend) {
  if (r.peek() != 'l') return -1;
  ++r.pos;
  int s = seat_of_letter(r.peek());
  if (s == NO_SEAT) return NO_SEAT;
  ++r.pos;
  *addend = 0;
  if (r.peek() == '+') {
    ++r.pos;
    if (!read_number(r, addend)) return NO_SEAT;
  }
  return s;
}

// One factor; the error code, 0 when it compiled.
int compile_factor(reader& r, prob_factor& f) {
  char c = r.peek();
  if (c == 'p') {
    ++r.pos;
    int rank = rank_of_letter(r.peek());
    if (rank == NO_ORDER) return 10;
    ++r.pos;
    int s = seat_of_letter(r.peek());
    if (s == NO_SEAT) return 11;
    ++r.pos;
    if (r.peek() != '=') return 12;
    ++r.pos;
    int lo, hi;
    if (!read_int_range(r, &lo, &hi)) return 12;
    f.type = 3;
    f.rank = static_cast<uint8_t>(rank);
    f.seat = static_cast<uint8_t>(s);
    f.lo = static_cast<int16_t>(lo);
    f.hi = static_cast<int16_t>(hi);
    return 0;
  }
  if (c != 'l') return 99;
  int add_a = 0;
  int s = read_length_operand(r, &add_a);
  if (s == NO_SEAT) return 21;
  if (r.peek() == '=') {
    ++r.pos;
    int lo, hi;
    if (!read_int_range(r, &lo, &hi)) return 12;
    f.type = 4;
    f.seat = static_cast<uint8_t>(s);
    f.lo = static_cast<int16_t>(lo);
    f.hi = static_cast<int16_t>(hi);
    return 0;
  }
  int op;
  if (r.peek() == '>') op = 6;
  else if (r.peek() == '<') op = 7;
  else return 22;
  ++r.pos;
  if (r.peek() == '=') {
    op += 2;
    ++r.pos;
  } else if (r.peek() == '<' || r.peek() == '>') {
    return 23;
  }
  if (r.peek() != 'l') return 24;
  int add_b = 0;
  int b = read_length_operand(r, &add_b);
  if (b == NO_SEAT) return 21;
  f.type = 5;
  f.seat = static_cast<uint8_t>(s);
  f.add_a = static_cast<int16_t>(add_a);
  f.op = static_cast<uint8_t>(op);
  f.seat_b = static_cast<uint8_t>(b);
  f.add_b = static_cast<int16_t>(add_b);
  return 0;
}

void compile_prob(reader& r, scheme_entry& e) {
  prob_term* last_term = nullptr;
  prob_factor* last_factor = nullptr;
  bool open_term = true;
  for (;;) {
    r.skip_blanks();
    char c = r.peek();
    if (c == 0) break;
    if (c == '|') {
      ++r.pos;
      open_term = true;
      continue;
    }
    if (c == '&') {
      ++r.pos;
      continue;
    }
    if (open_term) {
      prob_term* t = next_record(&e.prob, &last_term, "prob_term");
      t->first = nullptr;
      last_factor = nullptr;
      open_term = false;
    }
    prob_factor* f;
    if (last_factor == nullptr) {
      f = static_cast<prob_factor*>(alloc_mem(sizeof(prob_factor), "prob_factor"));
      last_term->first = f;
    } else {
      f = static_cast<prob_factor*>(alloc_mem(sizeof(prob_factor), "prob_factor"));
      last_factor->next = f;
    }
    last_factor = f;
    int code = compile_factor(r, *f);
    if (code) {
      f->type = 0;
      monitor_print(CH_SYSERR, "syntax prob factor in <%s> near %d (%d)\n", r.text, r.pos, code);
      r.error(code);
      while (r.peek() && r.peek() != '&' && r.peek() != '|') ++r.pos;
    }
  }
  e.has_prob = last_term != nullptr;
}

// ---- play line ----

// Optional flag letters q, n, p in that order.
int read_flags(reader& r) {
  int flags = 0;
  if (r.peek() == 'q') flags |= SCHEME_Q, ++r.pos;
  if (r.peek() == 'n') flags |= SCHEME_N, ++r.pos;
  if (r.peek() == 'p') flags |= SCHEME_P, ++r.pos;
  return flags;
}

// One play up to ';' or the end; the error code, 0 when it compiled.
int compile_play(reader& r, trick_expr& x) {
  x.seat = NO_SEAT;
  x.card = NO_ORDER;
  int before = 0, prev = NO_SEAT;
  for (;;) {
    r.skip_blanks();
    if (r.peek() == ',') {
      ++r.pos;
      continue;
    }
    int s = seat_of_letter(r.peek());
    if (s == NO_SEAT) return r.peek() == 0 || r.peek() == ';' ? 99 : 1;
    if (prev != NO_SEAT && s != next_seat(prev)) return 2;
    ++r.pos;
    int flags = read_flags(r);
    if (r.peek() == '=') {
      if (flags) return 20;
      if (before == 3) return 3;
      ++r.pos;
      card_range range;
      if (!read_card_range(r, &range)) return 11;
      x.range[before++] = range;
      prev = s;
      continue;
    }
    if (r.peek() != ':') return 99;
    ++r.pos;
    x.before = static_cast<uint8_t>(before);
    x.flags = static_cast<uint8_t>(flags);
    x.mark = before == 0 ? 2 : 0;
    char c = r.peek();
    if (c == 'l') x.card = SCHEME_LOW;
    else if (c == 'h') x.card = SCHEME_HIGH;
    else if (c == 'c') {
      ++r.pos;
      char d = r.peek();
      if (d < '1' || d > '9') return 11;
      x.card = static_cast<uint8_t>(SCHEME_NTH + (d - '0'));
    } else {
      int rank = rank_of_letter(c);
      if (rank == NO_ORDER) return 11;
      x.card = static_cast<uint8_t>(rank);
    }
    ++r.pos;
    char m = r.peek();
    if (m == 't' || m == 'r') {
      ++r.pos;
      char sign = r.peek();
      if (sign != '+' && sign != '-') return m == 't' ? 12 : 13;
      ++r.pos;
      x.mark = static_cast<uint8_t>((m == 't' ? 3 : 5) + (sign == '-'));
    }
    x.seat = static_cast<uint8_t>(s);
    r.skip_blanks();
    return r.peek() == 0 || r.peek() == ';' ? 0 : 99;
  }
}

// Compiles a list of records separated by ';' into the chain starting at
// first; a record that does not compile is reported, marked with no seat and
// skipped to the next ';'. Returns whether any record was made.
template <class T, class Compile, class Refuse>
bool compile_list(reader& r, T* first, const char* tag, const char* what, Compile compile, Refuse refuse) {
  T* last = nullptr;
  while (r.peek()) {
    r.skip_blanks();
    if (r.peek() == ';') {
      ++r.pos;
      continue;
    }
    if (r.peek() == 0) break;
    T* x = next_record(first, &last, tag);
    int code = compile(r, *x);
    if (code) {
      x->seat = NO_SEAT;
      refuse(*x, code);
      monitor_print(CH_SYSERR, "syntax %s in <%s> near %d (%d)\n", what, r.text, r.pos, code);
      r.error(code);
    }
    while (r.peek() && r.peek() != ';') ++r.pos;
  }
  return last != nullptr;
}

void compile_line(reader& r, scheme_entry& e) {
  e.has_play = compile_list(r, &e.play, "trick_expr", "trick expr", compile_play, [](trick_expr& x, int code) {
    if (code == 11) x.card = NO_ORDER;
  });
}

// ---- tricks calculation ----

int compile_calc(reader& r, tricks_calc& c) {
  c.seat = NO_SEAT;
  r.skip_blanks();
  int s = seat_of_letter(r.peek());
  if (s == NO_SEAT) return 1;
  ++r.pos;
  if (r.peek() != ':') return 2;
  ++r.pos;
  for (;;) {
    r.skip_blanks();
    char slot = r.peek();
    if (slot == 0 || slot == ';') break;
    if (slot == ',') {
      ++r.pos;
      continue;
    }
    if (slot != 't' && slot != 'p') return 4;
    ++r.pos;
    char kind_letter = r.peek();
    if (kind_letter != 't' && kind_letter != 'd') return 3;
    ++r.pos;
    if (r.peek() != '=') return 5;
    ++r.pos;
    int kind = kind_letter == 't' ? 3 : 2, value;
    if (r.peek() == 'l') {
      ++r.pos;
      kind = 1;
      value = 0;
      if (r.peek() == '-') {
        ++r.pos;
        if (r.peek() < '0' || r.peek() > '9') return 11;
        value = -(r.peek() - '0');
        ++r.pos;
      }
    } else {
      bool negative = r.peek() == '-';
      if (negative) ++r.pos;
      if (r.peek() < '0' || r.peek() > '9') return 12;
      value = r.peek() - '0';
      if (negative) value = -value;
      ++r.pos;
    }
    if (slot == 't') {
      c.t_kind = static_cast<uint8_t>(kind);
      c.t_value = static_cast<int8_t>(value);
    } else {
      c.p_kind = static_cast<uint8_t>(kind);
      c.p_value = static_cast<int8_t>(value);
    }
  }
  c.seat = static_cast<uint8_t>(s);
  return 0;
}

void compile_tricks(reader& r, scheme_entry& e) {
  e.has_tricks = compile_list(r, &e.tricks, "tricks_calc", "tricks calc", compile_calc, [](tricks_calc&, int) {});
}

void compile_all() {
  if (compiled) return;
  compiled = static_cast<scheme_entry*>(alloc_mem(sizeof(scheme_entry) * SCHEME_ROWS, "comp_scheme"));
  compiled_count = SCHEME_ROWS;
  compile_errors = 0;
  int code;
  for (int i = 0; i < SCHEME_ROWS; ++i) compile_errors += compile_scheme_row(scheme_text(i), compiled[i], &code);
}

// ---- matching ----

int rotated(int seat, int rotation) { return (seat + rotation) & 3; }

// The seat's cards in the position, highest first, as relative ranks.
int cards_of(const suit_position& p, int seat, uint8_t out[13]) {
  int n = 0;
  for (int o = 0; o < 13 && p.owner_by_order[o] != NO_SEAT; ++o)
    if (p.owner_by_order[o] == seat) out[n++] = static_cast<uint8_t>(o);
  return n;
}

bool seat_factor_holds(const hand_condit& h, const suit_position& p, int real) {
  uint8_t cards[13];
  int len = cards_of(p, real, cards);
  int n = h.ranges;
  if (len < n - 1 + h.lo || len > n - 1 + h.hi) return false;
  for (int i = 0; i < n; ++i) {
    if (i == n - 1 && len == n - 1 && h.lo == 0) break;
    if (i >= len) return false;
    if (cards[i] < h.range[i].high || cards[i] > h.range[i].low) return false;
  }
  return true;
}

int hand_alive(const scheme_entry& e, const suit_position& p, const scheme_tab& tab, int alive) {
  if (!e.has_hand) return alive;
  for (const hand_condit* h = &e.hand; h; h = h->next) {
    int keep = 0;
    for (int r = 0; r < 4; ++r) {
      if (!(alive & (1 << r)) || h->seat == NO_SEAT) continue;
      int real = rotated(h->seat, r);
      bool ok;
      if (h->kind == 1) {
        ok = seat_factor_holds(*h, p, real);
      } else {
        int len = p.hand[real].count + tab.discards[real][p.suit];
        if (h->seat2 != NO_SEAT) {
          int real2 = rotated(h->seat2, r);
          len += p.hand[real2].count + tab.discards[real2][p.suit];
        }
        ok = len >= h->lo && len <= h->hi;
      }
      if (ok) keep |= 1 << r;
    }
    alive = keep;
    if (!alive) return 0;
  }
  return alive;
}

bool compare(int a, int op, int b) {
  switch (op) {
    case 6: return a > b;
    case 7: return a < b;
    case 8: return a >= b;
    case 9: return a <= b;
    default:
      monitor_print(CH_SYSERR, "eval_exp_len_factor unknown op %d\n", op);
      return false;
  }
}

bool factor_holds(const prob_factor& f, const suit_position& p, const scheme_tab& tab, int view, int r) {
  auto at = [&](int seat) -> const scheme_prob& { return tab.prob[view][seat][p.suit]; };
  switch (f.type) {
    case 3: {
      int rank = f.rank < 13 ? p.rank_by_order[f.rank] : NO_ORDER;
      int percent = rank < 13 ? at(rotated(f.seat, r)).p[rank] : 0;
      return percent >= f.lo && percent <= f.hi;
    }
    case 4: {
      int len = at(rotated(f.seat, r)).length;
      return len >= f.lo && len <= f.hi;
    }
    case 5:
      return compare(at(rotated(f.seat, r)).length + f.add_a, f.op, at(rotated(f.seat_b, r)).length + f.add_b);
    case 0:
      return false;
    default:
      monitor_print(CH_SYSERR, "eval_prob_factor unknown %d\n", f.type);
      return false;
  }
}

int prob_alive(const scheme_entry& e, const suit_position& p, const scheme_tab& tab, int view, int alive) {
  if (!e.has_prob) return alive;
  for (const prob_term* t = &e.prob; t; t = t->next) {
    int live = alive;
    for (const prob_factor* f = t->first; f && live; f = f->next) {
      int keep = 0;
      for (int r = 0; r < 4; ++r)
        if ((live & (1 << r)) && factor_holds(*f, p, tab, view, r)) keep |= 1 << r;
      live = keep;
    }
    if (live) return live;
  }
  return 0;
}

void print_row(int row) {
  const scheme_text_row& t = scheme_text(row);
  monitor_print(CH_SYSERR, "%sscheme %d: E%uF%u H <%s> P <%s> T <%s>\n", trace_indent(), row,
                static_cast<unsigned>(scheme_flag_e(t.flags)), static_cast<unsigned>(scheme_flag_f(t.flags)), t.hand,
                t.prob, t.play);
}

}  // namespace

int compile_scheme_row(const scheme_text_row& text, scheme_entry& out, int* last_code) {
  std::memset(&out, 0, sizeof out);
  out.flags = text.flags;
  int errors = 0;
  *last_code = 0;
  const char* parts[4] = {text.hand, text.prob, text.play, text.tricks};
  void (*compilers[4])(reader&, scheme_entry&) = {compile_hand, compile_prob, compile_line, compile_tricks};
  for (int k = 0; k < 4; ++k) {
    reader r{parts[k] ? parts[k] : "", 0};
    compilers[k](r, out);
    errors += r.errors;
    if (r.errors) *last_code = r.last_code;
  }
  return errors;
}

int scheme_rotation_for(int alive, int view) {
  if (alive & (1 << view)) return view;
  for (int r = 3; r >= 0; --r)
    if (alive & (1 << r)) return r;
  return -1;
}

int scheme_rotations(const scheme_entry& e, int view, const suit_position& p) {
  const scheme_tab& tab = current_scheme_tab();
  int alive = hand_alive(e, p, tab, 15);
  return alive ? prob_alive(e, p, tab, view, alive) : 0;
}

void free_scheme_row(scheme_entry& e) {
  for (hand_condit* h = e.hand.next; h;) {
    hand_condit* next = h->next;
    free_mem(h);
    h = next;
  }
  for (prob_term* t = &e.prob; t;) {
    for (prob_factor* f = t->first; f;) {
      prob_factor* next = f->next;
      free_mem(f);
      f = next;
    }
    prob_term* next = t->next;
    if (t != &e.prob) free_mem(t);
    t = next;
  }
  for (trick_expr* x = e.play.next; x;) {
    trick_expr* next = x->next;
    free_mem(x);
    x = next;
  }
  for (tricks_calc* c = e.tricks.next; c;) {
    tricks_calc* next = c->next;
    free_mem(c);
    c = next;
  }
  std::memset(&e, 0, sizeof e);
}

const scheme_entry& scheme_row(int row) {
  compile_all();
  return compiled[row];
}

int scheme_compile_errors() {
  compile_all();
  return compile_errors;
}

int search_scheme_line(int* rotation, int view, const suit_position& p, const scen* trick) {
  compile_all();
  bool trace = trace_on.gener[6];
  if (trace) monitor_print(CH_PLAY_GENER, "%s--> search_scheme_line %c %c\n", trace_indent(), seat_letter_en(view),
                           "CDHS"[p.suit & 3]);
  scheme_tab& tab = current_scheme_tab();
  // The trick's cards in the suit are known while the search runs.
  scheme_prob saved[4];
  bool overridden = false;
  if (trick) {
    for (int s = 0; s < 4; ++s) saved[s] = tab.prob[view][s][p.suit];
    for (int s = 0; s < 4; ++s) {
      int card = trick->card[s];
      if (card == NO_CARD || card_suit(card) != p.suit) continue;
      for (int o = 0; o < 4; ++o) tab.prob[view][o][p.suit].p[card_rank(card)] = o == s ? 100 : 0;
      overridden = true;
    }
  }
  int found = -1;
  for (int row = 0; row < compiled_count && found < 0; ++row) {
    const scheme_entry& e = compiled[row];
    if (scheme_flag_e(e.flags) == 1) continue;
    int alive = scheme_rotations(e, view, p);
    if (!alive) continue;
    int r = scheme_rotation_for(alive, view);
    if (r < 0) {
      monitor_print(CH_SYSERR, "map scheme ?\n");
      print_row(row);
      break;
    }
    *rotation = r;
    found = row;
    if (trace) {
      const scheme_text_row& t = scheme_text(row);
      monitor_print(CH_PLAY_GENER, "%sscheme %d: E%uF%u H <%s> P <%s> T <%s>\n", trace_indent(), row,
                    static_cast<unsigned>(scheme_flag_e(t.flags)), static_cast<unsigned>(scheme_flag_f(t.flags)),
                    t.hand, t.prob, t.play);
    }
  }
  if (overridden)
    for (int s = 0; s < 4; ++s) tab.prob[view][s][p.suit] = saved[s];
  if (trace) monitor_print(CH_PLAY_GENER, "%s<-- search_scheme_line = %d\n", trace_indent(), found);
  return found;
}
