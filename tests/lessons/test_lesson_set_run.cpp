// Set commands at run time: the game state, the contract, the windows'
// commands, highlighted calls and card exchanges.
#include <string>

#include "core/auction.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/types.h"
#include "lessons/lesson_items.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_set_run.h"
#include "tests/lessons/lesson_sink_fake.h"
#include "tests/support/engine_fixture.h"

namespace {

// Drives set commands through run_set_item and checks what they leave in the game state, the
// runner's values and the fake lesson windows. Each test builds a set_record with rec (two whole
// numbers) or pair (four 16-bit values), sometimes fills in a pointer, flag or number afterwards,
// and passes it to run. What a command changes can depend on the game state set just before it.
// Several tests finish with t_reset_step, which has to undo what the commands left behind.
class SetRun : public EngineTest {
 protected:
  scoped_lesson_sink ui;
  static set_record rec(int command, int first = 0, int second = 0) {
    set_record r{};
    r.command = static_cast<uint16_t>(command);
    r.first.number = first;
    r.second.number = second;
    return r;
  }
  static set_record pair(int command, int16_t a, int16_t b = 0, int16_t c = 0, int16_t d = 0) {
    set_record r{};
    r.command = static_cast<uint16_t>(command);
    r.first.pair[0] = a;
    r.first.pair[1] = b;
    r.second.pair[0] = c;
    r.second.pair[1] = d;
    return r;
  }
  bool run(const set_record& r, bool post = false) { return run_set_item(&r, post); }
};

TEST_F(SetRun, ContractBelowThePlaySetsTheContract) {
  // The call is packed as level * 16 + strain, so 4 * 16 + SPADES comes back as level 4 in spades.
  // The second half of the pair is the doubling and the second operand the declarer. From state 3
  // the command also moves the game on to state 4.
  set_gstat(3);
  set_record r = pair(20, 4 * 16 + SPADES, 1);
  r.second.number = EAST;
  EXPECT_FALSE(run(r));
  EXPECT_EQ(get_declarer(), EAST);
  EXPECT_EQ(get_contract_level(), 4);
  EXPECT_EQ(get_contract_strain(), SPADES);
  EXPECT_EQ(get_contract_doubled(), 1);
  EXPECT_EQ(get_gstat(), 4);
  EXPECT_EQ(get_set_contract().set, 1);

  // During the play only the record changes.
  set_record later = pair(20, 3 * 16 + NOTRUMP, 2);
  // The game is now in state 4, so this record names West but the declarer stays East, while
  // get_set_contract already holds 3NT.
  later.second.number = WEST;
  run(later);
  EXPECT_EQ(get_declarer(), EAST);
  EXPECT_EQ(get_set_contract().call, 3 * 16 + NOTRUMP);
}

TEST_F(SetRun, StateCommandsAndWhetherTheRunStops) {
  struct row {
    int command;
    bool post;
    bool skip;
    bool stops;
    int state;  // -1 unchanged
  } rows[] = {
      {11, false, false, true, 2}, {14, false, false, true, 8},  {16, false, false, true, -1},
      {16, false, true, false, -1}, {15, false, false, true, -1}, {15, true, false, false, -1},
      {12, false, false, true, -1}, {33, false, false, true, 8},  {99, false, false, false, -1},
  };
  for (const row& r : rows) {
    set_gstat(3);
    // The flag outlives a run, so each row writes it, false included; otherwise a row would
    // inherit the value of the one before. The state is put back to 3 for the same reason.
    get_runner_flags().skip_bidding = r.skip;
    EXPECT_EQ(run(rec(r.command), r.post), r.stops) << r.command << " post " << r.post << " skip " << r.skip;
    EXPECT_EQ(get_gstat(), r.state < 0 ? 3 : r.state) << r.command;
  }
  EXPECT_EQ(ui.fake.remarks, std::vector<std::string>{"set-continue:   "});  // not in the post-bidding run
  ASSERT_EQ(ui.fake.commands.size(), 2u);
  EXPECT_EQ(ui.fake.commands[0].first, CM_REPEATPLAY);
  EXPECT_EQ(ui.fake.commands[1].first, CM_TRICKREVIEW_LESSON);
  EXPECT_TRUE(sink.monitor_has("set: unknown command 99\n"));
}

TEST_F(SetRun, PreferenceDifficultyAndDisplayFlags) {
  run(pair(19, 1));
  EXPECT_TRUE(get_preference_flags2() & PREF2_HERZ_STATT_COEUR);
  run(pair(19, 0));
  EXPECT_FALSE(get_preference_flags2() & PREF2_HERZ_STATT_COEUR);

  // act_play keeps a bare pointer to this local step. It has to be set back to null before the
  // test returns, or it would point at a dead object.
  lesson_step st{};
  get_act_play().step = &st;
  // The same command 41 writes a different field depending on the state: in state 3 the value 5
  // goes to bid_difficulty, in state 6 the value 7 goes to play_difficulty.
  set_gstat(3);
  run(pair(41, 5));
  set_gstat(6);
  run(pair(41, 7));
  EXPECT_EQ(st.bid_difficulty, 5);
  EXPECT_EQ(st.play_difficulty, 7);
  get_act_play().step = nullptr;

  set_record trump = rec(22);
  trump.first.flag = 1;
  run(trump);
  EXPECT_TRUE(is_display_trump_only());
  run(pair(40, -1));
  EXPECT_EQ(get_top_tricks(), -1);
  run(pair(40, 3));
  EXPECT_EQ(get_top_tricks(), 3);
  // The first number packs both arguments of the later query: 4 * 3 + 2 = 14 answers to (3, 2) but
  // not to (3, 1). The second number, 10, comes back through n.
  run(rec(28, 4 * 3 + 2, 10));
  int n = 0;
  EXPECT_TRUE(is_train_autoclaim(3, 2, &n));
  EXPECT_EQ(n, 10);
  EXPECT_FALSE(is_train_autoclaim(3, 1, &n));
  t_reset_step(0);
  EXPECT_FALSE(is_display_trump_only());
  EXPECT_EQ(get_top_tricks(), -1);
}

TEST_F(SetRun, HighlightedCalls) {
  set_dealer(EAST);
  reset_auction();
  ASSERT_TRUE(make_call(1, SPADES, 0));  // E
  ASSERT_TRUE(make_call(0, CALL_PASS, 0));
  ASSERT_TRUE(make_call(2, CLUBS, 0));
  // ~5: West's call in round two, the first call of that round with East
  // dealing; 1S at its first index; 1H never made.
  run(pair(42, static_cast<int16_t>(~5), 1 * 16 + SPADES, 1 * 16 + HEARTS));
  // The complemented entry names a position in the auction and not a call, so it gives index 4
  // although just the calls 0 to 2 have been made. A call that was made gives its own index, and
  // one that was not gives -1.
  EXPECT_EQ(get_highlighted_bid(0), 4);
  EXPECT_EQ(get_highlighted_bid(1), 0);
  EXPECT_EQ(get_highlighted_bid(2), -1);
  EXPECT_TRUE(is_highlighted_bid(4));
  // Slot 2 holds -1 at this point, so a plain comparison with the slots would match. The marker
  // for no call must not count as highlighted.
  EXPECT_FALSE(is_highlighted_bid(-1));

  // A position can be turned into a call index only when the dealer is known; without one the slot
  // stays at -1.
  set_dealer(NO_SEAT);
  run(pair(42, static_cast<int16_t>(~5)));
  EXPECT_EQ(get_highlighted_bid(0), -1);
}

TEST_F(SetRun, CardExchanges) {
  const int sa = make_card(RANK_ACE, SPADES), hk = make_card(RANK_ACE - 1, HEARTS);
  auto deal = [&](int sa_seat, int hk_seat) {
    init_card_status();
    give_card(sa_seat, sa, false);
    give_card(hk_seat, hk, false);
  };
  // The fields run card, seat, card, seat: the spade ace is meant for South and the king of hearts
  // for North. The record keeps the address of x, so later changes to x act on the next run.
  cond_card_exchange x{static_cast<uint8_t>(sa), SOUTH, static_cast<uint8_t>(hk), NORTH, 0, nullptr, nullptr};
  set_record r = rec(7);
  r.first.pointer = &x;

  deal(NORTH, SOUTH);
  run(r);
  EXPECT_EQ(card_owner(sa), SOUTH);
  EXPECT_EQ(card_owner(hk), NORTH);

  x.seat2 = SOUTH;  // equal seats: the second card goes to the holder of the first
  deal(NORTH, SOUTH);
  run(r);
  EXPECT_EQ(card_owner(sa), SOUTH);
  EXPECT_EQ(card_owner(hk), NORTH);
  // The spade ace is already where it should go, so there is no holder to swap with and the king
  // of hearts stays with West.
  deal(SOUTH, WEST);
  run(r);
  EXPECT_EQ(card_owner(sa), SOUTH);
  EXPECT_EQ(card_owner(hk), WEST);

  // The conditional form is listed once, and the step reset empties the list.
  r.command = 8;
  run(r);
  // Listing x a second time would link it to itself and make a walk through the list endless; the
  // null next pointer shows that this did not happen.
  run(r);
  ASSERT_EQ(get_cond_card_exchanges(), &x);
  EXPECT_EQ(x.next, nullptr);
  t_reset_step(0);
  EXPECT_EQ(get_cond_card_exchanges(), nullptr);
}

// The step reset puts the table, the seats and the step values back.
TEST_F(SetRun, StepResetClearsTheStep) {
  // Each value is moved away from what the reset should leave, with North and South exchanged as
  // human and computer, so that a reset which skips one of them shows up.
  set_gmode(1);
  set_seat_kind(NORTH, SK_HUMAN, 'P');
  set_seat_kind(SOUTH, SK_COMPUTER, 'P');
  set_seat_view(EAST, HV_VISIBLE);
  set_dealer(WEST);
  run(pair(40, 5));
  run(pair(42, 1 * 16 + SPADES));
  cond_card_exchange x{};
  set_record r = rec(8);
  r.first.pointer = &x;
  run(r);
  get_quiz_state().last_ok_call = 20;
  get_runner_flags().skip_bidding = true;
  get_act_play().counted = 1;

  t_reset_step(0);
  EXPECT_EQ(get_gmode(), 0);
  for (int seat = NORTH; seat <= WEST; ++seat) {
    EXPECT_EQ(get_seat_kind(seat), seat == SOUTH ? SK_HUMAN : SK_COMPUTER) << seat;
    EXPECT_EQ(get_seat_view(seat), HV_AUTO) << seat;
  }
  EXPECT_EQ(get_dealer(), NO_SEAT);
  EXPECT_EQ(get_top_tricks(), -1);
  EXPECT_EQ(get_highlighted_bid(0), -1);
  // The list held the address of the local x, so the reset also has to drop it before x goes out
  // of scope.
  EXPECT_EQ(get_cond_card_exchanges(), nullptr);
  EXPECT_EQ(get_quiz_state().last_ok_call, 255);
  EXPECT_EQ(get_quiz_state().last_ok_card, 255);
  EXPECT_FALSE(get_runner_flags().skip_bidding);
  EXPECT_EQ(get_act_play().counted, 0);
  EXPECT_EQ(ui.fake.closed, std::vector<std::string>{"reset"});
}

}  // namespace
