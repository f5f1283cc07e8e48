#include "knowledge/possible_hands.h"

#include <cstring>

#include "core/memory.h"
#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

struct phand_entry {
  uint32_t result;
  int8_t key_byte1, key_byte2;
  int16_t key_number;
  int16_t bound_kind;
  int16_t window_low, window_high;
  uint32_t suit_positions[4];  // position numbers of clubs, diamonds, hearts, spades
  uint32_t bucket;
  uint32_t key;
  uint32_t use_stamp;  // 0 when stored; the use counter when last found
  uint32_t next;       // the next entry of the bucket chain or of the free list; 0 none
  uint32_t work;
};

// Entries and buckets per memory model 1 to 5 (the bucket counts are primes).
struct phand_size {
  int hands, key_refs;
};
constexpr phand_size PHAND_SIZES[] = {
    {10000, 15113}, {40000, 60077}, {70000, 100131}, {120000, 140123}, {200000, 210169}};

struct phand_table {
  phand_entry* tab = nullptr;  // entry 0 is never used: entry number 0 means none
  uint32_t* heads = nullptr;   // the first entry of each bucket's chain
  bool initialised = false;
  int model = 0;  // the memory model the arrays were sized for; 0 none yet
  int hands = 0, key_refs = 0;
  uint32_t free_head = 0;
  uint32_t use_counter = 0;
  uint32_t filled = 0;
  uint32_t store = 0, find = 0, search = 0, found = 0;
};
phand_table g_phand;

// Every entry on the free list in order, every chain empty.
void clear_table() {
  phand_table& t = g_phand;
  std::memset(t.tab, 0, sizeof(phand_entry) * static_cast<size_t>(t.hands));
  std::memset(t.heads, 0, sizeof(uint32_t) * static_cast<size_t>(t.key_refs));
  for (int i = 1; i < t.hands - 1; ++i) t.tab[i].next = static_cast<uint32_t>(i + 1);
  t.free_head = t.hands > 1 ? 1 : 0;
  t.use_counter = 0;
  t.filled = 0;
}

// The entries found in the last three quarters of the finds since the last
// purge stay, with their stamps back at 0; the others go to the free list.
void purge_old_hands() {
  phand_table& t = g_phand;
  const uint32_t threshold = t.use_counter / 4;
  for (int b = 0; b < t.key_refs; ++b) {
    uint32_t* link = &t.heads[b];
    while (*link) {
      const uint32_t e = *link;
      phand_entry& entry = t.tab[e];
      if (entry.use_stamp < threshold) {
        *link = entry.next;
        entry.next = t.free_head;
        t.free_head = e;
        --t.filled;
      } else {
        entry.use_stamp = 0;
        link = &entry.next;
      }
    }
  }
  t.use_counter = 0;
  monitor_print(CH_DEBUG, "--- purge_old_hands, filled %ld\n", static_cast<long>(t.filled));
}

void current_positions(uint32_t positions[4]) {
  for (int suit = 0; suit < 4; ++suit) positions[suit] = get_psuit(peek_psuit(suit)).key;
}

uint32_t key_of(int16_t key_number, int8_t byte1, int8_t byte2, const uint32_t positions[4]) {
  const uint32_t head = static_cast<uint32_t>(key_number) * 100u + static_cast<uint32_t>(byte1) * 10u +
                        static_cast<uint32_t>(byte2);
  return head * (1u << 20) + (positions[3] % 32) * (1u << 15) + (positions[2] % 32) * (1u << 10) +
         (positions[1] % 32) * (1u << 5) + positions[0] % 32;
}

}  // namespace

uint32_t phand_key(int key_number, int key_byte1, int key_byte2) {
  uint32_t positions[4];
  current_positions(positions);
  return key_of(static_cast<int16_t>(key_number), static_cast<int8_t>(key_byte1),
                static_cast<int8_t>(key_byte2), positions);
}

void init_phand_tab() {
  init_psuit_tab();
  phand_table& t = g_phand;
  if (t.initialised) return;
  int model = get_memory_model();
  if (model < 1) model = 1;
  if (model > 5) model = 5;
  if (model != t.model || !t.tab || !t.heads) {
    t.hands = PHAND_SIZES[model - 1].hands;
    t.key_refs = PHAND_SIZES[model - 1].key_refs;
    t.model = model;
    monitor_print(CH_DEBUG, "- p-hands %d, key_refs %d - need %lu\n", t.hands, t.key_refs,
                  static_cast<unsigned long>(sizeof(phand_entry) * static_cast<size_t>(t.hands)));
    free_mem(t.tab);
    free_mem(t.heads);
    t.tab = static_cast<phand_entry*>(alloc_mem(sizeof(phand_entry) * static_cast<size_t>(t.hands), "phand_tab"));
    t.heads = static_cast<uint32_t*>(alloc_mem(sizeof(uint32_t) * static_cast<size_t>(t.key_refs), "phandTI"));
  }
  t.initialised = true;
  clear_table();
}

void print_phand_statist(int reinit) {
  purge_psuits_when_due();
  phand_table& t = g_phand;
  if (t.initialised) {
    if (t.store > 0 && is_monitor_on(CH_PLAY_GENER))
      monitor_print(CH_PLAY_GENER, "- phand statist: store %lu find %lu search %lu found %lu\n",
                    static_cast<unsigned long>(t.store), static_cast<unsigned long>(t.find),
                    static_cast<unsigned long>(t.search), static_cast<unsigned long>(t.found));
    t.store = t.find = t.search = t.found = 0;
    t.initialised = false;
  }
  // A caller that asks for a prepared table gets one, run or no run.
  if (reinit) init_phand_tab();
}

int find_phand(int key_number, int key_byte1, int key_byte2, uint32_t* result, int bound_kind,
               int window_low, int window_high, uint32_t* work) {
  phand_table& t = g_phand;
  if (!t.tab) return 0;
  ++t.find;
  const auto number = static_cast<int16_t>(key_number);
  const auto byte1 = static_cast<int8_t>(key_byte1), byte2 = static_cast<int8_t>(key_byte2);
  uint32_t positions[4];
  current_positions(positions);
  const uint32_t key = key_of(number, byte1, byte2, positions);
  for (uint32_t e = t.heads[key % static_cast<uint32_t>(t.key_refs)]; e; e = t.tab[e].next) {
    ++t.search;
    phand_entry& entry = t.tab[e];
    if (entry.key != key || std::memcmp(entry.suit_positions, positions, sizeof positions) != 0 ||
        entry.key_number != number || entry.key_byte1 != byte1 || entry.key_byte2 != byte2)
      continue;
    const bool holds = entry.bound_kind == PHAND_ANY_BOUND ||
                       (entry.bound_kind == bound_kind && window_low >= entry.window_low &&
                        entry.window_high >= window_high);
    if (!holds) continue;
    entry.use_stamp = ++t.use_counter;
    ++t.found;
    *result = entry.result;
    *work = entry.work;
    return 1;
  }
  return 0;
}

void insert_hand(int key_number, int key_byte1, int key_byte2, uint32_t result, int bound_kind,
                 int window_low, int window_high, uint32_t work) {
  phand_table& t = g_phand;
  if (!t.tab) return;
  if (t.free_head == 0) purge_old_hands();
  if (t.free_head == 0) {
    // Nothing was found often enough to tell old from new: a full cache must
    // not end the game, so it starts again empty.
    monitor_print(CH_DEBUG, "--- purge_old_hands freed nothing, table cleared\n");
    clear_table();
  }
  const uint32_t e = t.free_head;
  phand_entry& entry = t.tab[e];
  t.free_head = entry.next;
  ++t.store;
  ++t.filled;
  entry.result = result;
  entry.key_number = static_cast<int16_t>(key_number);
  entry.key_byte1 = static_cast<int8_t>(key_byte1);
  entry.key_byte2 = static_cast<int8_t>(key_byte2);
  entry.bound_kind = static_cast<int16_t>(bound_kind);
  entry.window_low = static_cast<int16_t>(window_low);
  entry.window_high = static_cast<int16_t>(window_high);
  current_positions(entry.suit_positions);
  entry.key = key_of(entry.key_number, entry.key_byte1, entry.key_byte2, entry.suit_positions);
  entry.bucket = entry.key % static_cast<uint32_t>(t.key_refs);
  entry.use_stamp = 0;
  entry.work = work;
  entry.next = t.heads[entry.bucket];
  t.heads[entry.bucket] = e;
}

phand_state get_phand_state() {
  const phand_table& t = g_phand;
  return {t.initialised, t.hands, t.key_refs, t.filled, t.use_counter, t.store, t.find, t.search, t.found};
}

void reset_phand_for_test() {
  free_mem(g_phand.tab);
  free_mem(g_phand.heads);
  g_phand = phand_table{};
}
