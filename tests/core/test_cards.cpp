// Card status, card play and the course of tricks.
#include <string>

#include "core/auction.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/tricks.h"
#include "core/types.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// Each seat holds at least one card of each suit, so nobody may discard on the first trick. East
// has just two hearts, A5, which lets it ruff the third round in the test of winners.
const char* const DEAL =
    "N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43";

// Every seat holds one suit: each trick is a lead and three discards.
const char* const SUIT_PER_SEAT =
    "N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432";

// Fixture for playing cards against the engine's own card and trick records. deal_with_contract
// sets up a deal that is ready for the opening lead, and table_snapshot turns the state into one
// string, so that a refused or reversed action can be checked as a whole instead of field by
// field.
class Cards : public EngineTest {
 protected:
  // The leader is the seat after declarer, so with South as declarer West leads. The level is
  // fixed at 3, since the tests here vary just the deal, the declarer and the strain.
  void deal_with_contract(const char* deal, int declarer, int strain) {
    give_deal(deal);
    set_declarer(declarer);
    set_contract_strain(strain);
    set_contract_level(3);
    set_trick_leader(next_seat(declarer));
  }
  // A snapshot of everything play can change, to compare before and after.
  std::string table_snapshot() {
    std::string s;
    // Each card adds its state letter, owner, trick and the may_hold values, and ends with a
    // blank. A card at North still in hand therefore starts with H0: and then its trick.
    for (int c = 0; c < 52; ++c) {
      const card_status* r = get_card_record(c);
      s += r->state;
      s += std::to_string(r->owner) + ":" + std::to_string(r->trick);
      for (int m : r->may_hold) s += std::to_string(m);
      s += ' ';
    }
    for (int seat = 0; seat < 4; ++seat)
      for (int suit = 0; suit < 4; ++suit) s += has_void_mark(seat, suit) ? 'v' : '-';
    // The blank and small t open the part about the course of play. The state letters are
    // capitals, so the first " t" in the string is this one, and the undo test cuts the snapshot
    // there.
    s += " t" + std::to_string(get_trick_nr()) + " p" + std::to_string(get_trick_pos()) + " s" +
         std::to_string(get_current_player()) + " l" + std::to_string(get_lead_suit());
    return s;
  }
};

// The first card is the one that leads so far and the second the one that challenges it. The
// result is true when the challenger wins, so hT and h9 with hearts as trumps give false although
// both are trumps.
TEST_F(Cards, TrumpAndLedSuitDecideTheWinner) {
  struct row {
    int strain;
    const char* led;
    const char* other;
    bool beats;
  } rows[] = {
      {CLUBS, "hA", "c2", true},     // a small trump beats the led ace
      {CLUBS, "hA", "sK", false},    // a higher card of a side suit does not
      {NOTRUMP, "hA", "c2", false},  // in notrump only the led suit wins
      {NOTRUMP, "h9", "hT", true},
      {HEARTS, "hT", "h9", false},
      {255, "d2", "s3", false},      // no contract, no trump
  };
  for (const row& r : rows) {
    set_contract_strain(r.strain);
    EXPECT_EQ(is_card_higher(card_of(r.led), card_of(r.other)), r.beats)
        << r.other << " on " << r.led << " strain " << r.strain;
  }
}

// Follows three tricks by hand. East's hA takes the first, South's hT the second over h5, h4 and
// h2, and in the third East ruffs hK. That makes two tricks for the defenders and one for
// declarer.
TEST_F(Cards, PlayedTricksHaveTheirWinnersAndCounts) {
  // South declares in clubs; West leads.
  deal_with_contract(DEAL, SOUTH, CLUBS);
  for (const char* c : {"h3", "hQ", "hA"}) ASSERT_TRUE(play(c));
  // Taken with three cards on the table: the number of tricks left must drop with the fourth card
  // and not before.
  const int left_before = get_tricks_left();
  ASSERT_TRUE(play("h8"));
  EXPECT_EQ(get_trick_winner(0, nullptr), EAST);
  EXPECT_EQ(get_tricks_left(), left_before - 1);
  EXPECT_EQ(get_defender_tricks(), 1);
  EXPECT_EQ(get_declarer_tricks(), 0);
  for (const char* c : {"h5", "hT", "h4", "h2"}) ASSERT_TRUE(play(c));
  EXPECT_EQ(get_trick_winner(1, nullptr), SOUTH);
  EXPECT_EQ(get_declarer_tricks(), 1);
  // East, out of hearts now, ruffs South's king with the club two.
  for (const char* c : {"hK", "h7", "h6", "c2"}) ASSERT_TRUE(play(c));
  EXPECT_EQ(get_trick_winner(2, nullptr), EAST);
  EXPECT_TRUE(has_void_mark(EAST, HEARTS));
  EXPECT_EQ(count_defender_tricks(255), 2);
}

// North holds A6432 of spades, so h2 on a spade lead breaks the duty to follow suit. The refusal
// must leave a message and no other trace, neither in the cards nor in the void marks or the turn.
TEST_F(Cards, DiscardWhileHoldingTheLedSuitIsRefused) {
  deal_with_contract(DEAL, SOUTH, NOTRUMP);
  ASSERT_TRUE(play("sJ"));  // West leads a spade; North holds spades
  const std::string before = table_snapshot();
  sink.clear();
  EXPECT_FALSE(play_card(card_of("h2"), false));
  EXPECT_NE(sink.monitor_text.find("not allowed: lead suit"), std::string::npos);
  EXPECT_EQ(table_snapshot(), before);
}

TEST_F(Cards, CardOfAnotherSeatIsRefused) {
  deal_with_contract(DEAL, SOUTH, NOTRUMP);
  // Opens the first trick and puts West on turn before the snapshot is taken. Otherwise the
  // snapshot would hold the state before the trick was opened, and the message could not name W.
  advance_play(false);
  const std::string before = table_snapshot();
  EXPECT_FALSE(play_card(card_of("sA"), false));  // North's card, West to lead
  // The message gives the card's state and its owner: H for in hand and 0 for North.
  EXPECT_NE(sink.monitor_text.find("card sA not in hand of W (st = H p = 0)"), std::string::npos);
  EXPECT_EQ(table_snapshot(), before);
  // Codes run from 0 to 51, so 52 is the first one outside the deck.
  EXPECT_FALSE(play_card(52, false));
  EXPECT_NE(sink.monitor_text.find("INV_CARD (52) played"), std::string::npos);
}

TEST_F(Cards, PlayBeforeTheFirstTrickIsOpenedIsRefused) {
  deal_with_contract(DEAL, SOUTH, NOTRUMP);
  // Takes away the leader that deal_with_contract has set. The card itself is West's own and would
  // be a legal lead, so the refusal can come from nothing but the missing turn.
  reset_tricks();  // no leader: nobody is on turn
  EXPECT_FALSE(play_card(card_of("sJ"), false));
  EXPECT_EQ(get_card_status(card_of("sJ")), 'H');
}

// Showing out is knowledge about the whole suit: North loses may_hold for all 13 clubs at once.
// East holds no club either, but it has not played yet, so nothing may be marked for it.
TEST_F(Cards, DiscardWhenVoidClearsMayHoldAndMarksTheVoid) {
  deal_with_contract(SUIT_PER_SEAT, SOUTH, NOTRUMP);  // West leads clubs
  ASSERT_TRUE(play("c2"));
  ASSERT_TRUE(play("s2"));  // North shows out
  EXPECT_TRUE(has_void_mark(NORTH, CLUBS));
  for (int r = 0; r < 13; ++r) EXPECT_FALSE(may_hold_card(NORTH, make_card(r, CLUBS)));
  EXPECT_FALSE(has_void_mark(EAST, CLUBS));
}

// Takes back three tricks one at a time. Marks from trick 0, where three seats showed out of
// clubs, must survive the undoing of tricks 2 and 1, because those seats discarded earlier as
// well.
TEST_F(Cards, UndoTrickRestoresTheTableBeforeEachLead) {
  deal_with_contract(SUIT_PER_SEAT, SOUTH, NOTRUMP);
  std::string before_lead[3];
  const char* tricks[3][4] = {{"c2", "s2", "h2", "d2"}, {"c3", "s3", "h3", "d3"}, {"c4", "s4", "h4", "d4"}};
  for (int t = 0; t < 3; ++t) {
    // Opens the next trick first, so that each snapshot is taken with the leader already on turn.
    advance_play(false);
    before_lead[t] = table_snapshot();
    for (const char* c : tricks[t]) ASSERT_TRUE(play(c));
  }
  // Drops the trick number, position, turn and led suit; the comparison is about the cards and the
  // void marks.
  auto cards_only = [](const std::string& s) { return s.substr(0, s.find(" t")); };
  ASSERT_TRUE(undo_trick());
  EXPECT_EQ(cards_only(table_snapshot()), cards_only(before_lead[2]));
  ASSERT_TRUE(undo_trick());
  EXPECT_EQ(cards_only(table_snapshot()), cards_only(before_lead[1]));
  ASSERT_TRUE(undo_trick());
  // With all three tricks gone there is nothing left to take back, and the call says so with
  // false.
  EXPECT_FALSE(undo_trick());
}

// West leads and wins twelve club tricks, for nobody else can follow and there is no trump. Each
// seat is left with its ace, which is forced even before a suit has been led and for seats that
// are not yet on turn.
TEST_F(Cards, EverySeatHasAForcedCardInTheLastTrick) {
  deal_with_contract(SUIT_PER_SEAT, SOUTH, NOTRUMP);
  for (int t = 0; t < 12; ++t) {
    const char r = "23456789TJQKA"[t];
    // The suits stand in playing order, West, North, East, South, while expected below is indexed
    // by seat from North.
    for (const char* s : {"c", "s", "h", "d"}) ASSERT_TRUE(play(std::string(s) + r));
  }
  advance_play(false);
  ASSERT_EQ(get_trick_nr(), 12);
  const char* expected[4] = {"sA", "hA", "dA", "cA"};
  for (int seat = 0; seat < 4; ++seat) {
    int card = -1;
    EXPECT_TRUE(get_forced_card(seat, &card)) << seat;
    EXPECT_EQ(card, card_of(expected[seat])) << seat;
  }
}

TEST_F(Cards, ForcedCardOnlyWithOneCertainCardOfTheLedSuit) {
  // West leads a diamond: East holds J65 (choice), North AT7, South Q9842.
  deal_with_contract(DEAL, SOUTH, NOTRUMP);
  ASSERT_TRUE(play("dK"));
  int card = -1;
  EXPECT_FALSE(get_forced_card(NORTH, &card));  // three diamonds
  // A singleton is forced; an uncertain holding is not.
  reset_cards_for_test();
  deal_with_contract("N:A6432.Q962.A.943 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.KT73.AJ", SOUTH,
                     NOTRUMP);
  ASSERT_TRUE(play("dK"));
  EXPECT_TRUE(get_forced_card(NORTH, &card));
  EXPECT_EQ(card, card_of("dA"));
  // The card stays with South; just the possibility is noted. That is enough to make North's
  // choice uncertain, since two diamonds now come into question.
  mark_card_possible(NORTH, card_of("d2"));  // North might also hold the two
  EXPECT_FALSE(get_forced_card(NORTH, &card));
}

// Ties go to the higher suit, so 4-4-4-1 yields spades and 3-4-4-2 hearts. An empty hand is the
// exception: all four lengths are zero, yet the answer is clubs.
TEST_F(Cards, LongestSuitPrefersTheHigherSuitOnTies) {
  struct row {
    const char* hand;  // North's hand
    int longest;
  } rows[] = {
      {"AKQJ.T987.6543.2", SPADES},  // 4-4-4-1 with a club singleton
      {"AKQ.JT98.7654.32", HEARTS},  // 3-4-4-2: hearts over diamonds
      {"A.K.QJT98765432.", DIAMONDS},
      {"...AKQJT98765432", CLUBS},
  };
  for (const row& r : rows) {
    reset_cards_for_test();
    // Only North's cards matter; give them and nothing else.
    int suit = SPADES;
    // A dot moves on to the next lower suit. The place of a letter in ranks is its rank, so 2
    // becomes 0 and A becomes 12.
    for (const char* p = r.hand; *p; ++p) {
      if (*p == '.') {
        --suit;
        continue;
      }
      const char* ranks = "23456789TJQKA";
      give_card(NORTH, make_card(static_cast<int>(std::string(ranks).find(*p)), suit), false);
    }
    EXPECT_EQ(longest_suit(NORTH), r.longest) << r.hand;
  }
  reset_cards_for_test();
  EXPECT_EQ(longest_suit(NORTH), CLUBS);  // an empty hand
}

// Codes outside the tables must be turned away before they are used as an index. Questions then
// get a neutral answer, such as NO_SEAT, 0 or false, and the two mark_card_possible calls must
// simply return.
TEST_F(Cards, CardCodesAndSeatsFromOutsideAreRefused) {
  EXPECT_EQ(get_card_status(52), 'P');
  EXPECT_NE(sink.monitor_text.find("card_status inv (52)"), std::string::npos);
  EXPECT_FALSE(give_card(4, 0, false));
  EXPECT_FALSE(give_card(0, 52, false));
  EXPECT_FALSE(give_card(0, 255, true));
  mark_card_possible(7, 0);
  mark_card_possible(0, 99);
  EXPECT_EQ(card_owner(200), NO_SEAT);
  EXPECT_EQ(count_suit_cards(9, 0, false), 0);
  EXPECT_EQ(dealt_suit_length(0, 7), 0);
  EXPECT_FALSE(check_seat_hand(4, true));
}

// A card that has an owner keeps it, whichever seat asks for it again, and each refusal puts up
// one box. The check of North's incomplete hand adds the third box.
TEST_F(Cards, GivingACardTwiceShowsAWarning) {
  ASSERT_TRUE(give_card(NORTH, card_of("sA"), true));
  EXPECT_FALSE(give_card(NORTH, card_of("sA"), true));
  EXPECT_FALSE(give_card(EAST, card_of("sA"), true));
  auto boxes = sink.with_prefix("message_box 3 ");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(card_owner(card_of("sA")), NORTH);
  EXPECT_FALSE(check_seat_hand(NORTH, true));  // one card, not 13
  EXPECT_EQ(sink.count("message_box 3 "), 3);
}

// West wins the first eight tricks, which leaves tricks 8 to 12. A claim of three gives South
// three of them and the remaining two to West, on declarer's left. The test counts the winners and
// does not fix which trick goes to whom.
TEST_F(Cards, ClaimGivesTheTricksToDeclarerAndTheRestToTheLeftHandOpponent) {
  deal_with_contract(SUIT_PER_SEAT, SOUTH, NOTRUMP);
  for (int t = 0; t < 8; ++t) {
    const char r = "23456789TJQKA"[t];
    for (const char* s : {"c", "s", "h", "d"}) ASSERT_TRUE(play(std::string(s) + r));
  }
  ASSERT_EQ(get_tricks_left(), 5);
  claim_remaining_tricks(3);
  int declarer = 0, lho = 0;
  for (int t = 8; t <= 12; ++t) {
    declarer += get_trick(t)->winner == SOUTH;
    lho += get_trick(t)->winner == WEST;
  }
  EXPECT_EQ(declarer, 3);
  EXPECT_EQ(lho, 2);
  // The claim also uses up the unplayed cards, so no card is left in state H.
  for (int c = 0; c < 52; ++c) EXPECT_EQ(get_card_status(c), 'T');
  EXPECT_EQ(get_trick_nr(), 12);
  EXPECT_EQ(get_declarer_tricks(), 3);
}

// No trick has been opened yet, so a count that began after the current trick would lose trick 0
// and come to twelve.
TEST_F(Cards, ClaimBeforeTheFirstLeadStartsAtTrickZero) {
  deal_with_contract(DEAL, SOUTH, NOTRUMP);
  claim_remaining_tricks(13);
  EXPECT_EQ(get_declarer_tricks(), 13);
  EXPECT_EQ(get_trick(0)->winner, SOUTH);
}

TEST_F(Cards, PeekingAtTheNextTrickLeavesTheCourseOfPlayAsItWas) {
  deal_with_contract(SUIT_PER_SEAT, SOUTH, NOTRUMP);
  for (const char* c : {"c2", "s2", "h2", "d2"}) ASSERT_TRUE(play(c));
  const std::string before = table_snapshot();
  // A copy of the record, not the pointer: the peek changes the entry in place, and the old values
  // would be lost.
  const trick_record next_before = *get_trick(1);
  peek_next_trick(EAST, true);
  EXPECT_EQ(get_current_player(), EAST);
  EXPECT_EQ(get_trick_pos(), 0);
  peek_next_trick(EAST, false);
  // The second call must restore the trick number, position, turn and led suit as well, so the
  // full snapshot is compared here.
  EXPECT_EQ(table_snapshot(), before);
  EXPECT_EQ(get_trick(1)->leader, next_before.leader);
  EXPECT_EQ(get_trick(1)->winner, next_before.winner);
  EXPECT_TRUE(is_trick_complete());
}

// A seat and the card after it belong together as receiver and card received: EAST with dA means
// that East gets dA. North has shown out of clubs and must not be given one, or its earlier
// discard would become a revoke.
TEST_F(Cards, ExchangesAreRefusedAfterADiscardAndUndoneByTheReset) {
  deal_with_contract(SUIT_PER_SEAT, SOUTH, NOTRUMP);
  for (const char* c : {"c2", "s2", "h2", "d2"}) ASSERT_TRUE(play(c));
  // North discarded on a club lead: it cannot take a club now.
  EXPECT_FALSE(change_cards(NORTH, card_of("cA"), WEST, card_of("sA"), false));
  EXPECT_EQ(card_owner(card_of("cA")), WEST);
  // Two exchanges within suits the receivers never showed out of.
  EXPECT_TRUE(change_cards(EAST, card_of("dA"), SOUTH, card_of("hA"), false));
  EXPECT_TRUE(change_cards(SOUTH, card_of("hK"), EAST, card_of("dK"), false));
  EXPECT_EQ(card_owner(card_of("dA")), EAST);
  EXPECT_EQ(card_owner(card_of("hK")), SOUTH);
  EXPECT_EQ(get_card_change_count(), 2);
  // Going back to the start of play also reverses the exchanges, so every card returns to the hand
  // it was dealt to and the count goes to 0.
  reset_tricks();
  EXPECT_EQ(card_owner(card_of("dA")), SOUTH);
  EXPECT_EQ(card_owner(card_of("hA")), EAST);
  EXPECT_EQ(card_owner(card_of("hK")), EAST);
  EXPECT_EQ(card_owner(card_of("dK")), SOUTH);
  EXPECT_EQ(get_card_change_count(), 0);
}

// Two cards of trick 1 are on the table. Taking them back must leave the finished trick 0 alone,
// so the trick number stays 1 and West, who won trick 0, is on lead again. The last line shows
// that the card can be played a second time.
TEST_F(Cards, RestartTrickTakesBackTheTrickInProgress) {
  deal_with_contract(SUIT_PER_SEAT, SOUTH, NOTRUMP);
  for (const char* c : {"c2", "s2", "h2", "d2", "c3", "s3"}) ASSERT_TRUE(play(c));
  ASSERT_TRUE(undo_trick());
  restart_trick();
  EXPECT_EQ(get_trick_nr(), 1);
  EXPECT_EQ(get_trick_pos(), 0);
  EXPECT_EQ(get_current_player(), WEST);
  EXPECT_EQ(get_card_status(card_of("c3")), 'H');
  EXPECT_EQ(get_trick(1)->card[WEST], NO_CARD);
  ASSERT_TRUE(play("c3"));
}

}  // namespace
