// The suit-position table: keys and buckets, sharing by reference, purging
// by age, the clock and the level stacks.
#include "core/auction.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "playengine/engine.h"
#include "tests/playengine/suit_fixture.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

class PsuitTable : public EngineTest {
 protected:
  void start(int model) { start_psuit_table(model); }
  // Gives every reference back and purges the whole table, as the end of
  // a deal does.
  void finish() {
    purge_psuits_when_due();
    EXPECT_EQ(psuit_used_count(), 0);
  }
};

TEST_F(PsuitTable, KeyAndBucket) {
  suit_holdings s("A", "Q", "K", "J");
  suit_position p = position_of(CLUBS, s);
  EXPECT_EQ(position_key(p), 1073742040u);
  start(1);
  EXPECT_EQ(psuit_bucket_of(p), 408u);
  reset_psuit_tab_for_test();
  start(5);
  EXPECT_EQ(psuit_bucket_of(p), 3364u);
}

TEST_F(PsuitTable, EqualPositionsShareOneEntry) {
  for (int model : {1, 5}) {
    start(model);
    suit_holdings a("AKQ", "JT3", "", ""), b("AKQ", "JT2", "", ""), c("QJT", "98", "", ""), d("AKQ", "JT", "", "");
    search_work = 0;
    uint16_t i = psuit_from_hands(SPADES, a.rows, nullptr, false);
    uint16_t j = psuit_from_hands(SPADES, b.rows, nullptr, false);
    EXPECT_EQ(i, j);
    EXPECT_EQ(get_psuit(i).refs, 2);
    EXPECT_EQ(get_suit_position(i).rank_by_order[5], RANK_TWO);  // refreshed by the latest caller
    EXPECT_EQ(search_work, 2u);

    // Same key, different top ranks: two entries in one chain.
    uint16_t k = psuit_from_hands(SPADES, c.rows, nullptr, false);
    uint16_t l = psuit_from_hands(SPADES, d.rows, nullptr, false);
    EXPECT_NE(k, l);
    EXPECT_EQ(get_psuit(k).key, get_psuit(l).key);
    EXPECT_EQ(get_psuit(k).bucket, get_psuit(l).bucket);
    // Same holding in another suit: its own entry.
    uint16_t hearts = psuit_from_hands(HEARTS, d.rows, nullptr, false);
    EXPECT_NE(hearts, l);
    EXPECT_EQ(psuit_used_count(), 4);

    for (uint16_t x : {i, j, k, l, hearts}) release_psuit(x);
    finish();
    reset_psuit_tab_for_test();
  }
}

TEST_F(PsuitTable, BuildersFollowThePlay) {
  start(1);
  cur_play.declarer = SOUTH;
  set_contract_strain(NOTRUMP);
  suit_holdings s("AK2", "Q3", "J4", "T5");
  uint16_t start_index = psuit_from_hands(SPADES, s.rows, nullptr, false);
  uint16_t led = psuit_with_trick_card(start_index, NORTH, card_of("sA"), 0);
  EXPECT_NE(led, start_index);
  EXPECT_EQ(get_suit_position(led).trick->winner, NORTH);
  uint16_t second = psuit_with_trick_card(led, EAST, card_of("s3"), 0);
  uint16_t third = psuit_with_trick_card(second, SOUTH, card_of("s4"), 0);
  uint16_t fourth = psuit_with_trick_card(third, WEST, card_of("s5"), 0);
  uint16_t closed = psuit_close_trick(fourth);
  const suit_position& c = get_suit_position(closed);
  EXPECT_EQ(c.n, 5);
  EXPECT_EQ(c.trick, nullptr);
  EXPECT_EQ(c.owner_by_order[0], NORTH);  // the king
  EXPECT_EQ(c.owner_by_order[1], EAST);   // the queen

  int cards[4] = {card_of("sK"), card_of("sQ"), card_of("sJ"), card_of("sT")};
  uint16_t after = psuit_without_trick(closed, cards);
  EXPECT_EQ(get_suit_position(after).n, 1);
  uint16_t less = psuit_without_card(start_index, NORTH, card_of("s2"));
  EXPECT_EQ(get_suit_position(less).hand[NORTH].count, 2);
  EXPECT_EQ(get_suit_position(start_index).hand[NORTH].count, 3);

  for (uint16_t x : {start_index, led, second, third, fourth, closed, after, less}) release_psuit(x);
  finish();
}

TEST_F(PsuitTable, AFullTablePurgesFirst) {
  start(1);
  // 999 distinct positions: a suit's cards split between two seats.
  int made = 0;
  std::vector<uint16_t> kept;
  for (int suit = 0; suit < 4 && made < 999; ++suit)
    for (unsigned mask = 0; mask < (1u << 13) && made < 999; mask += 7) {
      uint8_t h[4][14] = {};
      for (int r = 0; r < 13; ++r) {
        int seat = (mask >> r) & 1 ? NORTH : EAST;
        h[seat][r] = 1;
        ++h[seat][13];
      }
      const uint8_t* rows[4] = {h[0], h[1], h[2], h[3]};
      uint16_t i = psuit_from_hands(suit, rows, nullptr, false);
      if (get_psuit(i).refs > 1) {
        release_psuit(i);
        continue;
      }
      kept.push_back(i);
      ++made;
    }
  ASSERT_EQ(psuit_used_count(), 999);
  // Every entry is referenced: nothing can be purged. Only a deal's
  // analysis can give its positions up; anywhere else that is the end.
  suit_holdings s("A", "", "", "");
  EXPECT_FATAL_EXIT(psuit_from_hands(SPADES, s.rows, nullptr, false), 99);
  EXPECT_EQ(psuit_used_count(), 999);

  // Idle entries go at the next purge.
  for (size_t n = 0; n < 10; ++n) release_psuit(kept[n]);
  uint16_t fresh = psuit_from_hands(SPADES, s.rows, nullptr, false);
  EXPECT_NE(fresh, 0);
  EXPECT_EQ(psuit_used_count(), 990);
  release_psuit(fresh);
  for (size_t n = 10; n < kept.size(); ++n) release_psuit(kept[n]);
  finish();
}

// Within a deal's analysis the full table unwinds the search, which gives
// the table back: the memory of every entry, its scenarios and the first
// scenarios goes back (the sanitizer's leak check sees the rest), and the
// table is empty and in use again.
TEST_F(PsuitTable, AFullTableUnwindsToTheRestartPointAndStartsAgainEmpty) {
  start(1);
  set_psuit_capacity_for_test(40);
  purge_psuits_when_due();
  init_psuit_tab();
  ASSERT_EQ(psuit_entry_count(), 40);
  suit_holdings t("AKQ", "J4", "T98", "765");
  uint16_t trumps = psuit_from_hands(HEARTS, t.rows, nullptr, false);
  push_psuit(trumps);
  bool unwound = false;
  int positions = 0;
  set_psuit_restart_point(true);
  try {
    // Positions held with scenarios (that hold positions and trick records
    // of their own) until the table is full.
    for (unsigned mask = 1;; mask += 5) {
      uint8_t h[4][14] = {};
      for (int r = 0; r < 13; ++r) {
        int seat = static_cast<int>((mask >> (r % 8)) + r) % 4;
        h[seat][r] = 1;
        ++h[seat][13];
      }
      const uint8_t* rows[4] = {h[0], h[1], h[2], h[3]};
      uint16_t i = psuit_from_hands(SPADES, rows, nullptr, false);
      scen_request r{};
      r.key[0] = 1;
      r.key[1] = static_cast<uint8_t>(mask & 3);
      eval_tm(i, trumps, 0, r);
      ++positions;
    }
  } catch (const psuit_table_full&) {
    unwound = true;
  }
  set_psuit_restart_point(false);
  ASSERT_TRUE(unwound);
  EXPECT_GT(positions, 0);
  EXPECT_EQ(psuit_used_count(), 39);
  restart_psuit_tab();
  EXPECT_EQ(psuit_used_count(), 0);
  EXPECT_EQ(psuit_stack_depth(HEARTS), 0);
  // The table works on: a deal's positions come and go as before.
  uint16_t again = psuit_from_hands(HEARTS, t.rows, nullptr, false);
  EXPECT_EQ(again, 1);
  EXPECT_EQ(get_suit_position(again).hand[NORTH].count, 3);
  release_psuit(again);
  finish();
  set_psuit_capacity_for_test(0);
}

TEST_F(PsuitTable, ReferencesAndTheFullPurge) {
  start(1);
  release_psuit(0);
  suit_holdings s("A", "K", "", "");
  uint16_t i = psuit_from_hands(SPADES, s.rows, nullptr, false);
  addref_psuit(i);
  release_psuit(i);
  release_psuit(i);
  EXPECT_FATAL_EXIT(release_psuit(i), 17);
  i = psuit_from_hands(SPADES, s.rows, nullptr, false);
  EXPECT_FATAL_EXIT(purge_old_psuits(true), 17);  // a reference was never given back
  release_psuit(i);
  finish();
}

TEST_F(PsuitTable, TheClockIsQuarteredAtItsLimit) {
  start(1);
  set_psuit_clock_for_test(12000);
  EXPECT_EQ(tick_psuit_clock(), 3001u);
  EXPECT_EQ(tick_psuit_clock(), 3002u);
}

TEST_F(PsuitTable, InitAndEndOfDeal) {
  start(1);
  EXPECT_EQ(psuit_entry_count(), 1000);
  suit_holdings s("A", "K", "", "");
  uint16_t i = psuit_from_hands(SPADES, s.rows, nullptr, false);
  init_psuit_tab();  // in use: nothing happens
  EXPECT_EQ(psuit_used_count(), 1);
  release_psuit(i);
  finish();
  purge_psuits_when_due();  // not in use: nothing to do

  // A new model is taken at the next init; the cache stays where it is.
  unsigned fixed = pool_fix2_used();
  start_psuit_table(5);
  EXPECT_EQ(psuit_entry_count(), 30000);
  EXPECT_EQ(pool_fix2_used(), fixed);
  finish();
}

TEST_F(PsuitTable, LevelStacks) {
  start(1);
  suit_holdings s("A", "K", "", "");
  uint16_t i = psuit_from_hands(HEARTS, s.rows, nullptr, false);
  EXPECT_FATAL_EXIT(pop_psuit(HEARTS), 19);
  EXPECT_FATAL_EXIT(peek_psuit(4), 19);
  for (int n = 0; n < 32; ++n) push_psuit(i);
  EXPECT_FATAL_EXIT(push_psuit(i), 19);
  EXPECT_EQ(peek_psuit(HEARTS), i);
  EXPECT_EQ(psuit_stack_depth(HEARTS), 32);
  EXPECT_EQ(get_psuit(i).refs, 1);  // the stacks hold no references
  EXPECT_FATAL_EXIT(purge_psuits_when_due(), 19);  // a deal left its stack
  for (int n = 0; n < 32; ++n) EXPECT_EQ(pop_psuit(HEARTS), i);
  release_psuit(i);
  finish();
}

}  // namespace

namespace {

class EvalTm : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    start_psuit_table(1);
  }
  static scen_request request(uint8_t kind, uint8_t leader = 0) {
    scen_request r{};
    r.key[0] = kind;
    r.key[1] = leader;
    return r;
  }
  static int list_length(const suit_eval* head) {
    int n = 0;
    for (const suit_eval* x = head; x; x = x->next) ++n;
    return n;
  }
};

TEST_F(EvalTm, AnswersAreFoundAgainAndMovedToTheHead) {
  suit_holdings s("AQ2", "K6", "543", "987"), t("AKQ", "", "", "");
  uint16_t i = psuit_from_hands(SPADES, s.rows, nullptr, false);
  uint16_t trump_a = psuit_from_hands(HEARTS, t.rows, nullptr, false);
  suit_eval* head = eval_tm(i, 0, 0, request(1));
  EXPECT_EQ(get_psuit(i).flags, 7);
  EXPECT_EQ(head->head[0], 1);
  uint16_t stamp = head->stamp;

  // The same request: nothing built, the stamp renewed.
  head = eval_tm(i, 0, 0, request(1));
  EXPECT_EQ(list_length(head), 1);
  EXPECT_GT(head->stamp, stamp);

  // Another trump position: a second answer, the first behind it.
  head = eval_tm(i, trump_a, 0, request(1));
  ASSERT_EQ(list_length(head), 2);
  EXPECT_EQ(head->trump_pos, trump_a);
  EXPECT_EQ(head->next->trump_pos, 0);
  // Asked again, the first comes back to the head.
  head = eval_tm(i, 0, 0, request(1));
  EXPECT_EQ(head->trump_pos, 0);
  EXPECT_EQ(head->next->trump_pos, trump_a);
  EXPECT_EQ(list_length(&get_psuit(i).eval[1]), 1);  // the other side untouched
  EXPECT_EQ(get_psuit(i).eval[1].head[0], EVAL_EMPTY);

  release_psuit(i);
  release_psuit(trump_a);
  purge_psuits_when_due();
  EXPECT_EQ(psuit_used_count(), 0);
}

TEST_F(EvalTm, OldAnswersAreReusedOnceTheListIsFull) {
  suit_holdings s("AQ2", "K6", "543", "987");
  uint16_t i = psuit_from_hands(SPADES, s.rows, nullptr, false);
  // Model 1 keeps four answers behind the head.
  for (uint8_t k = 1; k <= 5; ++k) eval_tm(i, 0, 0, request(1, k));
  EXPECT_EQ(list_length(&get_psuit(i).eval[0]), 5);
  suit_eval* head = eval_tm(i, 0, 0, request(1, 6));
  EXPECT_EQ(list_length(head), 5);
  std::vector<int> leaders;
  for (suit_eval* x = head; x; x = x->next) leaders.push_back(x->head[1]);
  // The oldest answer (leader 1, last) made room; the head moved into its place.
  EXPECT_EQ(leaders, (std::vector<int>{6, 4, 3, 2, 5}));
  release_psuit(i);
  purge_psuits_when_due();
}

TEST_F(EvalTm, SuitsInOneHandOrWithoutTheSideAreStatic) {
  suit_holdings one("AKQ", "", "", ""), none("", "KQ", "", "J2");
  uint16_t i = psuit_from_hands(SPADES, one.rows, nullptr, false);
  uint16_t j = psuit_from_hands(SPADES, none.rows, nullptr, false);
  EXPECT_EQ(eval_tm(i, 0, 0, request(1))->head[0], EVAL_STATIC);
  EXPECT_EQ(eval_tm(i, 0, 0, request(2))->head[0], EVAL_STATIC);
  EXPECT_EQ(eval_tm(j, 0, 0, request(1))->head[0], EVAL_STATIC);
  EXPECT_NE(eval_tm(j, 0, 1, request(1))->head[0], EVAL_STATIC);
  EXPECT_FATAL_EXIT(eval_tm(static_cast<uint16_t>(psuit_entry_count()), 0, 0, request(1)), 18);
  release_psuit(i);
  release_psuit(j);
  purge_psuits_when_due();
}

TEST_F(EvalTm, APurgeFreesIdleEntriesAndTheEndOfTheDealEverything) {
  suit_holdings s("AQ2", "K6", "543", "987"), t("AQ2", "K6", "", "987");
  uint16_t i = psuit_from_hands(SPADES, s.rows, nullptr, false);
  uint16_t j = psuit_from_hands(SPADES, t.rows, nullptr, false);
  for (uint8_t k = 1; k <= 3; ++k) eval_tm(i, 0, 0, request(1, k));
  int used = psuit_used_count();  // with the positions after the scenarios' tricks
  release_psuit(j);
  // The first pass frees the idle entry; young answers stay.
  purge_old_psuits(false);
  EXPECT_EQ(psuit_used_count(), used - 1);
  EXPECT_EQ(list_length(&get_psuit(i).eval[0]), 3);
  release_psuit(i);
  purge_psuits_when_due();
  EXPECT_EQ(psuit_used_count(), 0);
}

TEST_F(EvalTm, DumpsNameTheFlagsTheAnswersAndTheTrumps) {
  EXPECT_STREQ(eval_kind_name(0), "NONE");
  EXPECT_STREQ(eval_kind_name(3), "DYNA");
  EXPECT_STREQ(eval_kind_name(9), "LAST");
  EXPECT_STREQ(eval_kind_name(7), "?we?");
  const uint8_t key[REQUEST_KEY] = {1, SOUTH, 2, 1, 8, 16, 0, 1, 0, 1};
  EXPECT_EQ(eval_key_text(key), "SG S QUI TRI  tf N 8 E 16 ; no 0 1 0 1");

  suit_holdings s("AQ2", "K6", "543", "987");
  uint16_t i = psuit_from_hands(SPADES, s.rows, nullptr, false);
  eval_tm(i, 0, 0, request(1, SOUTH));
  trump(i, 0);
  set_monitor_entry(CH_PLAY_IDEA, 1, true, false, false);
  sink.clear();
  dump_psuit(CH_PLAY_IDEA, i, 0x7fff);
  EXPECT_TRUE(sink.monitor_has("S: EVTR")) << sink.monitor_text;
  EXPECT_TRUE(sink.monitor_has("dyna: SG S 000 000  tf N 0 E 0")) << sink.monitor_text;
  EXPECT_TRUE(sink.monitor_has(" A=Draw")) << sink.monitor_text;
  release_psuit(i);
  purge_psuits_when_due();
}

}  // namespace
