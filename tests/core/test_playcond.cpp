// Lesson play conditions, play patterns and prepared plays.
#include <cstring>
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/cards.h"
#include "core/monitor.h"
#include "core/playcond.h"
#include "core/tricks.h"
#include "core/types.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// N A6432.Q962.AT7.9, E KQT5.A5.J65.Q872, S 8.KT8.Q9842.KT65, W J97.J743.K3.AJ43
const char* const COND_DEAL =
    "N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43";

// A count item: the seat holds, played or shows n cards of the suit.
int16_t count_code(int seat, int n, int suit) { return static_cast<int16_t>(52 * (seat + 1) + 4 * n + suit); }
// Cards and count items share one number range. Count items begin at 52 (seat 0, no cards, suit
// 0), which leaves the codes below 52 to the cards.
int16_t card_code(const char* card) { return static_cast<int16_t>(card_of(card)); }

// The groups of one list of a condition, kept alive for the test.
class cond_list {
 public:
  cond_list(std::initializer_list<std::vector<int16_t>> groups) : groups_(groups) {
    for (auto& g : groups_) {
      // An empty group thus consists of the end mark alone.
      g.push_back(PLAY_COND_GROUP_END);
      // The pointer is taken after the push_back, which may move the group's storage.
      heads_.push_back(g.data());
    }
    // The null pointer ends the list, so a list without groups is just this one entry.
    heads_.push_back(nullptr);
  }
  const int16_t* const* get() const { return heads_.data(); }

 private:
  std::vector<std::vector<int16_t>> groups_;
  // These point into groups_, so the groups must not grow after the constructor, and the object
  // must outlive any condition that uses get().
  std::vector<const int16_t*> heads_;
};

// Sets up South's 3NT with West on lead, so the tests play the first trick in the order West,
// North, East, South. A test moves the play with put and to_next_seat and then checks conditions
// against the cards as they lie.
class PlayCond : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    give_deal(COND_DEAL);
    set_declarer(SOUTH);
    set_contract_strain(NOTRUMP);
    set_contract_level(3);
    set_trick_leader(WEST);
  }
  // Plays the card for the seat on turn and stops there, as the play stands
  // while the card's conditional exchanges are checked.
  void put(const char* card) {
    to_next_seat();
    // A failed ASSERT in a helper leaves only the helper, so the calling test would run on.
    ASSERT_TRUE(play_card(card_of(card), false)) << card;
  }
  // Moves the play on to the next seat to play (the next trick after a
  // complete one), as it stands when a seat is asked for its card.
  void to_next_seat() {
    // A complete trick has to be settled before the play advances, because its winner leads to the
    // next one. The trick number is tested first, as it is negative while no trick has begun.
    if (get_trick_nr() >= 0 && is_trick_complete()) settle_trick();
    // Tests call this and then put, which calls it again, so advancing twice without a card in
    // between must not skip a seat.
    advance_play(false);
  }
  // A null list or move 0 leaves that part of the condition unchecked, so a test can look at one
  // part alone.
  bool holds(const cond_list* played, const cond_list* table, const cond_list* hand, int move = 0) {
    const play_cond c{played ? played->get() : nullptr, table ? table->get() : nullptr,
                      hand ? hand->get() : nullptr, move};
    return check_play_cond(&c, false);
  }
};

TEST_F(PlayCond, MoveNumberHoldsOnlyForItsCardOfTheTrick) {
  const char* cards[] = {"hJ", "h2", "hA", "h8", "h5", "hT", "h3", "h6"};
  for (int i = 0; i < 8; ++i) {
    put(cards[i]);
    for (int move = 0; move <= 4; ++move) {
      // The position restarts with each trick: hT is card i = 5, and 5 % 4 + 1 = 2, so only moves
      // 0 and 2 hold for it.
      const bool expected = move == 0 || move == i % 4 + 1;
      EXPECT_EQ(holds(nullptr, nullptr, nullptr, move), expected) << cards[i] << " move " << move;
    }
  }
}

TEST_F(PlayCond, FailuresAreTracedOnThePlayCheckChannel) {
  put("hJ");
  set_monitor_entry(CH_PLAY_CHECK, 1, true, false, false);
  const cond_list table{{card_code("sA")}};
  const cond_list played{{card_code("hJ")}};
  const cond_list hand{{card_code("hJ")}};
  // Each condition fails in one part only. The jack is the first card of the trick, not the
  // second; it lies on the table, so it is neither in the played list nor still in a hand; and sA
  // is not on the table.
  const play_cond conds[] = {
      {nullptr, nullptr, nullptr, 2},
      {nullptr, table.get(), nullptr, 0},
      {played.get(), nullptr, nullptr, 0},
      {nullptr, nullptr, hand.get(), 0},
  };
  for (const play_cond& c : conds) {
    EXPECT_FALSE(check_play_cond(&c, false));
    EXPECT_FALSE(check_play_cond(&c, true));
  }
  // Every condition is checked with both flag values, yet each reason appears once, so only one of
  // the two calls writes a trace.
  EXPECT_EQ(sink.monitor_text, "- not move (1 vs 2)\n - not table list\n - not played list\n - not hand list\n");
  EXPECT_TRUE(check_play_cond(nullptr, true));
}

TEST_F(PlayCond, CardsAndCountItemsOfTheThreeLists) {
  // Trick 1: W hJ, N h2, E hA, S h8; trick 2: E leads h5.
  for (const char* c : {"hJ", "h2", "hA", "h8", "h5"}) put(c);
  enum { PLAYED, TABLE, HAND };
  // Counts must match exactly, not as a minimum. South began with hK, hT and h8 and has played the
  // eight, so two hearts are left; East has played both hA and h5 and is void. In the played list
  // East has one heart, because h5 belongs to the trick still on the table. Code 260 is 52 * 5,
  // which gives seat 4. Code 300 names seat 4 as well, but it must not stop the search, since sA
  // later in its group holds.
  struct row {
    int list;
    std::vector<int16_t> group;
    bool expected;
    const char* what;
  } rows[] = {
      {TABLE, {card_code("h5")}, true, "the card on the table"},
      {TABLE, {card_code("hJ")}, false, "a card of a completed trick"},
      {PLAYED, {card_code("hJ")}, true, "a card of a completed trick"},
      {PLAYED, {card_code("h5")}, false, "the card on the table"},
      {HAND, {card_code("sA")}, true, "a card in hand"},
      {HAND, {card_code("hA")}, false, "a played card"},
      {HAND, {card_code("hA"), card_code("sA")}, true, "one card of the group is enough"},
      {TABLE, {count_code(EAST, 1, HEARTS)}, true, "East shows a heart"},
      {TABLE, {count_code(EAST, 0, HEARTS)}, false, "East shows no heart"},
      {TABLE, {count_code(SOUTH, 0, HEARTS)}, true, "South has no card on the table"},
      {TABLE, {count_code(EAST, 1, SPADES)}, false, "East shows a spade"},
      {PLAYED, {count_code(EAST, 1, HEARTS)}, true, "East played one heart before this trick"},
      {PLAYED, {count_code(EAST, 2, HEARTS)}, false, "the heart on the table does not count"},
      {PLAYED, {count_code(WEST, 0, SPADES)}, true, "West played no spade"},
      {HAND, {count_code(SOUTH, 2, HEARTS)}, true, "South holds two hearts"},
      {HAND, {count_code(NORTH, 1, CLUBS)}, true, "North holds one club"},
      {HAND, {count_code(EAST, 0, HEARTS)}, true, "East is void in hearts"},
      {HAND, {count_code(EAST, 1, HEARTS)}, false, "East is void in hearts"},
      // Codes from 260 on would name a fifth seat: they never hold, not
      // even as "no card of the suit".
      {TABLE, {260}, false, "seat 4 in the table list"},
      {PLAYED, {260 + HEARTS}, false, "seat 4 in the played list"},
      {HAND, {260 + SPADES}, false, "seat 4 in the hand list"},
      {HAND, {998}, false, "the last code below the group end"},
      {HAND, {-5}, false, "a negative code"},
      {HAND, {300, card_code("sA")}, true, "another code of the group holds"},
  };
  for (const row& r : rows) {
    const cond_list list{r.group};
    // Only the list under test is passed, so the other two cannot affect the result.
    const bool got = holds(r.list == PLAYED ? &list : nullptr, r.list == TABLE ? &list : nullptr,
                           r.list == HAND ? &list : nullptr);
    EXPECT_EQ(got, r.expected) << r.what;
  }
}

TEST_F(PlayCond, EveryGroupOfAListMustHold) {
  put("hJ");
  // Items within a group are alternatives, while all groups are required. North still holds sA and
  // h2, so both groups hold although hJ has been played; in the next list the second group has
  // only hJ and fails.
  const cond_list both{{card_code("sA")}, {card_code("hJ"), card_code("h2")}};
  const cond_list one_fails{{card_code("sA")}, {card_code("hJ")}};
  // A group without items has nothing that could hold and fails, whereas a list without groups
  // demands nothing and holds.
  const cond_list empty_group{{}};
  const cond_list no_groups{};
  EXPECT_TRUE(holds(nullptr, nullptr, &both));
  EXPECT_FALSE(holds(nullptr, nullptr, &one_fails));
  EXPECT_FALSE(holds(nullptr, nullptr, &empty_group));
  EXPECT_TRUE(holds(nullptr, nullptr, &no_groups));
}

// A pattern of entries given as suit and rank range.
struct pattern_of {
  std::vector<card_pattern_entry> entries;
  // The result only points at entries, so the pattern_of must outlive it.
  card_pattern get() const { return {entries.data(), static_cast<int>(entries.size())}; }
};
// This range accepts every rank, so an entry that uses it tests the suit alone; in the patterns
// below suit 4 accepts any suit.
constexpr uint8_t ANY_LOW = RANK_TWO, ANY_HIGH = RANK_ACE;

TEST_F(PlayCond, PatternsOfThePlay) {
  const pattern_of empty{{}};
  const pattern_of lead_jack{{{HEARTS, RANK_JACK, RANK_JACK}}};
  const card_pattern e = empty.get();
  // Nothing matches before the opening lead.
  EXPECT_FALSE(match_play_pattern(&e, false, true));
  to_next_seat();
  // The trick now has a seat on turn but no card. An empty pattern has no entry that could fail,
  // so false here comes from the missing lead; with cards played and the stop flag set it matches.
  EXPECT_FALSE(match_play_pattern(&e, false, true));

  for (const char* c : {"hJ", "h2", "hA", "h8"}) put(c);
  struct row {
    pattern_of p;
    // With stop the pattern is compared from the first card, the first mismatch decides, and
    // running out of cards is no mismatch. Without stop the whole pattern must be found somewhere
    // in the play. With count_check the number of entries must equal the cards before the current
    // one, here 4 - 1 = 3.
    bool count_check, stop, expected;
    const char* what;
  } rows[] = {
      {{{{HEARTS, RANK_JACK, RANK_ACE}, {4, ANY_LOW, ANY_HIGH}}}, false, true, true, "a prefix of the play"},
      {{{{SPADES, ANY_LOW, ANY_HIGH}}}, false, true, false, "the lead was no spade"},
      {{{{HEARTS, RANK_ACE, RANK_ACE}, {HEARTS, 6, 6}}}, false, false, true, "found later in the play"},
      {{{{HEARTS, RANK_ACE, RANK_ACE}, {HEARTS, 6, 6}}}, false, true, false, "not from the first card"},
      {{{{4, ANY_LOW, ANY_HIGH}, {HEARTS, RANK_ACE, RANK_ACE}}}, false, false, true,
       "started again at the card that failed"},
      {{{{4, ANY_LOW, ANY_HIGH}, {4, ANY_LOW, ANY_HIGH}, {4, ANY_LOW, ANY_HIGH}}}, true, true, true,
       "one entry per card before the current one"},
      {{{{4, ANY_LOW, ANY_HIGH}, {4, ANY_LOW, ANY_HIGH}}}, true, true, false, "too few entries"},
      {{{{4, ANY_LOW, ANY_HIGH}}}, false, true, true, "one card of four"},
      {{{{4, ANY_LOW, ANY_HIGH}, {4, ANY_LOW, ANY_HIGH}, {4, ANY_LOW, ANY_HIGH}, {4, ANY_LOW, ANY_HIGH},
         {4, ANY_LOW, ANY_HIGH}}},
       false, true, true, "more entries than cards: no mismatch"},
      {{{{4, ANY_LOW, ANY_HIGH}, {4, ANY_LOW, ANY_HIGH}, {4, ANY_LOW, ANY_HIGH}, {4, ANY_LOW, ANY_HIGH},
         {4, ANY_LOW, ANY_HIGH}}},
       false, false, false, "more entries than cards: not found"},
      {{{}}, false, true, true, "no entries with the stop flag"},
      {{{}}, false, false, false, "no entries without it"},
      {{{{9, ANY_LOW, ANY_HIGH}}}, false, true, false, "a suit that is none"},
  };
  // The play is hJ h2 hA h8. For "any card, then hA" the search takes hJ, fails at h2, and starts
  // again with h2 itself, so that hA follows and the pattern is found. Starting after h2 would
  // miss it. Rank 6 in the rows is the eight, as the ranks count up from the two.
  for (const row& r : rows) {
    const card_pattern p = r.p.get();
    EXPECT_EQ(match_play_pattern(&p, r.count_check, r.stop), r.expected) << r.what;
  }
  const card_pattern j = lead_jack.get();
  EXPECT_TRUE(match_play_pattern(&j, false, true));
}

// Alternatives of a prepared play, chained in order.
struct prepared {
  std::vector<prepared_alt> alts;
  prepared_play play{};
  explicit prepared(std::vector<prepared_alt> a) : alts(std::move(a)) {
    // Writing i + 1 < size() avoids the unsigned wrap that size() - 1 would give for an empty
    // vector. The links point into alts, so it must not grow afterwards; the last alternative
    // keeps its null link.
    for (size_t i = 0; i + 1 < alts.size(); ++i) alts[i].next = &alts[i + 1];
    play.alternatives = alts.empty() ? nullptr : alts.data();
  }
};

TEST_F(PlayCond, PreparedPlayTakesTheFirstAlternativeThatApplies) {
  const pattern_of spade_lead{{{SPADES, ANY_LOW, ANY_HIGH}}};
  const pattern_of heart_lead{{{HEARTS, ANY_LOW, ANY_HIGH}}};
  // Each alternative gives a pattern, the number of cards that must have been played, and the card
  // to propose. After the lead of hJ the first fails on its suit, the second waits for two cards,
  // and the third gives h9.
  prepared p({
      {spade_lead.get(), 1, card_of("sA"), nullptr},
      {heart_lead.get(), 2, card_of("hK"), nullptr},  // the wrong moment
      {heart_lead.get(), 1, card_of("h9"), nullptr},
  });
  add_prepared_play(&p.play);

  char out[8] = "none";
  EXPECT_FALSE(get_prepared_play(out, sizeof out));  // no card played yet
  // A failed lookup must leave the caller's buffer as it was.
  EXPECT_STREQ(out, "none");

  put("hJ");
  to_next_seat();  // North to play: one card played
  // The channel is switched on only now, so the text checked below comes from a single lookup.
  set_monitor_entry(CH_BID_PLAY, 1, true, false, false);
  EXPECT_TRUE(get_prepared_play(out, sizeof out));
  EXPECT_STREQ(out, "h9");
  EXPECT_EQ(sink.monitor_text, "--> get_prepared_play\n<-- get_prepared_play (h9)\n");

  put("h2");
  to_next_seat();  // East to play: two cards, and the pattern still fits
  EXPECT_TRUE(get_prepared_play(out, sizeof out));
  // East is to play but South holds hK: the lookup returns the prepared card without asking
  // whether the seat on turn has it.
  EXPECT_STREQ(out, "hK");

  put("hA");
  to_next_seat();  // three cards: nothing prepared
  std::strcpy(out, "none");
  EXPECT_FALSE(get_prepared_play(out, sizeof out));
  EXPECT_STREQ(out, "none");
}

// Count 0 drops the pattern test as well as the timing, which is why a club lead that never
// happens does not matter.
TEST_F(PlayCond, AnAlternativeWithCountZeroAppliesAtAnyTime) {
  const pattern_of club_lead{{{CLUBS, ANY_LOW, ANY_HIGH}}};
  prepared p({{club_lead.get(), 0, card_of("dA"), nullptr}});
  add_prepared_play(&p.play);
  // Three bytes are just enough for a card's two characters and the terminating zero.
  char out[3] = "";
  EXPECT_TRUE(get_prepared_play(out, sizeof out));  // before the first trick
  EXPECT_STREQ(out, "dA");
  for (const char* c : {"hJ", "h2", "hA", "h8", "h5"}) {
    put(c);
    to_next_seat();
    // Clearing the buffer keeps the dA of the previous round from passing the check.
    std::strcpy(out, "");
    EXPECT_TRUE(get_prepared_play(out, sizeof out)) << c;  // though no club was led
    EXPECT_STREQ(out, "dA");
  }
}

TEST_F(PlayCond, PreparedPlaysAreListedOnceAndEmptiedByNull) {
  prepared first({{{nullptr, 0}, 0, card_of("c2"), nullptr}});
  // No card is played in this test, so an alternative that waits for 40 cards cannot apply, and
  // the lookup has to walk on past it.
  prepared never({{{nullptr, 0}, 40, card_of("c3"), nullptr}});
  prepared second({{{nullptr, 0}, 0, card_of("c4"), nullptr}});
  add_prepared_play(&never.play);
  add_prepared_play(&first.play);
  // A play has a single next link, so it can stand in the list only once; linking it a second time
  // would make the list loop or lose its tail.
  add_prepared_play(&never.play);  // listed already: stays first
  add_prepared_play(&second.play);
  char out[3] = "";
  EXPECT_TRUE(get_prepared_play(out, sizeof out));
  // The list is never, first, second. The first entry does not apply, and c2 comes before c4,
  // though both could be played at any time.
  EXPECT_STREQ(out, "c2");

  // Null empties the whole list, so plays that applied a moment ago are no longer found.
  add_prepared_play(nullptr);
  std::strcpy(out, "");
  EXPECT_FALSE(get_prepared_play(out, sizeof out));
  EXPECT_STREQ(out, "");

  add_prepared_play(&second.play);  // a fresh list: its old link is gone
  add_prepared_play(&never.play);
  EXPECT_TRUE(get_prepared_play(out, sizeof out));
  EXPECT_STREQ(out, "c4");
  EXPECT_EQ(second.play.next, &never.play);
  // Before the list was emptied this play linked to first. Adding it again must clear that link,
  // or the lookup would run on into plays of the old list.
  EXPECT_EQ(never.play.next, nullptr);
}

}  // namespace
