// The possible-hands table: keys, matching windows, the purge of a full
// table and the statistics of a search run.
#include <cstdint>
#include <string>

#include "core/dealflow.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "knowledge/possible_hands.h"
#include "playengine/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

constexpr int USABLE = 9999;  // entries of memory model 1 less entry 0

class PossibleHands : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    set_monitor_entry(CH_DEBUG, 1, true, false, false);
    memory_model(1, 'U');
    positions(0, 0, 0, 0);
  }
  // The current position of each suit carries the given position number:
  // an empty suit of each suit on its level stack, its number set.
  static void positions(uint32_t spades, uint32_t hearts, uint32_t diamonds, uint32_t clubs) {
    numbers()[3] = spades;
    numbers()[2] = hearts;
    numbers()[1] = diamonds;
    numbers()[0] = clubs;
    put_positions();
  }
  static uint32_t* numbers() {
    static uint32_t n[4];
    return n;
  }
  static void put_positions() {
    if (pool_fix2_used() == 0) alloc_pool_fix();
    init_psuit_tab();
    static const uint8_t none[14] = {};
    const uint8_t* rows[4] = {none, none, none, none};
    for (int suit = 0; suit < 4; ++suit) {
      if (psuit_stack_depth(suit) == 0) push_psuit(psuit_from_hands(suit, rows, nullptr, false));
      get_psuit(peek_psuit(suit)).key = numbers()[suit];
    }
  }
  // The end of a search run: the positions come off their stacks first, as
  // the deal analysis leaves them; then they stand again for the next run.
  static void clear_positions() {
    for (int suit = 0; suit < 4; ++suit)
      while (psuit_stack_depth(suit) > 0) release_psuit(pop_psuit(suit));
  }
  static void statist(int reinit) {
    clear_positions();
    print_phand_statist(reinit);
    put_positions();
  }
  // Position n stored for any window, with result and work n.
  static void store(int n) { insert_hand(n, 0, 0, static_cast<uint32_t>(n), PHAND_ANY_BOUND, 0, 0, static_cast<uint32_t>(n)); }
  static bool found(int n, int kind = 0, int low = 0, int high = 0) {
    uint32_t result = 0, work = 0;
    return find_phand(n, 0, 0, &result, kind, low, high, &work) == 1;
  }
  static void fill_table() {
    for (int n = 1; n <= USABLE; ++n) store(n);
    ASSERT_EQ(get_phand_state().filled, static_cast<uint32_t>(USABLE));
  }
};

TEST_F(PossibleHands, KeysPackThePositionAndTheSuitPositions) {
  init_phand_tab();
  ASSERT_EQ(get_phand_state().key_refs, 15113);
  positions(1, 5, 0, 7);
  EXPECT_EQ(phand_key(1, 2, 3), 129012743u);
  EXPECT_EQ(phand_key(1, 2, 3) % 15113, 8175u);
  // The key wraps in 32 bits.
  positions(31, 31, 31, 31);
  EXPECT_EQ(phand_key(5000, 9, 9), 406847487u);
  EXPECT_EQ(phand_key(5000, 9, 9) % 15113, 5527u);
}

TEST_F(PossibleHands, FullPositionNumbersTellApartWhatTheKeyMixes) {
  init_phand_tab();
  positions(1, 5, 0, 7);
  insert_hand(1, 2, 3, 77, PHAND_ANY_BOUND, 0, 0, 5);
  positions(33, 5, 0, 7);
  EXPECT_EQ(phand_key(1, 2, 3), 129012743u);
  uint32_t result = 0, work = 0;
  EXPECT_EQ(find_phand(1, 2, 3, &result, 0, 0, 0, &work), 0);
  positions(1, 5, 0, 7);
  ASSERT_EQ(find_phand(1, 2, 3, &result, 0, 0, 0, &work), 1);
  EXPECT_EQ(result, 77u);
  EXPECT_EQ(work, 5u);
  // Key number and key bytes must match too.
  EXPECT_EQ(find_phand(1, 3, 2, &result, 0, 0, 0, &work), 0);
  EXPECT_EQ(find_phand(2, 2, 3, &result, 0, 0, 0, &work), 0);
}

TEST_F(PossibleHands, AResultHoldsForTheWindowsInsideItsOwn) {
  init_phand_tab();
  const int kind = 1;
  insert_hand(10, 0, 0, 1, kind, 3, 7, 0);
  insert_hand(11, 0, 0, 2, PHAND_ANY_BOUND, 3, 7, 0);
  struct row {
    int n, kind, low, high;
    bool found;
  } rows[] = {
      {10, kind, 4, 6, true},  {10, kind, 3, 7, true},  {10, kind, 2, 6, false},
      {10, kind, 4, 8, false}, {10, 0, 4, 6, false},    {11, 0, -5, 20, true},
      {11, kind, 4, 6, true},  {11, 7, 0, 0, true},
  };
  for (const row& r : rows) EXPECT_EQ(found(r.n, r.kind, r.low, r.high), r.found) << r.n << " " << r.kind << " " << r.low << "-" << r.high;
}

TEST_F(PossibleHands, APurgeKeepsTheEntriesFoundLately) {
  init_phand_tab();
  fill_table();
  for (int n = 1; n <= 8; ++n) ASSERT_TRUE(found(n));
  sink.clear();
  store(20000);
  EXPECT_EQ(sink.monitor_count("--- purge_old_hands, filled 7\n"), 1);
  EXPECT_EQ(get_phand_state().filled, 8u);
  EXPECT_TRUE(found(20000));
  for (int n = 2; n <= 8; ++n) EXPECT_TRUE(found(n)) << n;
  EXPECT_FALSE(found(1));  // found first: in the oldest quarter
  EXPECT_FALSE(found(9));  // never found
  EXPECT_FALSE(found(USABLE));
}

TEST_F(PossibleHands, AFullTableThatThePurgeCannotFreeStartsAgain) {
  init_phand_tab();
  fill_table();
  for (int n = 1; n <= 3; ++n) ASSERT_TRUE(found(n));
  sink.clear();
  store(20000);  // the program goes on
  EXPECT_TRUE(sink.monitor_has("--- purge_old_hands, filled 9999\n"));
  EXPECT_TRUE(sink.monitor_has("table cleared"));
  EXPECT_FALSE(sink.monitor_has("fatal"));
  EXPECT_EQ(get_phand_state().filled, 1u);
  EXPECT_TRUE(found(20000));
  EXPECT_FALSE(found(1));
  // The table fills again from its free list.
  for (int n = 1; n < USABLE; ++n) store(n);
  EXPECT_EQ(get_phand_state().filled, static_cast<uint32_t>(USABLE));
}

TEST_F(PossibleHands, StatisticsOfASearchRun) {
  set_monitor_entry(CH_PLAY_GENER, 1, true, false, false);
  init_phand_tab();
  store(1);
  store(2);
  store(3);
  EXPECT_TRUE(found(2));
  EXPECT_FALSE(found(4));
  const phand_state s = get_phand_state();
  sink.clear();
  statist(0);
  EXPECT_EQ(sink.monitor_count("- phand statist: store 3 find 2 search " + std::to_string(s.search) + " found 1\n"), 1);
  const phand_state after = get_phand_state();
  EXPECT_FALSE(after.initialised);
  EXPECT_EQ(after.store + after.find + after.search + after.found, 0u);

  // The next run starts from an empty table, without reallocating it.
  sink.clear();
  init_phand_tab();
  EXPECT_FALSE(sink.monitor_has("- p-hands"));
  EXPECT_FALSE(found(2));
  EXPECT_EQ(get_phand_state().filled, 0u);
  // A run that stored nothing prints nothing.
  sink.clear();
  statist(0);
  EXPECT_FALSE(sink.monitor_has("phand statist"));
  // With reinit the table is ready again at once.
  statist(1);
  EXPECT_TRUE(get_phand_state().initialised);
}

TEST_F(PossibleHands, StatisticsStayQuietWithPlayGenerOff) {
  set_monitor_entry(CH_PLAY_GENER, 0, false, false, false);
  init_phand_tab();
  store(1);
  sink.clear();
  statist(0);
  EXPECT_EQ(sink.monitor_text.find("phand statist"), std::string::npos);
  EXPECT_EQ(get_phand_state().store, 0u);
}

TEST_F(PossibleHands, InitialisedTwiceKeepsTheEntries) {
  init_phand_tab();
  store(1);
  init_phand_tab();
  EXPECT_TRUE(found(1));
}

TEST_F(PossibleHands, TheTableIsSizedByTheMemoryModel) {
  sink.clear();
  init_phand_tab();
  EXPECT_TRUE(sink.monitor_has("- p-hands 10000, key_refs 15113 - need "));
  statist(0);
  memory_model(2, 'U');
  sink.clear();
  init_phand_tab();
  EXPECT_TRUE(sink.monitor_has("- p-hands 40000, key_refs 60077 - need "));
  EXPECT_EQ(get_phand_state().hands, 40000);
  store(1);
  EXPECT_TRUE(found(1));
}

TEST_F(PossibleHands, NothingIsKeptOrFoundBeforeTheFirstRun) {
  store(1);
  EXPECT_FALSE(found(1));
  EXPECT_EQ(get_phand_state().store, 0u);
}

// The deal flow and the engine memory end a run with its statistics.
TEST_F(PossibleHands, ANewDealAndAModelChangeEndTheRun) {
  set_monitor_entry(CH_PLAY_GENER, 1, true, false, false);
  init_engine_memory();
  init_phand_tab();
  store(1);
  sink.clear();
  clear_positions();
  reset_deal(false, false, false);
  EXPECT_EQ(sink.monitor_count("- phand statist: store 1 find 0 search 0 found 0\n"), 1);
  EXPECT_FALSE(get_phand_state().initialised);

  put_positions();
  init_phand_tab();
  store(1);
  sink.clear();
  clear_positions();
  memory_model(3, 'U');
  EXPECT_EQ(sink.monitor_count("- phand statist: store 1 "), 1);
  sink.clear();
  init_phand_tab();
  EXPECT_TRUE(sink.monitor_has("- p-hands 70000, key_refs 100131 - need "));
}

}  // namespace
