// Classic positions of card play, each a fixed deal and play so far with
// honest Computer seats at strength 36: the card the engine chooses is the
// one a good player would choose, for the reason written beside it. Kept as
// regression expectations of the whole card choice (sampling, search and the
// plausibility rules together).
#include <string>

#include "core/auction.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/tricks.h"
#include "playengine/engine.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

class ClassicPositions : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (pool_fix2_used() == 0) alloc_pool_fix();
    memory_model(2, 'U');
    set_dealer(NORTH);
    for (int side = 0; side < 2; ++side)
      set_strength(side, strength_rec{36, STRENGTH_DEFAULT, STRENGTH_DEFAULT, STRENGTH_DEFAULT, 1, 0}, 'P');
  }
  // The card the Computer seat on turn plays after the deal, the auction
  // and the cards so far.
  std::string chosen(const char* hands, const char* calls, const char* cards) {
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER);
    driver_deal_hands(hands);
    EXPECT_TRUE(driver_bid(calls));
    set_cheating(CHEAT_NONE, 'T');
    const std::string played = cards;
    int count = 1;
    for (char c : played) count += c == ' ';
    EXPECT_EQ(driver_play_cards(played), count) << played;
    const int seat = get_current_player(), trick = get_trick_nr();
    if (!driver_computer_turn()) return "none";
    const int card = get_trick(trick)->card[seat];
    return is_card(card) ? std::string(1, "cdhs"[card_suit(card)]) + "23456789TJQKA"[card_rank(card)] : "none";
  }
};

// A marked finesse. South plays 1NT; West leads a club to South's ace.
// South leads a spade to dummy's ace and East discards a heart: West now
// holds every outstanding spade, the king among them. Back in hand with the
// club king, South leads a spade and West plays low: dummy's queen wins by
// force, and dummy plays it.
TEST_F(ClassicPositions, DummyFinessesAgainstAKingThatThePlayHasPlaced) {
  const char* deal = "N:AQ3.AK2.AK32.432 .QJT98.QJT9.QJT9 542.7654.654.AK8 KJT9876.3.87.765";
  EXPECT_EQ(chosen(deal, "P P 1N P P P", "c7 c2 c9 cA s2 s6 sA h8 c3 cT cK c5 s4 s7"), "sQ");
}

// Ducking to keep an entry. South plays 2NT with five tricks outside
// diamonds (the spade ace, the ace-king of hearts and of clubs); dummy holds
// AK5432 of diamonds and no other entry. South wins the spade lead and
// leads a diamond, West following low. Taking the ace and king leaves the
// long diamonds stranded (seven tricks); ducking this round, while South
// still has a diamond to reach dummy, makes the suit for five tricks
// whenever it breaks 3-2. Dummy plays a small diamond.
TEST_F(ClassicPositions, DummyDucksARoundOfItsLongSuitWithoutAnotherEntry) {
  const char* deal = "N:432.432.AK5432.2 KQJ.QJT9.QJ8.QJT A65.AK5.76.AK543 T987.876.T9.9876";
  const std::string card = chosen(deal, "P P 2N P P P", "s9 s2 sJ sA d6 dT");
  ASSERT_EQ(card.size(), 2u);
  EXPECT_EQ(card[0], 'd');
  EXPECT_EQ(std::string("2345").find(card[1]) != std::string::npos, true) << card;
}

// A defensive signal. South plays 4S; West leads the heart ace (ace from
// ace-king under the partnership's leads) and dummy plays low. East holds
// the nine and the two: high-low asks partner to go on with the king and a
// third round for East to ruff, and under the partnership's signals a high
// card both encourages and shows an even number. East plays the nine.
TEST_F(ClassicPositions, ThirdHandStartsAHighLowWithADoubleton) {
  const char* deal = "N:432.8765.AK2.AK2 65.92.QJT9.QJT98 AKQJT9.QJ43.43.4 87.AKT.8765.7653";
  EXPECT_EQ(chosen(deal, "P P 4S P P P", "hA h5"), "h9");
}

// Known values before rules for uncertain play. In deal 117 of the
// engine's corpus (South plays 2H after 1NT - 2C - 2H) every seat sees all
// the cards at full strength. At trick 11 the leader holds the eight of
// hearts and the nine and two of diamonds: either diamond takes two of the
// last three tricks against the best defence, the heart only one. The
// last-trick rules may order the two diamonds but never play the heart.
TEST_F(ClassicPositions, AnAllSeeingSeatPlaysTheCardTheExactSearchValuesHighest) {
  for (int side = 0; side < 2; ++side)
    set_strength(side, strength_rec{100, STRENGTH_DEFAULT, STRENGTH_DEFAULT, STRENGTH_DEFAULT, 1, 0}, 'P');
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER);
  const corpus_deal c = driver_corpus(117);
  driver_deal(c.seconds);
  ASSERT_TRUE(driver_bid(c.calls));
  set_cheating(CHEAT_ALL, 'T');
  const std::string played =
      "cQ cK c7 c2 h5 h9 hA h6 hK hQ hT d8 c3 c4 cA cT d3 d6 dJ d7 s8 s5 sQ s7 sA s3 s2 s6 c5 d5 h2 c6 h3 c8 h4 dQ "
      "c9 dK h7 cJ";
  ASSERT_EQ(driver_play_cards(played), 40);
  const int seat = get_current_player(), trick = get_trick_nr();
  ASSERT_EQ(trick, 10);
  ASSERT_TRUE(driver_computer_turn());
  const int card = get_trick(trick)->card[seat];
  ASSERT_TRUE(is_card(card));
  EXPECT_EQ(card_suit(card), DIAMONDS) << card_text(card);
}

}  // namespace
