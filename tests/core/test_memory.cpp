// Engine memory and pools.
#include <cstring>

#include "core/memory.h"
#include "tests/support/engine_fixture.h"

namespace {

// Drives the engine's element pools, the fixed pool and the memory model through their public
// calls. SetUp runs init_engine_memory for each test, because the chunk counts and byte totals
// expected here hold only from a fresh start. Elements are allocated and freed with an explicit
// size, and that size selects the pool or the heap.
class Memory : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    init_engine_memory();
  }
};

TEST_F(Memory, SizesFindTheirPools) {
  EXPECT_EQ(bid_pool_for_size(12), 0);
  EXPECT_EQ(bid_pool_for_size(13), 1);
  // Bid sizes skip pool 2, which serves play elements of up to 24 bytes: 24 is the last play size
  // with a pool, and 25 goes to the heap.
  EXPECT_EQ(bid_pool_for_size(25), 3);
  EXPECT_EQ(bid_pool_for_size(96), 5);
  EXPECT_EQ(bid_pool_for_size(97), -1);  // the heap
  EXPECT_EQ(play_pool_for_size(1), 2);
  EXPECT_EQ(play_pool_for_size(24), 2);
  EXPECT_EQ(play_pool_for_size(25), -1);
  void* heap = alloc_play_elem(25, "test");
  ASSERT_NE(heap, nullptr);
  free_play_elem(heap, 25);  // back to the heap (the sanitizer checks it)
}

TEST_F(Memory, ChunksAreReusedAfterADealReset) {
  void* first = alloc_bid_elem(13, "test");
  EXPECT_EQ(pool_chunk_count(1), 1);
  reset_engine_memory(2);
  void* again = alloc_bid_elem(13, "test");
  // The same address shows that the reset hands the chunk out again, so pointers from before a
  // reset must not be used after it.
  EXPECT_EQ(again, first);
  EXPECT_EQ(pool_chunk_count(1), 1);
  // A second chunk only when one deal takes more than a chunk holds.
  for (int i = 0; i < 2500; ++i) alloc_bid_elem(20, "test");
  EXPECT_EQ(pool_chunk_count(1), 2);
}

TEST_F(Memory, AFreedElementComesBackZeroed) {
  auto* e = static_cast<unsigned char*>(alloc_bid_elem(60, "test"));
  std::memset(e, 0xAB, 60);
  free_bid_elem(e, 60);
  auto* again = static_cast<unsigned char*>(alloc_bid_elem(60, "test"));
  // Without the same address the zero check below could pass on memory that never held 0xAB.
  EXPECT_EQ(again, e);
  for (int i = 0; i < 60; ++i) ASSERT_EQ(again[i], 0) << i;
}

TEST_F(Memory, FixedPoolTwoFitsExactlyAndNotOneByteMore) {
  EXPECT_NE(pool_fix2(20000, "a"), nullptr);
  EXPECT_NE(pool_fix2(10000, "b"), nullptr);
  EXPECT_EQ(pool_fix2_used(), 30000u);
  // 20000 + 10000 fills the pool to its last byte, so even one byte more must end in exit code 15.
  EXPECT_FATAL_EXIT(pool_fix2(1, "one more"), 15);
  EXPECT_NE(sink.monitor_text.find("pool_fix2 30000 too small for 1 (one more), fatal"), std::string::npos);
}

TEST_F(Memory, PiecesOfFixedPoolTwoAreAligned) {
  auto* a = static_cast<char*>(pool_fix2(3, "a"));
  auto* b = static_cast<char*>(pool_fix2(8, "b"));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % alignof(std::max_align_t), 0u);
  EXPECT_GE(b - a, 3);
}

TEST_F(Memory, SecondFixedPoolAllocationIsIgnored) {
  alloc_pool_fix();
  EXPECT_NE(sink.monitor_text.find("mult call of alloc_pool_fix, ignored"), std::string::npos);
  def_pool_fix(1000);
  EXPECT_NE(sink.monitor_text.find("late call of def_pool_fix 1000, ignored"), std::string::npos);
}

TEST_F(Memory, MemoryModels) {
  struct row {
    int mb, model;
  } rows[] = {{15, 1}, {16, 2}, {31, 2}, {32, 3}, {48, 4}, {95, 4}, {96, 5}};
  for (const row& r : rows) EXPECT_EQ(get_memory_model_of_mb(r.mb), r.model) << r.mb;
  // Model numbers are clamped to 1 to 5; likewise memory_model turns 7 into 5 and 0 into 1 below.
  EXPECT_EQ(get_memory_model_mb(0), 8);
  EXPECT_EQ(get_memory_model_mb(9), 96);

  // The call returns the old flag while storing the new one, so each check also clears it for the
  // next step.
  set_memory_changed(false);
  memory_model(4, 'U');  // the current model: nothing changes
  EXPECT_FALSE(set_memory_changed(false));
  memory_model(7, 'U');
  EXPECT_EQ(get_memory_model(), 5);
  EXPECT_TRUE(set_memory_changed(false));
  EXPECT_EQ(get_initial_memory_model(), 4);
  memory_model(0, 'I');
  EXPECT_EQ(get_memory_model(), 1);
  EXPECT_EQ(get_initial_memory_model(), 1);
  // The pools were rebuilt and still serve.
  EXPECT_NE(alloc_bid_elem(13, "test"), nullptr);
  EXPECT_EQ(pool_chunk_count(1), 1);
}

}  // namespace
