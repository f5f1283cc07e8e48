// Suit positions: the builder, the summary, equality and the changes of
// play.
#include <vector>

#include "core/auction.h"
#include "core/memory.h"
#include "playengine/engine.h"
#include "tests/playengine/suit_fixture.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks the compact form of a suit, in which cards are numbered by order from 0 for the highest
// one in play. Tests build a position from four hands, read its summary, key and owners, and then
// delete or add cards to see the numbering follow. Trick records hang on a position by pointer and
// are freed by the tests that create them.
class SuitPosition : public EngineTest {
 protected:
  // The orders of one seat's cards, cut from the shared card_lists by the hand's start and count.
  static std::vector<int> block(const suit_position& p, int seat) {
    const hand_summary& h = p.hand[seat];
    return std::vector<int>(p.card_lists + h.start, p.card_lists + h.start + h.count);
  }
  // Reads only as many entries as the hands hold cards; the places after them are NO_SEAT.
  static std::vector<int> owners(const suit_position& p) {
    int n = 0;
    for (const hand_summary& h : p.hand) n += h.count;
    return std::vector<int>(p.owner_by_order, p.owner_by_order + n);
  }
};

TEST_F(SuitPosition, AnEmptySuit) {
  suit_holdings s("", "", "", "");
  suit_position p = position_of(SPADES, s);
  EXPECT_EQ(p.n, 0);
  for (const hand_summary& h : p.hand) {
    EXPECT_EQ(h.top, NO_ORDER);
    EXPECT_EQ(h.bottom, NO_ORDER);
    EXPECT_EQ(h.solid, 1);
  }
  for (uint8_t o : p.owner_by_order) EXPECT_EQ(o, NO_SEAT);
  EXPECT_EQ(position_key(p), 0u);
  p.showed_out = 1;
  // From bit 26 up the key holds four times the card count plus flags, and showed_out adds 2. With
  // no cards that is 0 x 4 + 2.
  EXPECT_EQ(position_key(p), 2u << 26);
}

TEST_F(SuitPosition, RelativeOrderMakesHoldingsComparable) {
  suit_holdings high("AKQ", "JT", "", ""), low("QJT", "98", "", "");
  suit_position a = position_of(HEARTS, high), b = position_of(HEARTS, low);
  EXPECT_EQ(owners(a), (std::vector<int>{NORTH, NORTH, NORTH, EAST, EAST}));
  EXPECT_EQ(owners(a), owners(b));
  EXPECT_EQ(block(a, NORTH), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(block(a, EAST), block(b, EAST));
  EXPECT_EQ(position_key(a), position_key(b));
  EXPECT_EQ(a.rank_by_order[0], RANK_ACE);
  EXPECT_EQ(b.rank_by_order[0], RANK_QUEEN);
  // The keys are equal yet the positions differ, A K Q J against Q J T 9, so an equal key alone
  // does not prove the same position.
  EXPECT_FALSE(same_position(a, b));  // the top four ranks count with five cards

  // The two suits differ only in the sixth card, the 3 or the 2, below the four ranks that are
  // compared.
  suit_holdings j103("AKQ", "JT3", "", ""), j102("AKQ", "JT2", "", "");
  EXPECT_TRUE(same_position(position_of(HEARTS, j103), position_of(HEARTS, j102)));
}

TEST_F(SuitPosition, SummaryOfTheHandsAndThePartnerships) {
  suit_holdings s("K32", "AT", "654", "987");
  suit_position p = position_of(CLUBS, s);
  EXPECT_EQ(p.hand[EAST].top, 0);
  EXPECT_EQ(p.hand[EAST].bottom, 2);
  // East's ace and ten have orders 0 and 2 with North's king between them, so the hand is not
  // solid. West's 9 8 7 are orders 3 to 5 without a gap.
  EXPECT_EQ(p.hand[EAST].solid, 0);
  EXPECT_EQ(p.hand[WEST].solid, 1);
  EXPECT_EQ(p.long_seat[0], NORTH);  // equal lengths: the higher top
  EXPECT_EQ(p.equal_len[0], 1);
  EXPECT_EQ(p.long_seat[1], WEST);
  EXPECT_EQ(p.short_seat[1], EAST);
  EXPECT_EQ(p.long_len[1], 3);
  EXPECT_EQ(p.short_len[1], 2);
  EXPECT_EQ(p.longest_seat, NORTH);
  EXPECT_EQ(p.long_side, 0);
  EXPECT_EQ(p.other_side, 1);
}

TEST_F(SuitPosition, CardDelRenumbers) {
  suit_holdings s("AK", "Q", "J", "");
  suit_position p = position_of(SPADES, s);
  // Without the ace each lower card moves up one: king 1 to 0, queen 2 to 1, jack 3 to 2. The last
  // owner place becomes free.
  card_del(p, NORTH, card_of("sA"));
  EXPECT_EQ(block(p, NORTH), std::vector<int>{0});
  EXPECT_EQ(owners(p), (std::vector<int>{NORTH, EAST, SOUTH}));
  EXPECT_EQ(p.order_by_rank[RANK_ACE], NO_ORDER);
  EXPECT_EQ(p.order_by_rank[RANK_QUEEN], 1);
  EXPECT_EQ(p.rank_by_order[0], RANK_KING);
  EXPECT_EQ(p.owner_by_order[3], NO_SEAT);
}

TEST_F(SuitPosition, DeletingACardNotHeldEndsTheProgram) {
  suit_holdings s("AK", "Q", "J", "");
  suit_position p = position_of(SPADES, s);
  EXPECT_FATAL_EXIT(card_del(p, EAST, card_of("sA")), 17);
  EXPECT_FATAL_EXIT(card_del(p, NORTH, card_of("s2")), 17);  // not in play at all
  // The cards stand by seat, so this has North playing the queen that East holds.
  int cards[4] = {card_of("sQ"), NO_CARD, NO_CARD, NO_CARD};
  EXPECT_FATAL_EXIT(trick_del(p, cards), 17);
}

TEST_F(SuitPosition, TrickDelAndTheShowedOutFlag) {
  cur_play.declarer = NORTH;  // South is dummy
  suit_holdings s("AK", "Q2", "J", "T");
  suit_position p = position_of(SPADES, s);
  int west_discards[4] = {card_of("sA"), card_of("s2"), card_of("sJ"), card_of("h2")};
  // trick_del changes the position it is given, so it works on a copy.
  suit_position q = p;
  trick_del(q, west_discards);
  // West, a defender, discards a heart and the flag is set, although the ten stays recorded as
  // West's. The same discard from dummy below leaves the flag clear.
  EXPECT_EQ(q.showed_out, 1);
  EXPECT_EQ(owners(q), (std::vector<int>{NORTH, EAST, WEST}));
  EXPECT_EQ(q.trick, nullptr);

  suit_holdings t("AK", "Q2", "", "T");
  suit_position r = position_of(SPADES, t);
  int dummy_discards[4] = {card_of("sA"), card_of("s2"), card_of("h2"), card_of("sT")};
  trick_del(r, dummy_discards);
  EXPECT_EQ(r.showed_out, 0);
  EXPECT_EQ(owners(r), (std::vector<int>{NORTH, EAST}));
}

TEST_F(SuitPosition, ACurrentTrickInTheSuit) {
  trick_record led{{NO_CARD, card_of("s3"), card_of("sQ"), NO_CARD}, EAST, SOUTH, 2};
  suit_holdings s("AK2", "", "JT9", "87654");  // East and South have played
  suit_position p;
  // Cards already played to the trick are counted back into their hands: East 0 + 1, South 3 + 1,
  // and 11 + 2 = 13 in all.
  make_sequence(p, SPADES, s.rows, &led, true, false);
  summarise_position(p, false);
  ASSERT_NE(p.trick, nullptr);
  EXPECT_EQ(p.trick->count, 2);
  EXPECT_EQ(p.trick->leader, EAST);
  EXPECT_EQ(p.hand[EAST].count, 1);
  EXPECT_EQ(p.hand[SOUTH].count, 4);
  EXPECT_EQ(p.n, 13);
  EXPECT_EQ(position_key(p) >> 26, 13u * 4 + 1);
  // The record must be freed before p is built again, because the next make_sequence sets the
  // pointer to null and the record would be lost.
  free_play_elem(p.trick, sizeof(simtr));

  // Led in another suit: no record and no played card counted.
  trick_record other{{NO_CARD, card_of("h5"), card_of("sQ"), NO_CARD}, EAST, SOUTH, 2};
  // South's queen now falls on a heart lead, so it is not added back and South keeps the three
  // spades of the row.
  make_sequence(p, SPADES, s.rows, &other, true, false);
  EXPECT_EQ(p.trick, nullptr);
  EXPECT_EQ(p.hand[SOUTH].count, 3);
}

TEST_F(SuitPosition, AddingTrickCardsFollowsTheWinner) {
  set_contract_strain(HEARTS);
  suit_holdings s("AK", "Q2", "J", "T");
  suit_position p = position_of(SPADES, s), q, r;
  add_trick_card(q, p, EAST, card_of("s2"), 5);
  EXPECT_EQ(q.trick->leader, EAST);
  EXPECT_EQ(q.trick->winner, EAST);
  // Both cards are spades while hearts are trumps, so rank decides and the jack takes over from
  // the two.
  add_trick_card(r, q, SOUTH, card_of("sJ"), 0);
  EXPECT_EQ(r.trick->winner, SOUTH);
  EXPECT_EQ(r.trick->count, 2);
  EXPECT_EQ(q.trick->count, 1);  // the source keeps its own record
  EXPECT_EQ(q.trick->aux[EAST], 5);
  // Each call made a record of its own, so both have to be freed.
  free_play_elem(q.trick, sizeof(simtr));
  free_play_elem(r.trick, sizeof(simtr));
}

}  // namespace
