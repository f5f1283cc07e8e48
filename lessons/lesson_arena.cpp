// The lesson arena: 64,000-byte chunks filled front to back and never freed
// one by one. A request that does not fit the rest of the chunk starts
// a new one; the rest of the old chunk stays unused.
#include <cstring>
#include <vector>

#include "core/memory.h"
#include "core/monitor.h"
#include "lessons/lesson_model.h"

namespace {

struct arena_state {
  char* chunk = nullptr;
  uint16_t offset = 0;
  // Every block taken, so that a test reset can give them back.
  std::vector<void*> blocks;
  int chunk_count = 0;
};

arena_state g_arena;

char* new_chunk() {
  g_arena.chunk = static_cast<char*>(alloc_mem(LESSON_CHUNK_SIZE, "lesson"));
  g_arena.blocks.push_back(g_arena.chunk);
  g_arena.offset = LESSON_CHUNK_START;
  ++g_arena.chunk_count;
  monitor_print(CH_BID_SCAN, "alloc lesson_chunk %ld\n", static_cast<long>(LESSON_CHUNK_SIZE));
  return g_arena.chunk;
}

size_t align_up(size_t n, size_t align) { return (n + align - 1) / align * align; }

}  // namespace

void* arena_alloc(size_t size, size_t align) {
  if (align == 0) align = 1;
  // A record larger than a chunk gets a block of its own.
  if (size > LESSON_CHUNK_SIZE - LESSON_CHUNK_START) {
    void* block = alloc_mem(size, "lesson");
    g_arena.blocks.push_back(block);
    return block;
  }
  size_t at = g_arena.chunk ? align_up(g_arena.offset, align) : LESSON_CHUNK_SIZE;
  if (at + size > LESSON_CHUNK_SIZE) {
    new_chunk();
    at = align_up(g_arena.offset, align);
  }
  g_arena.offset = static_cast<uint16_t>(at + size);
  return g_arena.chunk + at;
}

char* arena_string_n(const char* text, size_t n) {
  char* copy = static_cast<char*>(arena_alloc(align_up(n + 1, 4), 1));
  std::memcpy(copy, text, n);
  copy[n] = '\0';
  return copy;
}

char* arena_string(const char* text) { return text ? arena_string_n(text, std::strlen(text)) : nullptr; }

size_t lesson_arena_offset() { return g_arena.offset; }
int lesson_arena_chunk_count() { return g_arena.chunk_count; }

void reset_lesson_arena_for_test() {
  for (void* block : g_arena.blocks) free_mem(block);
  g_arena = arena_state{};
}
