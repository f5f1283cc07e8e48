// The suit-position table: every distinct holding of one suit met during a
// deal's search is stored once, found again by hashing, shared by
// reference counting and purged by age when the table fills; and the
// per-suit level stacks of the search.
#include <cstdio>
#include <utility>
#include <cstring>

#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

struct psuit_size {
  int entries, buckets, evals_kept;
  uint32_t clock_limit;
};
constexpr psuit_size PSUIT_SIZES[5] = {
    {1000, 2011, 4, 12000}, {4000, 8009, 6, 18000}, {8000, 15013, 8, 24000},
    {15000, 25013, 10, 32000}, {30000, 31013, 12, 60000}};

constexpr int STACK_DEPTH = 32;

struct psuit_table {
  psuit* entries = nullptr;
  uint16_t* buckets = nullptr;
  int model = 0;  // the model the arrays were sized for; 0 none yet
  int allocated = 0;  // entries the array holds; entry_count may use fewer
  int entry_count = 0, bucket_count = 0, evals_kept = 8;
  uint32_t clock_limit = 32000;
  int quarter = 0;
  uint16_t free_head = 0;
  int used = 0;
  uint32_t clock = 0;
  uint32_t marks[4] = {};
  uint32_t threshold = 0;
  bool in_use = false, purging = false;
  bool idle_again = false;  // an entry fell idle during a purge pass
  bool can_restart = false;  // a deal's analysis catches psuit_table_full
  int capacity_cap = 0;      // test seam: at most this many entries; 0 the model's
};

// The evaluation elements whose scenarios are being built: a purge set
// off by a new position keeps them.
suit_eval* g_building[4];
int g_building_count = 0;
bool is_building(const suit_eval* e) {
  for (int k = 0; k < g_building_count; ++k)
    if (g_building[k] == e) return true;
  return false;
}

psuit_table g_tab;

// The trick-count cache, allocated once in the fixed pool.
constexpr int ROUND_SLOTS = 16;
round_table* g_tab_lohi = nullptr;
round_key* g_key_lohi = nullptr;

void init_lohi_cache() {
  if (!g_tab_lohi) {
    g_tab_lohi = static_cast<round_table*>(pool_fix2(sizeof(round_table) * ROUND_SLOTS, "tab_lohi"));
    g_key_lohi = static_cast<round_key*>(pool_fix2(sizeof(round_key) * ROUND_SLOTS, "key_lohi"));
  }
  std::memset(static_cast<void*>(g_tab_lohi), 0, sizeof(round_table) * ROUND_SLOTS);
  std::memset(static_cast<void*>(g_key_lohi), 0, sizeof(round_key) * ROUND_SLOTS);
}

// The cached tables give their references back before a purge.
void release_lohi_cache() {
  if (!g_tab_lohi) return;
  for (int i = 0; i < ROUND_SLOTS; ++i) {
    release_psuit(g_key_lohi[i].suit_entry);
    release_psuit(g_key_lohi[i].trump_entry);
  }
  std::memset(static_cast<void*>(g_tab_lohi), 0, sizeof(round_table) * ROUND_SLOTS);
  std::memset(static_cast<void*>(g_key_lohi), 0, sizeof(round_key) * ROUND_SLOTS);
}

// The level stacks outlive the table: a push is always matched by a pop.
struct level_stacks {
  uint16_t index[4][STACK_DEPTH];
  int top[4] = {-1, -1, -1, -1};
};
level_stacks g_stacks;

const char* flags_name(uint16_t flags) {
  if (flags == PS_FREE) return "CLN ";
  if (flags == PS_NEW) return "SET ";
  if (flags & PS_EVAL) return flags & PS_TRUMP ? "EVTR" : "EVAL";
  if (flags & PS_TRUMP) return "TRMP";
  if (flags == PS_LOHI) return "LOHI";
  return "?st?";
}

bool valid_index(uint16_t index) { return index > 0 && index < g_tab.entry_count; }

bool has_dynamic(const suit_eval& head) { return head.head[0] != EVAL_EMPTY && head.head[0] != EVAL_STATIC; }

void free_element(suit_eval* e) { free_play_elem(e, sizeof(suit_eval)); }

// Drops a side's answers older than the threshold; true when a younger one
// keeps the entry.
bool purge_side_evals(suit_eval& head, uint32_t threshold) {
  bool kept = false;
  suit_eval** link = &head.next;
  while (*link) {
    suit_eval* e = *link;
    if (e->stamp >= threshold || is_building(e)) {
      kept = true;
      link = &e->next;
      continue;
    }
    free_scen(*e);
    *link = e->next;
    free_element(e);
  }
  if (head.stamp >= threshold || is_building(&head)) return true;
  free_scen(head);
  if (suit_eval* next = head.next) {
    head = *next;
    free_element(next);
  } else {
    head = suit_eval{};
  }
  return kept;
}

void purge_psuit(uint16_t index, bool free_if_idle) {
  psuit& e = g_tab.entries[index];
  bool kept = false;
  if (e.flags & PS_EVAL)
    for (suit_eval& head : e.eval)
      if (has_dynamic(head)) kept = purge_side_evals(head, g_tab.threshold) || kept;
  if (kept || !free_if_idle) return;
  if (e.pos.trick) free_play_elem(e.pos.trick, sizeof(simtr));
  // Answers behind a static head are freed as well: nothing else reaches them.
  if (e.flags & PS_EVAL)
    for (suit_eval& head : e.eval) {
      if (has_dynamic(head)) free_scen(head);
      for (suit_eval* x = head.next; x;) {
        suit_eval* next = x->next;
        free_scen(*x);
        free_element(x);
        x = next;
      }
    }
  uint16_t* link = &g_tab.buckets[e.bucket];
  while (*link && *link != index) link = &g_tab.entries[*link].next;
  if (*link != index) {
    monitor_print(CH_SYSERR, "trying to purge psuit %u not in list, fatal\n", static_cast<unsigned>(index));
    fatal_exit(17);
  }
  *link = e.next;
  e = psuit{};
  e.next = g_tab.free_head;
  g_tab.free_head = index;
  --g_tab.used;
}

void purge_pass(uint32_t threshold) {
  g_tab.threshold = threshold;
  // Freeing scenarios gives references back; entries that fall idle on
  // the way are taken by a further pass, never from inside another
  // entry's purge.
  do {
    g_tab.idle_again = false;
    for (int i = 1; i < g_tab.entry_count; ++i) {
      psuit& e = g_tab.entries[i];
      if (e.flags != PS_FREE) purge_psuit(static_cast<uint16_t>(i), e.refs == 0);
    }
  } while (g_tab.idle_again);
}

// Every entry free and chained into the free list, the buckets empty, the
// clock and the age marks back to 0.
void clear_entries() {
  std::memset(static_cast<void*>(g_tab.entries), 0, sizeof(psuit) * static_cast<size_t>(g_tab.entry_count));
  std::memset(g_tab.buckets, 0, sizeof(uint16_t) * static_cast<size_t>(g_tab.bucket_count));
  for (int i = 1; i < g_tab.entry_count; ++i)
    g_tab.entries[i].next = static_cast<uint16_t>(i + 1 < g_tab.entry_count ? i + 1 : 0);
  g_tab.free_head = 1;
  g_tab.clock = 0;
  g_tab.used = 0;
  std::memset(g_tab.marks, 0, sizeof g_tab.marks);
}

void check_suit(int suit, const char* name) {
  if (suit >= 0 && suit <= 3) return;
  monitor_print(CH_SYSERR, "%s suit %d, fatal\n", name, suit);
  fatal_exit(19);
}

}  // namespace

uint32_t psuit_bucket_of(const suit_position& p) {
  int c[4] = {p.hand[0].count, p.hand[1].count, p.hand[2].count, p.hand[3].count};
  // Sorted counts: positions that differ only in which seat holds which
  // length share their buckets.
  for (int i = 1; i < 4; ++i)
    for (int j = i; j > 0 && c[j - 1] > c[j]; --j) std::swap(c[j - 1], c[j]);
  uint32_t h = static_cast<uint32_t>(c[0] * 343 + c[1] * 49 + c[2] * 7 + c[3]);
  const uint8_t* o = p.owner_by_order;
  uint32_t top = 0;
  if (p.n >= 8) top = (o[0] & 3u) * 16 + (o[1] & 3u) * 4 + (o[2] & 3u) + 245760;
  else if (p.n >= 4) top = (o[0] & 3u) * 4 + (o[1] & 3u) + 163840;
  else if (p.n >= 1) top = (o[0] & 3u) + 81920;
  uint32_t value = h * 64 + top + (p.trick ? 327680u : 0u) + p.suit * 655360u;
  return g_tab.bucket_count > 0 ? value % static_cast<uint32_t>(g_tab.bucket_count) : value;
}

void init_psuit_tab() {
  if (g_tab.in_use) return;
  int model = get_memory_model();
  if (model < 1 || model > 5) model = 4;
  if (model != g_tab.model) {
    free_mem(g_tab.entries);
    free_mem(g_tab.buckets);
    const psuit_size& s = PSUIT_SIZES[model - 1];
    g_tab.model = model;
    g_tab.allocated = s.entries;
    g_tab.bucket_count = s.buckets;
    g_tab.evals_kept = s.evals_kept;
    g_tab.clock_limit = s.clock_limit;
    monitor_print(CH_DEBUG, "- p-suit-1: psuits %d, key_refs %d - need %lu\n", s.entries, s.buckets,
                  static_cast<unsigned long>(s.entries) * 340ul);
    g_tab.entries = static_cast<psuit*>(alloc_mem(sizeof(psuit) * static_cast<size_t>(s.entries), "psuit_tab"));
    g_tab.buckets = static_cast<uint16_t*>(alloc_mem(sizeof(uint16_t) * static_cast<size_t>(s.buckets), "suitTI"));
  }
  g_tab.entry_count = g_tab.capacity_cap > 1 && g_tab.capacity_cap < g_tab.allocated ? g_tab.capacity_cap
                                                                                     : g_tab.allocated;
  g_tab.quarter = g_tab.entry_count / 4;
  g_tab.in_use = true;
  clear_entries();
  init_lohi_cache();
}

void purge_psuits_when_due() {
  if (!g_tab.in_use) return;
  // A deal's search leaves every level stack as it found it.
  for (int suit = 0; suit < 4; ++suit)
    if (g_stacks.top[suit] >= 0) {
      monitor_print(CH_SYSERR, "purge_psuits_when_due level %d (s %d), fatal\n", g_stacks.top[suit], suit);
      fatal_exit(19);
    }
  if (g_tab.used > 0) purge_old_psuits(true);
  g_tab.in_use = false;
}

uint16_t create_psuit(suit_position& p, bool refresh) {
  add_search_work(1);
  summarise_position(p, true);
  uint32_t key = position_key(p);
  uint32_t bucket = psuit_bucket_of(p);
  for (uint16_t i = g_tab.buckets[bucket]; i; i = g_tab.entries[i].next) {
    psuit& e = g_tab.entries[i];
    // Equal positions of two suits differ only in the bucket's suit term;
    // comparing the suit keeps them apart whatever the bucket count.
    if (e.key != key || e.pos.suit != p.suit || !same_position(p, e.pos)) continue;
    if (refresh) {
      // The stored entry takes the actual ranks of the latest caller.
      std::memcpy(e.pos.rank_by_order, p.rank_by_order, sizeof p.rank_by_order);
      std::memcpy(e.pos.order_by_rank, p.order_by_rank, sizeof p.order_by_rank);
    }
    ++e.refs;
    if (p.trick) free_play_elem(p.trick, sizeof(simtr));
    p.trick = nullptr;
    return i;
  }
  summarise_position(p, false);
  if (g_tab.used + 1 >= g_tab.entry_count) purge_old_psuits(false);
  uint16_t index = g_tab.free_head;
  if (index == 0) {
    // Every position is in use by the search under way: it cannot go on
    // in this table. A deal's analysis gives up the deal and starts the
    // table again empty; elsewhere nothing could take the table back.
    if (p.trick) free_play_elem(p.trick, sizeof(simtr));
    p.trick = nullptr;
    if (!g_tab.can_restart) {
      monitor_print(CH_SYSERR, "create_psuit: free_index == 0, fatal\n");
      fatal_exit(99);
    }
    monitor_print(CH_DEBUG, "--- purge_old_psuits freed nothing, table restarted (%d positions)\n", g_tab.used);
    throw psuit_table_full{};
  }
  psuit& e = g_tab.entries[index];
  g_tab.free_head = e.next;
  ++g_tab.used;
  if (g_tab.quarter > 0 && (g_tab.used + 1) % g_tab.quarter == 0) {
    int k = (g_tab.used + 1) / g_tab.quarter - 1;
    if (k >= 0 && k < 4) g_tab.marks[k] = g_tab.clock;
  }
  // A free entry is all zero (the set-up and the purge clear it) but for
  // its free-list link.
  e.pos = p;
  p.trick = nullptr;
  e.flags = PS_NEW;
  e.bucket = static_cast<uint16_t>(bucket);
  e.key = key;
  e.next = g_tab.buckets[bucket];
  g_tab.buckets[bucket] = index;
  e.refs = 1;
  return index;
}

psuit& get_psuit(uint16_t index) { return g_tab.entries[index]; }
const suit_position& get_suit_position(uint16_t index) { return g_tab.entries[index].pos; }

void addref_psuit(uint16_t index) {
  if (index) ++g_tab.entries[index].refs;
}

void release_psuit(uint16_t index) {
  if (index == 0) return;
  psuit& e = g_tab.entries[index];
  if (!valid_index(index) || e.refs <= 0) {
    monitor_print(CH_SYSERR, "trying to delete non-existing psuit, fatal\n");
    if (valid_index(index)) dump_psuit(CH_SYSERR, index, 0x7fff);
    fatal_exit(17);
  }
  if (--e.refs == 0 && g_tab.purging) g_tab.idle_again = true;
}

uint32_t tick_psuit_clock() {
  if (g_tab.clock >= g_tab.clock_limit) {
    for (int i = 1; i < g_tab.entry_count; ++i) {
      psuit& e = g_tab.entries[i];
      if (e.flags == PS_FREE || !(e.flags & PS_EVAL)) continue;
      for (suit_eval& head : e.eval)
        if (has_dynamic(head))
          for (suit_eval* x = &head; x; x = x->next) x->stamp = static_cast<uint16_t>(x->stamp >> 2);
    }
    for (uint32_t& m : g_tab.marks) m >>= 2;
    g_tab.clock >>= 2;
  }
  return ++g_tab.clock;
}

void purge_old_psuits(bool all) {
  if (!g_tab.in_use) return;
  release_lohi_cache();
  int before = g_tab.used;
  g_tab.purging = true;
  if (all) {
    purge_pass(g_tab.clock_limit + 10);
    if (g_tab.used != 0) {
      monitor_print(CH_SYSERR, "purge_old_psuits: remain %d, fatal\n", g_tab.used);
      g_tab.purging = false;
      fatal_exit(17);
    }
    std::memset(g_tab.marks, 0, sizeof g_tab.marks);
  } else {
    int pass = 0;
    for (; pass < 4; ++pass) {
      // The last pass has no mark above it: every stale evaluation goes.
      purge_pass(pass < 3 ? g_tab.marks[pass + 1] : g_tab.clock + 1);
      if (g_tab.used != before) break;
    }
    // A pass that frees nothing leaves the table full: create_psuit
    // decides what that means.
    int shift = pass + 1;
    for (int k = 0; k < 4; ++k) g_tab.marks[k] = k + shift < 4 ? g_tab.marks[k + shift] : 0;
  }
  g_tab.purging = false;
}

void push_psuit(uint16_t index) {
  int suit = valid_index(index) ? g_tab.entries[index].pos.suit : 255;
  if (suit > 3) {
    monitor_print(CH_SYSERR, "push_psuit suit %d, ind %u, fatal\n", suit, static_cast<unsigned>(index));
    if (valid_index(index)) dump_psuit(CH_SYSERR, index, 0x7fff);
    fatal_exit(19);
  }
  if (g_stacks.top[suit] + 1 >= STACK_DEPTH) {
    monitor_print(CH_SYSERR, "push_psuit level %d (s %d), fatal\n", STACK_DEPTH, suit);
    fatal_exit(19);
  }
  g_stacks.index[suit][++g_stacks.top[suit]] = index;
}

uint16_t pop_psuit(int suit) {
  check_suit(suit, "pop_psuit");
  if (g_stacks.top[suit] < 0) {
    monitor_print(CH_SYSERR, "pop_psuit level %d (s %d), fatal\n", g_stacks.top[suit], suit);
    fatal_exit(19);
  }
  return g_stacks.index[suit][g_stacks.top[suit]--];
}

uint16_t peek_psuit(int suit) {
  check_suit(suit, "peek_psuit");
  if (g_stacks.top[suit] < 0) {
    monitor_print(CH_SYSERR, "peek_psuit level %d (s %d), fatal\n", g_stacks.top[suit], suit);
    fatal_exit(19);
  }
  return g_stacks.index[suit][g_stacks.top[suit]];
}

void dump_psuit(int channel, uint16_t index, int detail) {
  if (!is_monitor_on(channel) || !valid_index(index)) return;
  const psuit& e = g_tab.entries[index];
  static const char* const suits[] = {"C", "D", "H", "S"};
  const char* in = trace_indent();
  monitor_print(channel, "%s%s: %s", in, suits[e.pos.suit & 3], flags_name(e.flags));
  if (detail > 0) monitor_print(channel, "%s", suit_position_text(e.pos).c_str());
  else monitor_print(channel, "\n");
  if (detail != 1 && e.flags >= PS_LOHI) monitor_print(channel, "%s", lohi_text(e.pos, e.lohi).c_str());
  if ((detail & 4) && (e.flags & PS_EVAL)) {
    for (int side = 0; side < 2; ++side) {
      const suit_eval& head = e.eval[side];
      monitor_print(channel, "%sv %s %s\n", in, side_name(side), eval_kind_name(head.head[0]));
      if (head.head[0] == EVAL_STATIC) {
        monitor_print(channel, "%s  %s\n", in, static_eval_text(head).c_str());
        continue;
      }
      int k = 0;
      for (const suit_eval* x = &head; x && x->head[0] != EVAL_EMPTY; x = x->next, ++k)
        monitor_print(channel, "%sD%d: dyna: %s - nr %d - use %u%s\n", in, k, eval_key_text(x->head).c_str(),
                      x->scen_count, static_cast<unsigned>(x->stamp),
                      x->trump_pos ? (" Trump: " + std::to_string(x->trump_pos)).c_str() : "");
    }
  }
  if ((detail & 8) && e.has_trump)
    for (int side = 0; side < 2; ++side)
      monitor_print(channel, "%s", trump_roles_text(side, e.trump[side], e.pos).c_str());
}

// ---- builders ----------------------------------------------------------

uint16_t psuit_from_hands(int suit, const uint8_t* const holding[4], const trick_record* trick, bool showed_out) {
  suit_position p;
  make_sequence(p, suit, holding, trick, true, showed_out);
  return create_psuit(p, true);
}

uint16_t psuit_with_trick_card(uint16_t index, int seat, int card, int aux) {
  suit_position p;
  add_trick_card(p, get_suit_position(index), seat, card, aux);
  return create_psuit(p, true);
}

uint16_t psuit_without_card(uint16_t index, int seat, int card) {
  suit_position p = get_suit_position(index);
  card_del(p, seat, card);  // the copy gets a trick record of its own
  return create_psuit(p, false);
}

uint16_t psuit_without_trick(uint16_t index, const int cards[4]) {
  suit_position p = get_suit_position(index);
  trick_del(p, cards);
  return create_psuit(p, false);
}

uint16_t psuit_close_trick(uint16_t index) {
  suit_position p = get_suit_position(index);
  int cards[4] = {NO_CARD, NO_CARD, NO_CARD, NO_CARD};
  if (const simtr* t = p.trick)
    for (int i = 0; i < t->count && i < 4; ++i) {
      int seat = (t->leader + i) & 3;
      cards[seat] = t->card[seat];
    }
  trick_del(p, cards);
  return create_psuit(p, false);
}

// ---- the quick estimate of an entry --------------------------------------

namespace {

psuit& lohi_entry(uint16_t index) {
  if (!valid_index(index) || g_tab.entries[index].flags == PS_FREE) {
    monitor_print(CH_SYSERR, "lohi: psuit %u still clean, fatal\n", static_cast<unsigned>(index));
    fatal_exit(18);
  }
  psuit& e = g_tab.entries[index];
  if (e.flags == PS_NEW) {
    eval_lohi(e.pos, e.lohi);
    e.flags = PS_LOHI;
  }
  return e;
}

}  // namespace

const lohi_result& get_lohi(uint16_t index) { return lohi_entry(index).lohi; }

void discard(uint16_t index, discard_request& req) {
  if (!valid_index(index) || g_tab.entries[index].flags == PS_FREE) {
    monitor_print(CH_SYSERR, "discard: psuit %u still clean, fatal\n", static_cast<unsigned>(index));
    fatal_exit(18);
  }
  psuit& e = lohi_entry(index);
  eval_discards(e.pos, e.lohi, e.memo, req);
  e.has_memo = 1;
  e.flags |= PS_TRUMP;
}

const trump_record& trump(uint16_t index, int side) {
  if (!valid_index(index) || g_tab.entries[index].flags == PS_FREE) {
    monitor_print(CH_SYSERR, "trump: psuit %u still clean, fatal\n", static_cast<unsigned>(index));
    fatal_exit(18);
  }
  psuit& e = lohi_entry(index);
  if (!e.has_trump) {
    eval_trump_roles(e.pos, e.lohi, e.trump);
    e.has_trump = 1;
    e.flags |= PS_TRUMP;
    if (trace_on.base[4]) {
      monitor_print(CH_PLAY_IDEA, " after trump evaluation:\n");
      dump_psuit(CH_PLAY_IDEA, index, 0x7fff);
    }
  }
  return e.trump[side & 1];
}
int get_lohi_tricks(uint16_t index) { return lohi_entry(index).lohi.boundary; }
const lohi_half& get_lohi_side(uint16_t index, int side) { return lohi_entry(index).lohi.half[side & 1]; }

// ---- evaluations on demand -------------------------------------------------

namespace {

// Everything but the list link changes places.
void swap_contents(suit_eval& a, suit_eval& b) {
  suit_eval* next_a = a.next;
  suit_eval* next_b = b.next;
  std::swap(a, b);
  a.next = next_a;
  b.next = next_b;
}

bool is_dynamic_position(const suit_position& p, int side) {
  if (p.n == 0 || p.long_len[side] == 0) return false;
  // Not all cards in one hand.
  return p.long_len[p.other_side & 1] > 0 || p.hand[partner_of(p.longest_seat & 3)].count > 0;
}

}  // namespace

suit_eval* eval_tm(uint16_t index, uint16_t trump_index, int side, const scen_request& request) {
  if (trace_on.base[4]) {
    monitor_print(CH_PLAY_IDEA, "%sev--> ", trace_indent());
    dump_psuit(CH_PLAY_IDEA, index, 2);
  }
  if (!valid_index(index) || g_tab.entries[index].flags == PS_FREE) {
    monitor_print(CH_SYSERR, "eval_tm: psuit %u still clean, fatal\n", static_cast<unsigned>(index));
    fatal_exit(18);
  }
  psuit& e = g_tab.entries[index];
  if (e.flags == PS_NEW) {
    eval_lohi(e.pos, e.lohi);
    e.flags |= PS_LOHI;
  }
  e.flags |= PS_EVAL;
  suit_eval& head = e.eval[side & 1];

  bool answered = false;
  if (head.head[0] == EVAL_STATIC) {
    fill_trump_request(index, e.pos, trump_index, head);
    answered = true;
  }
  for (suit_eval* x = &head; !answered && x; x = x->next) {
    if (x->head[0] == EVAL_EMPTY || x->trump_pos != trump_index ||
        std::memcmp(x->head, request.key, REQUEST_KEY) != 0)
      continue;
    if (x != &head) swap_contents(head, *x);
    head.stamp = static_cast<uint16_t>(tick_psuit_clock());
    if (head.head[0] == EVAL_STATIC) fill_trump_request(index, e.pos, trump_index, head);
    answered = true;
  }

  if (!answered) {
    if (head.head[0] != EVAL_EMPTY) {
      // Room for the new answer: the oldest one behind the head when the
      // list is full, else a new element.
      suit_eval* oldest = nullptr;
      int behind = 0;
      for (suit_eval* x = head.next; x; x = x->next) {
        ++behind;
        if (x->stamp < head.stamp && (!oldest || x->stamp < oldest->stamp)) oldest = x;
      }
      if (oldest && behind >= g_tab.evals_kept) {
        free_scen(*oldest);
        suit_eval* keep = oldest->next;
        *oldest = head;
        oldest->next = keep;
        suit_eval* head_next = head.next;
        head = suit_eval{};
        head.next = head_next;
      } else {
        auto* x = static_cast<suit_eval*>(alloc_play_elem(sizeof(suit_eval), "dynamic"));
        *x = head;
        head = suit_eval{};
        head.next = x;
      }
    }
    if (is_dynamic_position(e.pos, side & 1)) {
      std::memcpy(head.head, request.key, REQUEST_KEY);
      head.trump_pos = trump_index;
      head.stamp = static_cast<uint16_t>(tick_psuit_clock());
      if (g_building_count >= 4) {
        monitor_print(CH_SYSERR, "eval_tm: scenarios nested too deep, fatal\n");
        fatal_exit(18);
      }
      g_building[g_building_count++] = &head;
      struct done_building {
        ~done_building() { --g_building_count; }
      } done;
      start_scen(head, index, side & 1);
      if (head.head[0] == EVAL_STATIC) fill_trump_request(index, e.pos, trump_index, head);
    } else {
      suit_eval* next = head.next;
      head = suit_eval{};
      head.next = next;
      head.head[0] = EVAL_STATIC;
      fill_trump_request(index, e.pos, trump_index, head);
    }
  }
  if (trace_on.base[4]) monitor_print(CH_PLAY_IDEA, "%sev<-- kind %d\n", trace_indent(), head.head[0]);
  return &head;
}

round_table& round_cache_table(int slot) { return g_tab_lohi[slot & (ROUND_SLOTS - 1)]; }
round_key& round_cache_key(int slot) { return g_key_lohi[slot & (ROUND_SLOTS - 1)]; }

// ---- figures and test seams ----------------------------------------------

void set_psuit_restart_point(bool on) { g_tab.can_restart = on; }

void restart_psuit_tab() {
  if (!g_tab.entries) return;
  // The search that held the positions is gone: the entries' memory goes
  // back to the pools without a reference given back, since no index of
  // this table is used again.
  for (int i = 1; i < g_tab.entry_count; ++i) {
    psuit& e = g_tab.entries[i];
    if (e.flags == PS_FREE) continue;
    if (e.pos.trick) free_play_elem(e.pos.trick, sizeof(simtr));
    for (suit_eval& head : e.eval) {
      drop_scen(head);
      for (suit_eval* x = head.next; x;) {
        suit_eval* next = x->next;
        drop_scen(*x);
        free_element(x);
        x = next;
      }
    }
  }
  if (g_tab_lohi) {
    std::memset(static_cast<void*>(g_tab_lohi), 0, sizeof(round_table) * ROUND_SLOTS);
    std::memset(static_cast<void*>(g_key_lohi), 0, sizeof(round_key) * ROUND_SLOTS);
  }
  g_stacks = level_stacks{};
  g_building_count = 0;
  g_tab.purging = false;
  g_tab.idle_again = false;
  clear_entries();
}

int psuit_used_count() { return g_tab.used; }
int psuit_entry_count() { return g_tab.entry_count; }
uint32_t psuit_clock() { return g_tab.clock; }
void set_psuit_clock_for_test(uint32_t clock) { g_tab.clock = clock; }
uint32_t psuit_age_mark(int k) { return k >= 0 && k < 4 ? g_tab.marks[k] : 0; }
int psuit_stack_depth(int suit) { return suit >= 0 && suit < 4 ? g_stacks.top[suit] + 1 : 0; }
void reset_psuit_stacks_for_test() { g_stacks = level_stacks{}; }

void set_psuit_capacity_for_test(int entries) { g_tab.capacity_cap = entries; }

void reset_psuit_tab_for_test() {
  for (int i = 1; g_tab.entries && i < g_tab.entry_count; ++i) {
    psuit& e = g_tab.entries[i];
    if (e.flags == PS_FREE) continue;
    if (e.pos.trick) free_play_elem(e.pos.trick, sizeof(simtr));
    for (suit_eval& head : e.eval)
      for (suit_eval* x = head.next; x;) {
        suit_eval* next = x->next;
        free_element(x);
        x = next;
      }
  }
  free_mem(g_tab.entries);
  free_mem(g_tab.buckets);
  g_tab = psuit_table{};
  g_building_count = 0;
  g_stacks = level_stacks{};
  g_tab_lohi = nullptr;  // the fixed pool goes with the memory reset
  g_key_lohi = nullptr;
}
