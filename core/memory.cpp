/*
 * Hands out zeroed memory from three sources: the heap, a fixed block that is only carved forward,
 * and pools of equal-sized elements cut from large chunks. An element request goes through lookup,
 * which turns the size into a pool index or -1 for the heap; the matching free call repeats that
 * lookup, so it must be given the same size. reset_pools rewinds the pools but keeps their chunks
 * for the next deal, while free_all_chunks gives them back to the heap. Both invalidate the pool
 * elements still held by callers. Failed allocations end in fatal_exit, so callers need no null
 * check.
 */
#include "core/memory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/monitor.h"
#include "core/auction.h"
#include "core/bidsys.h"
#include "knowledge/hand_know.h"
#include "knowledge/possible_hands.h"

namespace {

// Elements are laid out at a stride that keeps every element aligned for any
// record the engine stores in it; elem_size stays the nominal size.
constexpr size_t ALIGN = alignof(std::max_align_t);
// Works for an alignment that is not a power of two as well. With ALIGN 16, 12 becomes 16, 36
// becomes 48 and 96 stays 96.
constexpr size_t round_up(size_t n) { return (n + ALIGN - 1) / ALIGN * ALIGN; }

// One link in a pool's chunk list. The first node sits in the elem_pool, each later one in the
// tail of the chunk before it, so the list needs no allocations of its own and always ends in a
// node with a null chunk.
struct chunk_node {
  unsigned char* chunk;  // first element; null for the last node of the list
  chunk_node* next;
  int in_use;
};

struct elem_pool {
  // Head of the free list. It equals end when nothing is free, which includes the initial state
  // where both are null.
  unsigned char* free;
  // One past the last element of the chunk taken last; it serves as the end mark of the free list
  // and is never handed out.
  unsigned char* end;
  int elem_size;
  int bid;
  int per_chunk;
  int chunks;
  chunk_node first_node;
};

constexpr int MAX_POOLS = 7;
constexpr int BID_SIZES = 96;
constexpr int PLAY_SIZES = 24;

struct pool_table_t {
  elem_pool pools[MAX_POOLS];
  int used;
  // Indexed directly by the requested size, hence the extra entry. A value equal to used means
  // that no pool fits.
  unsigned char bid_lookup[BID_SIZES + 1];
  unsigned char play_lookup[PLAY_SIZES + 1];
  bool ready;
};

struct pool_spec {
  int elem_size, bid, per_chunk;
};
// Within one bid value the sizes must ascend, because the lookup tables take the first pool that
// is large enough. The smallest size must also hold a pointer, since a free element stores its
// link in its own bytes.
constexpr pool_spec POOL_SPECS[] = {{12, 1, 5000}, {24, 1, 2500}, {24, 0, 2500},
                                    {36, 1, 100},  {60, 1, 100},  {96, 1, 100}};

pool_table_t g_pools{};
unsigned char* g_fixpool = nullptr;
unsigned char* g_fixpool2 = nullptr;
unsigned g_fixpool_size = 65000;
unsigned g_fix2_used = 0;
int g_model = 4;
int g_initial_model = 4;
bool g_memory_changed = true;

size_t stride_of(const elem_pool& p) { return round_up(static_cast<size_t>(p.elem_size)); }

[[noreturn]] void out_of_memory(const char* tag) {
  monitor_print(CH_SYSERR, "** ALLOC - no more memory: %s **\n", tag);
  fatal_exit(16);
}

void* heap_zeroed(size_t size, const char* tag) {
  // A size of 0 still asks for one byte, so a null result can only mean failure.
  void* p = std::calloc(size ? size : 1, 1);
  if (!p) out_of_memory(tag);
  return p;
}

unsigned char* link_of(unsigned char* elem) {
  unsigned char* next;
  // The link occupies the first bytes of a free element; memcpy reads it without treating the raw
  // bytes as a pointer object.
  std::memcpy(&next, elem, sizeof next);
  return next;
}

void set_link(unsigned char* elem, unsigned char* next) { std::memcpy(elem, &next, sizeof next); }

// Pops the head of the free list. When the list is empty it first takes a chunk that a reset
// released, and only then allocates a new one.
void* pool_alloc(elem_pool& p) {
  if (p.free == p.end) {
    size_t stride = stride_of(p);
    size_t bytes = stride * static_cast<size_t>(p.per_chunk);
    chunk_node* node = &p.first_node;
    while (node->chunk && node->in_use) node = node->next;
    if (!node->chunk) {
      // The extra room holds the next list node. calloc leaves that node with a null chunk, which
      // marks the new end of the list.
      auto* block = static_cast<unsigned char*>(std::calloc(bytes + sizeof(chunk_node), 1));
      if (!block) {
        char tag[24];
        std::snprintf(tag, sizeof tag, "pool%u", static_cast<unsigned>(p.elem_size));
        out_of_memory(tag);
      }
      node->chunk = block;
      node->next = reinterpret_cast<chunk_node*>(block + bytes);
      ++p.chunks;
    }
    unsigned char* first = node->chunk;
    // Chains the elements in address order. The last link is first + per_chunk * stride, which is
    // exactly end, so using up the chunk makes free equal end.
    for (int i = 0; i < p.per_chunk; ++i) set_link(first + i * stride, first + (i + 1) * stride);
    p.free = first;
    p.end = first + bytes;
    node->in_use = 1;
  }
  unsigned char* elem = p.free;
  // The link has to be read before the memset below wipes it.
  p.free = link_of(elem);
  std::memset(elem, 0, static_cast<size_t>(p.elem_size));
  return elem;
}

// Pushes the element on the front, so it is the next one handed out. Its old contents stay until
// pool_alloc clears them.
void pool_free(elem_pool& p, void* elem) {
  auto* e = static_cast<unsigned char*>(elem);
  set_link(e, p.free);
  p.free = e;
}

void reset_pools(bool rebuild) {
  for (int i = 0; i < g_pools.used; ++i) {
    elem_pool& p = g_pools.pools[i];
    // Equal pointers make the next pool_alloc start again at the first chunk whose in_use is 0.
    p.free = p.end = nullptr;
    for (chunk_node* n = &p.first_node; n && n->chunk; n = n->next) n->in_use = 0;
  }
  if (!rebuild) return;
  // For bid elements, sizes 1 to 12 give pool 0, 13 to 24 pool 1 and 25 to 36 pool 3; pool 2 is
  // passed over because its bid is 0.
  for (int size = 1; size <= BID_SIZES; ++size) {
    int idx = 0;
    while (idx < g_pools.used && !(g_pools.pools[idx].bid == 1 && g_pools.pools[idx].elem_size >= size)) ++idx;
    g_pools.bid_lookup[size] = static_cast<unsigned char>(idx);
  }
  for (int size = 1; size <= PLAY_SIZES; ++size) {
    int idx = 0;
    while (idx < g_pools.used && !(g_pools.pools[idx].bid == 0 && g_pools.pools[idx].elem_size >= size)) ++idx;
    g_pools.play_lookup[size] = static_cast<unsigned char>(idx);
  }
}

// Appends to the table, so the pools must be empty beforehand: a second run without
// free_all_chunks would pass MAX_POOLS and end the program.
void create_pools() {
  for (const pool_spec& s : POOL_SPECS) {
    if (g_pools.used >= MAX_POOLS) {
      monitor_print(CH_SYSERR, "too many pools\n");
      fatal_exit(16);
    }
    elem_pool& p = g_pools.pools[g_pools.used++];
    p = elem_pool{};
    p.elem_size = s.elem_size;
    p.bid = s.bid;
    p.per_chunk = s.per_chunk;
  }
  reset_pools(true);
  g_pools.ready = true;
}

void free_all_chunks() {
  for (int i = 0; i < g_pools.used; ++i) {
    // The node after a chunk lives inside that chunk: read it before the free.
    unsigned char* chunk = g_pools.pools[i].first_node.chunk;
    chunk_node* after = g_pools.pools[i].first_node.next;
    while (chunk) {
      unsigned char* next_chunk = after->chunk;
      chunk_node* next_after = after->next;
      std::free(chunk);
      chunk = next_chunk;
      after = next_after;
    }
    g_pools.pools[i] = elem_pool{};
  }
  g_pools.used = 0;
}

// Returns -1, meaning the heap, before the pools are ready, for size 0, for sizes above the table
// and when no pool fits. The size checks also keep the table index in range.
int lookup(bool bid, unsigned short size) {
  if (!g_pools.ready || size == 0) return -1;
  int idx;
  if (bid) {
    if (size > BID_SIZES) return -1;
    idx = g_pools.bid_lookup[size];
  } else {
    if (size > PLAY_SIZES) return -1;
    idx = g_pools.play_lookup[size];
  }
  return idx < g_pools.used ? idx : -1;
}

}  // namespace

void* alloc_mem(size_t size, const char* tag) { return heap_zeroed(size, tag); }

void free_mem(void* block) { std::free(block); }

void* alloc_bid_elem(unsigned short size, const char* tag) {
  int idx = lookup(true, size);
  return idx < 0 ? heap_zeroed(size, tag) : pool_alloc(g_pools.pools[idx]);
}

void* alloc_play_elem(unsigned short size, const char* tag) {
  int idx = lookup(false, size);
  return idx < 0 ? heap_zeroed(size, tag) : pool_alloc(g_pools.pools[idx]);
}

void free_bid_elem(void* elem, unsigned short size) {
  if (!elem) return;
  int idx = lookup(true, size);
  if (idx < 0) std::free(elem);
  else pool_free(g_pools.pools[idx], elem);
}

void free_play_elem(void* elem, unsigned short size) {
  if (!elem) return;
  int idx = lookup(false, size);
  if (idx < 0) std::free(elem);
  else pool_free(g_pools.pools[idx], elem);
}

// Only has an effect before alloc_pool_fix, since the block cannot grow once it exists.
void def_pool_fix(unsigned size) {
  if (g_fixpool) {
    monitor_print(CH_SYSERR, "late call of def_pool_fix %u, ignored\n", size);
    return;
  }
  g_fixpool_size = size;
}

void alloc_pool_fix() {
  if (g_fixpool) {
    monitor_print(CH_SYSERR, "mult call of alloc_pool_fix, ignored\n");
    return;
  }
  g_fixpool = static_cast<unsigned char*>(std::calloc(g_fixpool_size ? g_fixpool_size : 1, 1));
  if (!g_fixpool) out_of_memory("fixpool");
  g_fixpool2 = static_cast<unsigned char*>(std::calloc(FIXPOOL2_SIZE, 1));
  if (!g_fixpool2) out_of_memory("fixpool2");
}

// Carves the next aligned piece from the second fixed block. With ALIGN 16, 10 bytes used and a
// request for 20 give start 16 and a new used count of 36. Pieces are not freed singly, and
// running out ends the program with code 15.
void* pool_fix2(unsigned short size, const char* tag) {
  unsigned start = static_cast<unsigned>(round_up(g_fix2_used));
  if (!g_fixpool2 || start + size > FIXPOOL2_SIZE) {
    monitor_print(CH_SYSERR, "pool_fix2 %u too small for %u (%s), fatal\n", FIXPOOL2_SIZE,
                  static_cast<unsigned>(size), tag ? tag : "");
    fatal_exit(15);
  }
  g_fix2_used = start + size;
  return g_fixpool2 + start;
}

unsigned pool_fix2_used() { return g_fix2_used; }

void poolfix() {
  monitor_print(CH_DEBUG, "poolfix: alloc %u used %u (2: %u %u)\n", g_fixpool_size, 0u, FIXPOOL2_SIZE,
                g_fix2_used);
  for (int i = 0; i < g_pools.used; ++i) {
    const elem_pool& p = g_pools.pools[i];
    monitor_print(CH_DEBUG, "pool size %d (bid %d): chunks %d elem %d\n", p.elem_size, p.bid, p.chunks,
                  p.per_chunk);
  }
}

// Element requests made before create_pools has run would be served by the heap.
bool init_engine_memory() {
  alloc_pool_fix();
  create_pools();
  init_bid_names();
  load_convlist();
  alloc_know_bases();
  return true;
}

void reset_engine_memory(int kind) {
  if (kind != 2) return;
  reset_auction();
  clear_bid_names();
  reset_pools(false);
}

// Clamps the model to 1 to 5. A real change while the pools are ready frees and rebuilds them, so
// no pool element may be used afterwards.
void memory_model(int model, char source) {
  if (model < 1) model = 1;
  if (model > 5) model = 5;
  // Covers the case where the model is unchanged and the function returns on the next line;
  // otherwise the new model is stored below.
  if (source == 'I') g_initial_model = g_model;
  if (model == g_model) return;
  g_model = model;
  if (source == 'I') g_initial_model = model;
  g_memory_changed = true;
  if (g_pools.ready) {
    monitor_print(CH_DEBUG, "rerun memory_model\n");
    print_phand_statist(0);
    free_all_chunks();
    create_pools();
  }
}

int get_memory_model() { return g_model; }
int get_initial_memory_model() { return g_initial_model; }

int get_memory_model_mb(int model) {
  static const int mb[] = {8, 16, 32, 48, 96};
  if (model < 1) model = 1;
  if (model > 5) model = 5;
  return mb[model - 1];
}

// Rounds down to the largest model that fits: 47 gives 3, and anything under 16 gives 1.
int get_memory_model_of_mb(int megabytes) {
  if (megabytes >= 96) return 5;
  if (megabytes >= 48) return 4;
  if (megabytes >= 32) return 3;
  if (megabytes >= 16) return 2;
  return 1;
}

// Returns the previous flag, so a caller can read and clear it in one call.
bool set_memory_changed(bool flag) {
  bool old = g_memory_changed;
  g_memory_changed = flag;
  return old;
}

int bid_pool_for_size(unsigned short size) { return lookup(true, size); }
int play_pool_for_size(unsigned short size) { return lookup(false, size); }
int pool_chunk_count(int pool) {
  return (pool >= 0 && pool < g_pools.used) ? g_pools.pools[pool].chunks : 0;
}
bool pools_ready() { return g_pools.ready; }

void reset_memory_for_test() {
  // Must come before the table is overwritten, which would lose the chunk pointers.
  free_all_chunks();
  g_pools = pool_table_t{};
  std::free(g_fixpool);
  std::free(g_fixpool2);
  g_fixpool = g_fixpool2 = nullptr;
  g_fixpool_size = 65000;
  g_fix2_used = 0;
  g_model = g_initial_model = 4;
  g_memory_changed = true;
}
