// Play knowledge: the records per trick and viewer, the first split of the
// unseen cards, the facts and the consistency pass, and the start from what
// the auction and the lesson showed.
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/cards.h"
#include "core/dealflow.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/hand_defs.h"
#include "knowledge/hand_know.h"
#include "knowledge/play_facts.h"
#include "knowledge/play_know.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// South declares 4H with North as dummy. South and North see three spades
// and four, three hearts and two (eight unseen), the diamond king and jack
// among eight (five unseen: ace, queen, ten, three, two).
const char* const PLAY_DEAL =
    "N:8642.54.7654.K54 JT9.8762.32.9876 753.AK3.KJ98.A32 AKQ.QJT9.AQT.QJT";
// The same sides, with all thirteen diamonds between South and North.
const char* const DIAMONDS_SEEN =
    "N:8642.54.765432.K JT9.8762..765432 753.AK3.AKQJT98. AKQ.QJT9..AQJT98";

// Fixture with South's 4H auction finished, West's opening lead on the table and South's play
// record active. Slot 0 of that record is West and slot 1 East, the two hands South cannot see.
// min_len and max_len count whole cards, exp tenths of a card and exp100 hundredths, so three
// cards read 3, 30 and 300. The helpers go through the active record, so a test that activates
// another viewer also changes what they read.
class PlayKnow : public EngineTest {
 protected:
  // The deal, the auction and West's club lead.
  void deal(const char* hands) {
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
    set_dealer(SOUTH);
    driver_deal_hands(hands);
    ASSERT_TRUE(driver_bid("4H P P P"));
    ASSERT_EQ(get_declarer(), SOUTH);
    // The lead must be a card West holds: clubs QJT in PLAY_DEAL, AQJT98 in DIAMONDS_SEEN.
    // Pointers are compared here, not texts, so a copy of PLAY_DEAL would wrongly take the cA
    // branch, a card South holds there.
    ASSERT_TRUE(driver_play(card_of(hands == PLAY_DEAL ? "cQ" : "cA")));
  }
  // The start-of-play steps of a viewer: its own cards and dummy's leave the
  // unseen pool, then the split.
  static void start_viewer(int viewer) {
    init_play_know(viewer, 0);
    // know_card_gone and the split's readers work on the active record, so the viewer has to be
    // active before the first card is taken out.
    set_active_player(viewer, 0);
    const int dummy = get_dummy();
    // Either hand of the declaring side gives the declarer, because both use one record: South and
    // North as viewers both give South. A defender gives itself, so for West the cards of West and
    // North are taken out.
    const int seen = viewer == dummy || side_of(viewer) == side_of(dummy) ? partner_of(dummy) : viewer;
    for (int card = 0; card < 52; ++card)
      if (card_owner(card) == seen || card_owner(card) == dummy) know_card_gone(card_suit(card), card_rank(card));
    // The split comes last because it shares out what is still in the pool; a seen card left there
    // would get a chance in both hidden hands.
    init_unseen_split(viewer);
  }
  // Tests with a table of rows call this again inside the loop, so that each row starts from a
  // fresh split and not from the facts of the row before.
  void SetUp() override {
    EngineTest::SetUp();
    deal(PLAY_DEAL);
    start_viewer(SOUTH);
  }

  static play_know& pb() { return get_current_pb(); }
  // The seat must be one of the two hidden hands. active_slot_of gives -1 for a hand the viewer
  // sees, which would index in front of the array.
  static pb_suit& suit_of(int seat, int suit) { return pb().suit[active_slot_of(seat)][suit]; }
  static pb_hand& hand_of(int seat) { return pb().hand[active_slot_of(seat)]; }

  // The values of a record, to compare two states of it.
  static std::vector<int> picture(const play_know& r) {
    // The built mark and count1 are left out, so the records of two tricks can compare equal.
    // Relation lists enter with their length alone: a changed item in a list of the same length
    // goes unnoticed.
    std::vector<int> v;
    for (const auto& hand : r.suit)
      for (const pb_suit& s : hand) {
        v.insert(v.end(), {s.min_len, s.max_len, s.exp, s.exp100, s.points, s.hon_min, s.hon_max, s.fx, s.settled,
                           s.no_ak, s.no_kq, s.single_k, s.single_q, s.ctls, s.stp});
        v.insert(v.end(), std::begin(s.cert), std::end(s.cert));
        v.insert(v.end(), std::begin(s.prob), std::end(s.prob));
      }
    v.insert(v.end(), std::begin(r.miss), std::end(r.miss));
    v.insert(v.end(), std::begin(r.sum_hcp), std::end(r.sum_hcp));
    for (const pb_hand& h : r.hand)
      v.insert(v.end(), {h.cards, h.hcp_min, h.hcp_max, h.exp_hcp, h.tpn_min, h.tpn_max, h.tps_min, h.tps_max,
                         h.tps_suit, h.pen_x, h.pa_min, h.pa_max, h.cert_hcp, h.info[0], h.tps_set});
    for (const signal_record& sr : r.signals)
      for (const auto& suit : sr.suits)
        for (const signal_entry& e : suit) v.insert(v.end(), {e.kind, e.card});
    for (const rel_list& list : r.rels) v.push_back(static_cast<int>(list.count()));
    return v;
  }
  // The suit's values in both slots.
  static std::vector<int> suit_picture(int suit) {
    // The certainties are not part of this picture, so a test comparing it allows a later fact to
    // move them while lengths, points and chances stay put.
    std::vector<int> v;
    for (const auto& hand : pb().suit) {
      const pb_suit& s = hand[suit];
      v.insert(v.end(), {s.min_len, s.max_len, s.exp, s.exp100, s.points, s.fx, s.settled});
      v.insert(v.end(), std::begin(s.prob), std::end(s.prob));
    }
    return v;
  }

  // What every fact and every pass must leave true.
  static void expect_consistent(const std::string& after) {
    const play_know& r = pb();
    for (int slot = 0; slot < 2; ++slot)
      for (int suit = 0; suit < 4; ++suit) {
        const pb_suit& s = r.suit[slot][suit];
        const std::string where = after + " slot " + std::to_string(slot) + " suit " + std::to_string(suit);
        EXPECT_LE(s.min_len, s.max_len) << where;
        EXPECT_LE(100 * s.min_len, s.exp100) << where;
        EXPECT_LE(s.exp100, 100 * s.max_len) << where;
        // exp is exp100 rounded half up to tenths: 250 gives 25 and 255 gives 26. Code that writes
        // one of the two has to write the other.
        EXPECT_EQ(s.exp, (s.exp100 + 5) / 10) << where;
        for (int rank = 0; rank < 13; ++rank) {
          EXPECT_LE(s.prob[rank], 100) << where << " rank " << rank;
          const int owner = card_owner(make_card(rank, suit));
          // This holds for the declaring side's record, where the cards of South and North have
          // left the pool. It does not suit a defender's record, in which declarer's cards are
          // still hidden and have chances.
          if (owner == SOUTH || owner == NORTH) {
            EXPECT_EQ(s.prob[rank], 0) << where << " rank " << rank;
          }
        }
      }
  }
};

// ---- the record and its lifecycle -------------------------------------------

TEST_F(PlayKnow, TheSplitSharesEveryUnseenCardEvenly) {
  EXPECT_EQ(know_player_of_slot(SOUTH, 0), WEST);
  EXPECT_EQ(know_player_of_slot(SOUTH, 1), EAST);
  EXPECT_EQ(know_slot_of(SOUTH, EAST), 1);
  EXPECT_EQ(know_slot_of(SOUTH, NORTH), 0);  // every other seat reads slot 0
  const play_know& r = pb();
  EXPECT_EQ(r.miss[SPADES], 6);
  EXPECT_EQ(r.sum_hcp[SPADES], 100);
  EXPECT_EQ(r.miss[DIAMONDS], 5);
  EXPECT_EQ(r.sum_hcp[DIAMONDS], 62);
  for (int slot = 0; slot < 2; ++slot) {
    const pb_suit& spades = r.suit[slot][SPADES];
    // Six unseen spades at 50 per cent each make 300 hundredths, three cards. The five diamonds
    // make 250 in the same way.
    EXPECT_EQ(spades.exp, 30);
    EXPECT_EQ(spades.exp100, 300);
    EXPECT_EQ(spades.points, 50);
    EXPECT_EQ(spades.max_len, 6);
    EXPECT_EQ(spades.cert[PC_LENGTH], CERT_FIRST);
    for (int rank = 0; rank < 13; ++rank) {
      const bool unseen = rank >= 7;  // nine to ace
      EXPECT_EQ(spades.prob[rank], unseen ? 50 : 0) << slot << " " << rank;
    }
    const pb_suit& diamonds = r.suit[slot][DIAMONDS];
    EXPECT_EQ(diamonds.exp, 25);
    EXPECT_EQ(diamonds.exp100, 250);
    EXPECT_EQ(diamonds.points, 31);  // ace 43 and queen 19, halved
    EXPECT_EQ(r.hand[slot].cards, 13);
    // South and North hold the ace and king of hearts (74), the king and jack of diamonds (38) and
    // the ace and king of clubs (74), together 186. Of 400 points 214 are unseen. Either hidden
    // hand could hold them all, so 214 is the upper limit of both, and half of it, 107, is what
    // each is expected to hold.
    EXPECT_EQ(r.hand[slot].hcp_max, 400 - 186);  // South's and North's honours
    EXPECT_EQ(r.hand[slot].exp_hcp, 107);
  }
  // The state right after the split is kept as the start of the first trick.
  EXPECT_EQ(picture(get_previous_pb()), picture(r));
  expect_consistent("split");
}

TEST_F(PlayKnow, TheCardChanceFollowsTheHandThatCanHoldTheSuit) {
  EXPECT_EQ(get_card_prob(card_of("sA")), 50);
  // The limit is set by hand without a consistency pass, so the stored chance is still 50. The
  // answer of 100 shows that the length limits are looked at before the chance.
  pb().suit[1][SPADES].max_len = 0;
  EXPECT_EQ(get_card_prob(card_of("sA")), 100);
  EXPECT_EQ(get_card_prob(card_of("s2")), 100);  // even a card South can see
  pb().suit[0][SPADES].max_len = 0;
  // The answer is the chance of slot 0. With both hands at zero its own limit decides, and the
  // result is 0 instead of the 100 that East's limit alone gave.
  EXPECT_EQ(get_card_prob(card_of("sA")), 0);
  EXPECT_EQ(get_card_prob_of(WEST, HEARTS, RANK_QUEEN), 50);
  // A hand the viewer sees is answered from its real cards, as a plain 100 or 0.
  EXPECT_EQ(get_card_prob_of(SOUTH, HEARTS, RANK_ACE), 100);
  EXPECT_EQ(get_card_prob_of(NORTH, HEARTS, RANK_ACE), 0);
}

TEST_F(PlayKnow, DummySharesTheDeclarersRecord) {
  play_know& south = pb();
  // count1 serves as a marker here: had starting dummy's knowledge cleared the shared record, it
  // would be 0 afterwards and everything declarer had learned would be gone.
  south.hand[0].count1 = 7;
  init_play_know(NORTH, 0);
  EXPECT_EQ(south.hand[0].count1, 7);
  set_active_player(WEST, 0);
  EXPECT_NE(&get_current_pb(), &south);
  // Trick 13 stands for the trick in play. The record becomes South's again while the active
  // player stays North, so the record's owner must not be used to tell who is active.
  set_active_player(NORTH, 13);
  EXPECT_EQ(&get_current_pb(), &south);
  EXPECT_EQ(get_active_player(), NORTH);
  EXPECT_EQ(active_slot_of(WEST), 0);
  EXPECT_EQ(active_slot_of(SOUTH), -1);
}

TEST_F(PlayKnow, DefendersAreNumberedFromDeclarersLeft) {
  sink.clear();
  EXPECT_EQ(player_to_defense(WEST), 0);
  EXPECT_EQ(player_to_defense(EAST), 1);
  EXPECT_FALSE(sink.monitor_has("inv player_to_defense"));
  // A seat that does not defend is reported but still gets 0, the number of West. A caller that
  // goes on to write with this number has to check the seat itself.
  EXPECT_EQ(player_to_defense(SOUTH), 0);
  EXPECT_TRUE(sink.monitor_has("inv player_to_defense 2\n"));
}

TEST_F(PlayKnow, AnInvalidTrickReadsTheCurrentOne) {
  sink.clear();
  // Tricks are numbered 0 to 12, so 13 is the first number past the end. A wrong number falls back
  // to the current record instead of reading outside the array.
  EXPECT_EQ(&get_pb_of_trick(13), &get_current_pb());
  EXPECT_TRUE(sink.monitor_has("-- inv tr 13\n"));
  EXPECT_EQ(&get_pb_of_trick(-2), &get_current_pb());
}

TEST_F(PlayKnow, ATrickIsBuiltFromTheOneBeforeAndRebuiltAfterAnUndo) {
  // Five tricks: South wins the first, West the second and third, North the
  // fourth, West the fifth.
  ASSERT_EQ(driver_play_cards("c4 c6 cA  s3 sA s2 s9  cJ c5 c7 c2  cT cK c8 c3  s4 sT s5 sK"), 19);
  // The lead and these 19 cards make 20, five full tricks. Counting starts at 0, so trick 5 is the
  // sixth and has no card yet.
  ASSERT_EQ(get_trick_nr(), 5);
  // A trick's record starts as a copy of the one before it, so the tricks are activated in rising
  // order. The fact that follows then lands in trick 4.
  for (int t = 1; t <= 4; ++t) set_active_player(SOUTH, t);
  know_min_length(WEST, HEARTS, 3);
  const std::vector<int> fourth = picture(get_pb_of_trick(4));
  // This imitates a mark left over from play that was taken back. Activating trick 5 has to clear
  // it, or trick 6 would pass as built and keep outdated knowledge.
  get_pb_of_trick(6).built = 1;

  set_active_player(SOUTH, 5);
  EXPECT_EQ(get_pb_of_trick(5).built, 1);
  EXPECT_EQ(get_pb_of_trick(6).built, 0);
  std::vector<int> fifth = picture(get_pb_of_trick(5));
  // Equality is expected although cards were played, because this test never takes them out with
  // know_card_gone; the copy is all that happens.
  EXPECT_EQ(fifth, fourth);
  EXPECT_EQ(&get_previous_pb(), &get_pb_of_trick(4));

  // What trick 5 learned goes with the undo; the same cards start again from trick 4.
  know_shows_out(EAST, DIAMONDS);
  EXPECT_NE(picture(get_current_pb()), fourth);
  reset_trick_know();
  EXPECT_EQ(get_pb_of_trick(5).built, 0);
  // The undo has cleared the built mark, and this activation is what copies trick 4 again. The
  // current record is read only after it.
  set_active_player(SOUTH, 13);
  EXPECT_EQ(picture(get_current_pb()), fourth);
}

TEST_F(PlayKnow, AnUndoAtTheTrickKnowledgeBeganGoesBackToTheTrickBefore) {
  // West's knowledge begins at the third trick.
  ASSERT_EQ(driver_play_cards("c4 c6 cA  s3 sA s2 s9"), 7);
  // Eight cards are played, so trick 2 is about to start. West has no record of its own for an
  // earlier trick that an undo could return to.
  init_play_know(WEST, 2);
  set_active_player(WEST, 2);
  for (int card = 0; card < 52; ++card)
    if (card_owner(card) == WEST || card_owner(card) == NORTH) know_card_gone(card_suit(card), card_rank(card));
  init_unseen_split(WEST);
  const std::vector<int> split = picture(get_current_pb());
  // The split stores its result in the record of the trick before as well, which gives the undo
  // below something to go back to.
  EXPECT_EQ(picture(get_pb_of_trick(1)), split);
  ASSERT_EQ(driver_play_cards("cJ"), 1);
  ASSERT_EQ(get_trick_nr(), 2);
  know_min_length(SOUTH, HEARTS, 4);
  EXPECT_NE(picture(get_current_pb()), split);
  reset_trick_know();
  // The record is read straight after the undo, without a new activation, so the undo itself must
  // have put the split back.
  EXPECT_EQ(picture(get_pb_of_trick(2)), split);
}

TEST_F(PlayKnow, SamplingWorksOnACopy) {
  const std::vector<int> before = picture(pb());
  // The second cycle shows that the facts tried in the first left nothing behind and that saving
  // works again after a restore. clear_current_saved then ends the sampling without touching the
  // record.
  for (int cycle = 0; cycle < 2; ++cycle) {
    save_current_know();
    EXPECT_TRUE(is_sampling());
    know_shows_out(WEST, SPADES);
    know_hcp(EAST, 100, 110, 120, 120);
    restore_current_know();
    EXPECT_EQ(picture(pb()), before) << cycle;
  }
  clear_current_saved();
  EXPECT_FALSE(is_sampling());
  EXPECT_EQ(picture(pb()), before);
}

TEST_F(PlayKnow, NoRecordBeforeTheStartOrWithoutAContract) {
  reset_engine_for_test();
  set_window_sink(&sink);
  set_active_player(WEST, 13);  // nothing allocated yet
  EXPECT_EQ(get_current_pb().miss[0], 0);
  // With no record allocated the fact has nowhere to go. It must be dropped, and the reads before
  // and after it must still find zeros.
  know_min_length(WEST, HEARTS, 3);
  EXPECT_EQ(get_pb_of_trick(0).suit[0][HEARTS].min_len, 0);

  deal(PLAY_DEAL);
  start_viewer(SOUTH);
  set_declarer(NO_SEAT);  // no contract: West would take a fourth viewer's place
  sink.clear();
  set_active_player(WEST, 13);
  EXPECT_TRUE(sink.monitor_has("set_active_player: no contract for"));
  init_play_know(WEST, 0);
  // South's record has between five and eight unseen cards in every suit. A count of 0 therefore
  // shows that neither South's values are read nor a split was made for West.
  EXPECT_EQ(get_pb_of_trick(0).miss[0], 0);
}

TEST_F(PlayKnow, ANewDealEmptiesThePlayKnowledge) {
  add_rel_item(*get_rel_list(1, 2), {SPADES, REL_GE, 30}, NO_TERM, NO_TERM, {HEARTS, 0, 0});
  ASSERT_EQ(get_rel_list(1, 2)->count(), 1u);
  reset_deal(true, false, false);
  EXPECT_EQ(get_rel_list(1, 2)->count(), 0u);
  // The current record must match a value-initialised one, so a field added to play_know and to
  // picture is expected to be zero after a new deal.
  EXPECT_EQ(picture(get_current_pb()), picture(play_know{}));
}

// ---- facts, ranges and consistency --------------------------------------------

TEST_F(PlayKnow, LengthFactsMoveBothHandsRanges) {
  struct row {
    const char* name;
    bool max;
    int n;
    int west_min, west_max, east_min, east_max;
  };
  const row rows[] = {
      {"min 3", false, 3, 3, 8, 0, 5},
      {"max 2", true, 2, 0, 2, 6, 8},
      {"min above the unseen cards", false, 10, 8, 8, 0, 0},
  };
  // Eight hearts are unseen, and what one hand must hold the other cannot. A minimum of 3 for West
  // leaves East at most 5, a maximum of 2 leaves East at least 6, and a minimum of 10 is cut to 8.
  for (const row& r : rows) {
    SetUp();
    if (r.max) know_max_length(WEST, HEARTS, r.n);
    else know_min_length(WEST, HEARTS, r.n);
    EXPECT_EQ(suit_of(WEST, HEARTS).min_len, r.west_min) << r.name;
    EXPECT_EQ(suit_of(WEST, HEARTS).max_len, r.west_max) << r.name;
    EXPECT_EQ(suit_of(EAST, HEARTS).min_len, r.east_min) << r.name;
    EXPECT_EQ(suit_of(EAST, HEARTS).max_len, r.east_max) << r.name;
    expect_consistent(r.name);
  }
}

TEST_F(PlayKnow, AHandWithEveryOtherCardLeavesNoneOfTheSuit) {
  // West holds eight hearts; five more cards leave East four clubs at least.
  know_min_length(WEST, HEARTS, 8);
  // Eight hearts leave West 13 - 8 = 5 other cards, which caps its spades at 5. Six are unseen, so
  // at least one is East's.
  EXPECT_EQ(suit_of(WEST, SPADES).max_len, 5);
  EXPECT_EQ(suit_of(EAST, SPADES).min_len, 1);
  EXPECT_EQ(suit_of(EAST, HEARTS).max_len, 0);
  // East, holding no heart, has 1 per cent of each.
  EXPECT_EQ(suit_of(EAST, HEARTS).prob[RANK_QUEEN], 1);
  // A range that reaches zero still leaves 99 and 1, because the suit has not been settled.
  // Compare the exact 100 and 0 after know_shows_out in the next test.
  EXPECT_EQ(suit_of(WEST, HEARTS).prob[RANK_QUEEN], 99);
  expect_consistent("min 8");
}

TEST_F(PlayKnow, ShowingOutSettlesTheSuit) {
  sink.clear();
  set_monitor_entry(CH_PLAY_KNOW, 2, true, false, false);
  know_shows_out(EAST, HEARTS);
  EXPECT_TRUE(sink.monitor_has("++ East has no card in Heart\n")) << sink.monitor_text;
  for (int rank = 0; rank < 13; ++rank) {
    const bool unseen = rank >= 4 && rank != RANK_KING && rank != RANK_ACE;  // six to queen, and the two
    const bool unseen_card = unseen || rank == 0;
    EXPECT_EQ(suit_of(WEST, HEARTS).prob[rank], unseen_card ? 100 : 0) << rank;
    EXPECT_EQ(suit_of(EAST, HEARTS).prob[rank], 0) << rank;
  }
  EXPECT_EQ(suit_of(WEST, HEARTS).fx, 1);
  EXPECT_EQ(suit_of(WEST, HEARTS).min_len, 8);
  EXPECT_EQ(suit_of(WEST, HEARTS).exp, 80);
  EXPECT_EQ(suit_of(EAST, HEARTS).max_len, 0);
  EXPECT_TRUE(is_suit_settled(HEARTS));
  expect_consistent("shows out");

  // Nothing later changes a settled suit.
  const std::vector<int> settled = suit_picture(HEARTS);
  sink.clear();
  // This contradicts the settled suit and has to be reported and dropped. The calls after it try
  // the other ways in: a maximum, an expected length, a card chance, the opposite show-out and a
  // repeated one.
  know_min_length(EAST, HEARTS, 2);
  EXPECT_TRUE(sink.monitor_has("pb error: East may not own a Heart any more!")) << sink.monitor_text;
  know_max_length(WEST, HEARTS, 3);
  know_exp_length(WEST, HEARTS, 50, 120, "test");
  know_card_prob(WEST, HEARTS, RANK_QUEEN, 40, true, "test");
  know_shows_out(WEST, HEARTS);
  EXPECT_TRUE(sink.monitor_has("pb error: West must still own a Heart!")) << sink.monitor_text;
  know_shows_out(EAST, HEARTS);
  eval_card(0);
  // Spades are settled too, which gives East six known spades, so the next pass has real work to
  // do and still must leave the hearts alone.
  know_shows_out(WEST, SPADES);
  eval_card(1);
  EXPECT_EQ(suit_picture(HEARTS), settled);
  expect_consistent("after settling");
}

TEST_F(PlayKnow, AHandWhoseKnownSuitsHoldAllItsCardsShowsOutOfTheRest) {
  // With three tricks gone East holds ten cards: eight hearts and two clubs
  // leave it no spade and no diamond.
  for (pb_hand& h : pb().hand) h.cards = 10;
  // East's clubs are fixed by hand at exp 20, two cards. West's show-out then gives East all eight
  // hearts, and 8 + 2 uses up its ten cards.
  pb_suit& clubs = suit_of(EAST, CLUBS);
  clubs.fx = 1;
  clubs.exp = 20;
  know_shows_out(WEST, HEARTS);
  EXPECT_EQ(suit_of(EAST, SPADES).max_len, 0);
  EXPECT_EQ(suit_of(WEST, SPADES).fx, 1);
  EXPECT_EQ(suit_of(WEST, DIAMONDS).fx, 1);
  EXPECT_TRUE(is_suit_settled(SPADES));
}

TEST_F(PlayKnow, PointsAreWidenedAndKeptWithinTheRange) {
  struct row {
    int exp, want_exp;
  };
  for (const row& r : {row{105, 105}, row{120, 109}, row{90, 101}}) {
    SetUp();
    // The limits 100 and 110 are widened by 4 on each side to 96 and 114. An expected value
    // outside the given limits is pulled to one inside them, so 120 becomes 109 and 90 becomes
    // 101, while 105 stays.
    know_hcp(WEST, 100, r.exp, 120, 110);
    EXPECT_EQ(hand_of(WEST).hcp_min, 96) << r.exp;
    EXPECT_EQ(hand_of(WEST).hcp_max, 114) << r.exp;
    EXPECT_EQ(hand_of(WEST).exp_hcp, r.want_exp) << r.exp;
    EXPECT_EQ(hand_of(WEST).cert_hcp, 120) << r.exp;
    // East holds what West's range leaves.
    EXPECT_EQ(hand_of(EAST).hcp_min, 214 - 114) << r.exp;
    EXPECT_EQ(hand_of(EAST).hcp_max, 214 - 96) << r.exp;
  }
}

TEST_F(PlayKnow, TrickPointsAreWidened) {
  know_trick_points(WEST, 4, 30, 35, 0, 0, 0);
  // Suit 4 fills the tpn fields and is widened by 3 on each side, from 30 and 35 to 27 and 38. A
  // real suit, as in the next call, fills the tps fields with the limits as given.
  EXPECT_EQ(hand_of(WEST).tpn_min, 27);
  EXPECT_EQ(hand_of(WEST).tpn_max, 38);
  know_trick_points(EAST, SPADES, 60, 90, 2, 40, 50);
  EXPECT_EQ(hand_of(EAST).tps_min, 60);
  EXPECT_EQ(hand_of(EAST).tps_max, 90);
  EXPECT_EQ(hand_of(EAST).tps_suit, SPADES);
  EXPECT_EQ(hand_of(EAST).pa_max, 50);
  EXPECT_EQ(hand_of(EAST).tps_set, 1);
}

TEST_F(PlayKnow, ADefenderKeepsThreeSignalsASuit) {
  set_monitor_entry(CH_PLAY_KNOW, 1, true, false, false);
  know_signal_flag(EAST, SPADES, SIG_HIGH_ENCOURAGES, card_of("s9"));
  know_signal_flag(EAST, SPADES, SIG_LOW_EVEN, card_of("sT"));
  know_signal_flag(EAST, SPADES, SIG_PREF_HIGH, card_of("sJ"));
  const std::vector<int> three = picture(pb());
  sink.clear();
  know_signal_flag(EAST, SPADES, SIG_HIGH_ODD, card_of("s9"));
  // The fourth signal is reported and dropped, so the first three keep their places and none is
  // overwritten.
  EXPECT_TRUE(sink.monitor_has("? already three signals used !\n"));
  EXPECT_EQ(picture(pb()), three);
  const signal_entry* east = pb().signals[1].suits[SPADES];
  EXPECT_EQ(east[2].kind, SIG_PREF_HIGH);
  EXPECT_EQ(pb().signals[0].suits[SPADES][0].kind, SIG_NONE);
  // Only a defender signals.
  sink.clear();
  know_signal_flag(NORTH, SPADES, SIG_HIGH_ODD, card_of("s2"));
  EXPECT_TRUE(sink.monitor_has("inv player_to_defense 0"));
  // player_to_defense answers 0 for North, which is also West's number. The unchanged record shows
  // that the signal was not entered under West.
  EXPECT_EQ(picture(pb()), three);
}

TEST_F(PlayKnow, ATooLargeMinimumIsCutToTheCardsTheHandCanHold) {
  // Ten cards left; three unseen spades.
  play_know& r = pb();
  // The record is set up by hand to look like a later stage that is still consistent: three unseen
  // spades at 50 per cent make exp100 150 and exp 15 in both hands.
  for (pb_hand& h : r.hand) h.cards = 10;
  r.miss[SPADES] = 3;
  for (auto& hand : r.suit) {
    hand[SPADES].max_len = 3;
    hand[SPADES].exp100 = 150;
    hand[SPADES].exp = 15;
  }
  set_monitor_entry(CH_DEBUG, 1, true, false, false);
  sink.clear();
  set_min_length(0, SPADES, 5);
  EXPECT_TRUE(sink.monitor_has("new_min 5 S too large!")) << sink.monitor_text;
  // The 5 is cut to the three spades still unseen. West then has them all, which takes East's
  // maximum down to 0.
  EXPECT_EQ(r.suit[0][SPADES].min_len, 3);
  EXPECT_EQ(r.suit[1][SPADES].max_len, 0);
  EXPECT_EQ(r.suit[1][SPADES].min_len, 0);
}

TEST_F(PlayKnow, FactsAboutSeenHandsChangeNothing) {
  const std::vector<int> before = picture(pb());
  // Each of these functions has to stop when active_slot_of gives -1; a missing test would write
  // in front of the record's arrays.
  for (int seat : {NORTH, SOUTH}) {
    know_min_length(seat, HEARTS, 3);
    know_max_length(seat, SPADES, 1);
    know_exp_length(seat, CLUBS, 50, 120, "test");
    know_length_range(seat, CLUBS, 2, 40, 120, 5);
    know_card_prob(seat, SPADES, RANK_ACE, 90, true, "test");
    know_card_prob_high(seat, SPADES, RANK_KING, 90, true, "test");
    know_deny_comb(seat, SPADES, RANK_ACE, "test");
    know_unlikely_single(seat, SPADES, RANK_KING, "test");
    know_shown_stopper(seat, SPADES, 2);
    know_hcp(seat, 100, 110, 120, 120);
    know_trick_points(seat, 4, 30, 35, 0, 0, 0);
    know_shows_out(seat, HEARTS);
  }
  EXPECT_EQ(picture(pb()), before);
}

TEST_F(PlayKnow, CardFactsSetChancesAndCertainties) {
  know_card_prob(WEST, SPADES, RANK_QUEEN, 80, true, "test");
  EXPECT_EQ(suit_of(WEST, SPADES).prob[RANK_QUEEN], 80);
  EXPECT_EQ(suit_of(WEST, SPADES).cert[PC_QUEEN], 80);  // an opponent of the viewer
  EXPECT_EQ(suit_of(WEST, SPADES).cert[PC_GENERAL], CERT_FIRST + 1);
  // Taken after the queen's fact and just before the ace's, so that the difference below comes
  // from the ace alone: its chance rises from 50 to 90.
  const int points = hand_of(EAST).exp_hcp;
  know_card_prob_high(EAST, SPADES, RANK_ACE, 90, false, "test");
  EXPECT_EQ(suit_of(EAST, SPADES).prob[RANK_ACE], 90);
  EXPECT_EQ(hand_of(EAST).exp_hcp, points + 17);  // 43 x 40 / 100
  // A card the viewer sees keeps no chance.
  know_card_prob(WEST, SPADES, 0, 60, false, "test");
  EXPECT_EQ(suit_of(WEST, SPADES).prob[0], 0);
  // The rank names the higher card of the denied pair: the king sets no_kq and leaves no_ak alone.
  know_deny_comb(WEST, SPADES, RANK_KING, "test");
  know_unlikely_single(WEST, SPADES, RANK_QUEEN, "test");
  know_shown_stopper(WEST, DIAMONDS, 3);
  EXPECT_EQ(suit_of(WEST, SPADES).no_kq, 1);
  EXPECT_EQ(suit_of(WEST, SPADES).no_ak, 0);
  EXPECT_EQ(suit_of(WEST, SPADES).single_q, 1);
  EXPECT_EQ(suit_of(WEST, DIAMONDS).stp, 3);
  know_exp_length(EAST, SPADES, 40, 2, "test");
  EXPECT_EQ(suit_of(EAST, SPADES).exp100, 400);
  EXPECT_EQ(suit_of(EAST, SPADES).cert[PC_LENGTH], CERT_FIRST + 2);
  // Seven cards are more than the six unseen spades, so the call is ignored and the earlier four
  // cards stand.
  know_exp_length(EAST, SPADES, 70, 120, "test");  // outside the range: kept
  EXPECT_EQ(suit_of(EAST, SPADES).exp, 40);
}

TEST_F(PlayKnow, TheConsistencyPassKeepsTheRecordSound) {
  struct step {
    const char* name;
    void (*run)();
  };
  const step steps[] = {
      {"min", [] { know_min_length(WEST, HEARTS, 5); }},
      {"pass", [] { eval_card(0); }},
      {"exp", [] { know_exp_length(EAST, SPADES, 50, 120, "test"); }},
      {"pass", [] { eval_card(1); }},
      {"prob", [] { know_card_prob_high(WEST, DIAMONDS, RANK_ACE, 95, true, "test"); }},
      {"hcp", [] { know_hcp(EAST, 20, 40, 80, 60); }},
      {"pass", [] { eval_card(0); }},
      {"max", [] { know_max_length(EAST, CLUBS, 4); }},
      {"out", [] { know_shows_out(EAST, DIAMONDS); }},
      {"pass", [] { eval_card(2); }},
      {"range", [] { know_length_range(WEST, SPADES, 1, 20, 80, 3); }},
      {"pass", [] { eval_card(0); }},
  };
  // Empty until diamonds are settled, which the step in which East shows out has to bring about at
  // the latest. From then on each later step is compared with the picture taken at that moment.
  std::vector<int> diamonds;
  for (const step& s : steps) {
    s.run();
    expect_consistent(s.name);
    if (!diamonds.empty()) {
      EXPECT_EQ(suit_picture(DIAMONDS), diamonds) << s.name;
    }
    if (is_suit_settled(DIAMONDS) && diamonds.empty()) diamonds = suit_picture(DIAMONDS);
  }
  EXPECT_EQ(suit_of(EAST, CLUBS).max_len, 4);
  // Seven clubs are unseen, so East's maximum of 4 leaves West at least 3, and the later steps
  // must not loosen that.
  EXPECT_EQ(suit_of(WEST, CLUBS).min_len, 3);
}

TEST_F(PlayKnow, BalancingFollowsTheCertainties) {
  struct row {
    const char* name;
    int target, a, b, cert_a, cert_b;
    int want_a, want_b, want_cert_a, want_cert_b;
  };
  const row rows[] = {
      {"close", 100, 50, 49, 40, 80, 50, 49, 40, 80},
      {"a far less certain", 100, 40, 40, 40, 80, 60, 40, 80, 80},
      {"a a little less certain", 100, 40, 40, 40, 45, 47, 47, 45, 45},
      {"b less certain", 100, 40, 40, 80, 40, 47, 47, 80, 80},
      {"equal", 100, 40, 41, 40, 40, 49, 51, 41, 41},
      {"below zero", 10, 5, 30, 40, 120, 0, 10, 120, 120},
  };
  // The return value is the gap before balancing. A gap of 1 changes nothing. With a gap of 20 and
  // a far less certain, at 40 against 80, a takes all of it and becomes 60. In the next two rows
  // both values move by 7, a third of 20 rounded, and so reach 94, not 100. Equal certainties
  // close a gap of 19 with 9 and 10 and end one step higher. In the last row a would fall to 5 -
  // 25 = -20, so it stops at 0 and b gets the whole target of 10.
  for (const row& r : rows) {
    int16_t a = static_cast<int16_t>(r.a), b = static_cast<int16_t>(r.b);
    uint8_t ca = static_cast<uint8_t>(r.cert_a), cb = static_cast<uint8_t>(r.cert_b);
    EXPECT_EQ(balance_pair(r.target, a, b, ca, cb), std::abs(r.target - r.a - r.b)) << r.name;
    EXPECT_EQ(a, r.want_a) << r.name;
    EXPECT_EQ(b, r.want_b) << r.name;
    EXPECT_EQ(ca, r.want_cert_a) << r.name;
    EXPECT_EQ(cb, r.want_cert_b) << r.name;
  }
  // Halves and more round away from zero on both sides, where plain integer division would cut -5
  // / 3 to -1.
  EXPECT_EQ(div_round(5, 3), 2);
  EXPECT_EQ(div_round(-5, 3), -2);
  EXPECT_EQ(div_round(3, 2), 2);
  EXPECT_EQ(div_round(-3, 2), -2);
  EXPECT_EQ(div_round(4, 3), 1);
}

TEST_F(PlayKnow, ASuitTheViewerSeesWhollyIsSettledAtTheSplit) {
  reset_engine_for_test();
  set_window_sink(&sink);
  deal(DIAMONDS_SEEN);
  start_viewer(SOUTH);
  EXPECT_TRUE(is_suit_settled(DIAMONDS));
  EXPECT_EQ(pb().miss[DIAMONDS], 0);
  const std::vector<int> diamonds = suit_picture(DIAMONDS);
  // No diamond is unseen, so there is nothing to share out. The passes of all these kinds, and the
  // transfer close below, have to skip the suit.
  for (int kind = 0; kind < 5; ++kind) {
    eval_card(kind);
    expect_consistent("eval_card");
  }
  know_exp_length(WEST, DIAMONDS, 0, 120, "test");
  trans_bid_know_finish();
  EXPECT_EQ(suit_picture(DIAMONDS), diamonds);
}

TEST_F(PlayKnow, TheTransferCloseRepairsImpossibleMinima) {
  sink.clear();
  set_monitor_entry(CH_PLAY_KNOW, 1, true, false, false);
  play_know& r = pb();
  // Minima of 6 and 5 need eleven hearts where eight are unseen. The close cannot tell which one
  // is wrong, so it drops West's to 0 and opens East's maximum to 8.
  r.suit[0][HEARTS].min_len = 6;
  r.suit[1][HEARTS].min_len = 5;
  trans_bid_know_finish();
  EXPECT_TRUE(sink.monitor_has("! suit Heart: inconsistent min_length\n")) << sink.monitor_text;
  EXPECT_EQ(r.suit[0][HEARTS].min_len, 0);
  EXPECT_EQ(r.suit[1][HEARTS].max_len, 8);
  EXPECT_EQ(r.hand[0].info[0], 1);
  // The close also copies the record to the one before the first trick, so that an undo returns to
  // the state with the auction's knowledge in it.
  EXPECT_EQ(picture(get_previous_pb()), picture(r));
  expect_consistent("finish");
}

// ---- the start from the auction and the lesson ---------------------------------

TEST_F(PlayKnow, PointDefinitionsAreStretchedAndTheRestGoesToTheOtherHand) {
  struct row {
    int a, west, east;
  };
  const int lengths[4] = {};
  // Of the 200 points passed in, West's 150 leave 50 for East, and both results come out 10
  // higher, at 160 and 60. West's 60 leaves 140, and both come out 8 higher.
  for (const row& r : {row{150, 160, 60}, row{60, 68, 148}}) {
    SetUp();
    uint16_t values[4] = {static_cast<uint16_t>(r.a), 0, 0, 0};
    // The entry holds a pointer to the values and no copy, so the array must live as long as the
    // entry is used.
    const def_entry item = {DEF_EXP_POINTS, WEST, values, nullptr};
    apply_def_item(item, SOUTH, 200, lengths);
    EXPECT_EQ(hand_of(WEST).exp_hcp, r.west) << r.a;
    EXPECT_EQ(hand_of(EAST).exp_hcp, r.east) << r.a;
  }
  SetUp();
  uint16_t range[4] = {110, 120, 130, 0};
  apply_def_item({DEF_POINTS_RANGE, EAST, range, nullptr}, SOUTH, 200, lengths);
  // These limits are taken as they are, unlike those of know_hcp, which are widened. The expected
  // 120 still becomes 124.
  EXPECT_EQ(hand_of(EAST).hcp_min, 110);
  EXPECT_EQ(hand_of(EAST).hcp_max, 130);
  EXPECT_EQ(hand_of(EAST).exp_hcp, 124);
  EXPECT_EQ(hand_of(WEST).exp_hcp, 84);  // 80 stretched
}

TEST_F(PlayKnow, LengthDefinitionsAboutTheHiddenHands) {
  const bid_know& south = *get_best_know(SOUTH, SOUTH);
  const bid_know& north = *get_best_know(SOUTH, NORTH);
  ASSERT_EQ(south.suits[HEARTS].exp_len, 30);
  ASSERT_EQ(north.suits[HEARTS].exp_len, 20);
  // Tenths of a card per suit that South and North leave to the hidden hands. For hearts that is
  // 130 - 30 - 20 = 80, so West's 50 leaves East 30.
  const int lengths[4] = {130 - south.suits[CLUBS].exp_len - north.suits[CLUBS].exp_len, 50, 80, 70};
  uint16_t hearts[4] = {HEARTS, 50, 0, 0};
  apply_def_item({DEF_EXP_LENGTH, WEST, hearts, nullptr}, SOUTH, 200, lengths);
  EXPECT_EQ(suit_of(WEST, HEARTS).exp, 50);
  EXPECT_EQ(suit_of(WEST, HEARTS).cert[PC_LENGTH], 120);
  EXPECT_EQ(suit_of(EAST, HEARTS).exp, 30);

  // Items about the seen hands, unknown kinds and suits out of range do nothing.
  const std::vector<int> before = picture(pb());
  uint16_t big[4] = {HEARTS, 70, 0, 0};
  uint16_t wild[4] = {7, 30, 40, 50};
  // Values are unsigned 16-bit numbers, so -1 is stored as 65535. The suit check has to refuse it
  // however it is read back, before it is used as an index.
  uint16_t negative[4] = {static_cast<uint16_t>(-1), 30, 40, 50};
  const def_entry ignored[] = {
      {DEF_EXP_LENGTH, SOUTH, big, nullptr}, {DEF_EXP_LENGTH, NORTH, big, nullptr},
      {DEF_MIN_LENGTH, 7, big, nullptr},     {DEF_MIN_LENGTH, WEST, wild, nullptr},
      {DEF_LENGTH_RANGE, WEST, negative, nullptr}, {DEF_STOPPER, WEST, wild, nullptr},
      {21, WEST, big, nullptr},              {DEF_TOTAL_POINTS, WEST, wild, nullptr},
  };
  for (const def_entry& item : ignored) apply_def_item(item, SOUTH, 200, lengths);
  EXPECT_EQ(picture(pb()), before);

  uint16_t range[4] = {SPADES, 20, 35, 40};
  apply_def_item({DEF_LENGTH_RANGE, EAST, range, nullptr}, SOUTH, 200, lengths);
  // The limits arrive in tenths and are stored as whole cards, 20 as 2 and 40 as 4. With six
  // spades unseen, East's 4 leaves West at least 2.
  EXPECT_EQ(suit_of(EAST, SPADES).min_len, 2);
  EXPECT_EQ(suit_of(EAST, SPADES).max_len, 4);
  EXPECT_EQ(suit_of(EAST, SPADES).exp, 35);
  EXPECT_EQ(suit_of(WEST, SPADES).min_len, 2);
  uint16_t nt[4] = {NOTRUMP, 120, 0, 150};
  uint16_t stopper[4] = {CLUBS, 16, 0, 0};
  apply_def_item({DEF_TOTAL_POINTS, WEST, nt, nullptr}, SOUTH, 200, lengths);
  apply_def_item({DEF_STOPPER, WEST, stopper, nullptr}, SOUTH, 200, lengths);
  // The limits are the second and fourth value and are stored without the widening that
  // know_trick_points gives suit 4.
  EXPECT_EQ(hand_of(WEST).tpn_min, 120);
  EXPECT_EQ(hand_of(WEST).tpn_max, 150);
  EXPECT_EQ(suit_of(WEST, CLUBS).stp, 16);
}

TEST_F(PlayKnow, TheStepsDefinitionsAreAppliedTwiceAndTheTransferClosed) {
  set_monitor_entry(CH_PLAY_KNOW, 1, true, false, false);
  set_monitor_entry(CH_DEBUG, 1, true, false, false);
  sink.clear();
  adv_fill_base(SOUTH);
  EXPECT_TRUE(sink.monitor_has("--> adv_fill_base\n"));
  // The two closes stand for two rounds over the definitions, so a definition can build on what
  // others have already put into the record.
  EXPECT_EQ(sink.monitor_count("trans_bid_know_finish\n"), 2);

  uint16_t minimum[4] = {HEARTS, 50, 0, 0};
  const def_entry item = {DEF_MIN_LENGTH, WEST, minimum, nullptr};
  sink.clear();
  apply_step_defs(SOUTH, &item);
  EXPECT_EQ(sink.monitor_count("trans_bid_know_finish\n"), 2);
  EXPECT_EQ(sink.monitor_count("min len Heart: 5\n"), 2);
  EXPECT_EQ(suit_of(WEST, HEARTS).min_len, 5);

  // Dummy shares the declarer's record and fills nothing.
  sink.clear();
  apply_step_defs(NORTH, &item);
  // Without this stop, a call for North would apply the definitions to the shared record once
  // more, on top of declarer's knowledge.
  EXPECT_EQ(sink.monitor_count("trans_bid_know_finish"), 0);
}

TEST_F(PlayKnow, TheBiddingShownRecordHoldsTheDealtLengthsWithinOneCard) {
  reset_engine_for_test();
  set_window_sink(&sink);
  // North holds every spade, East five hearts.
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  set_dealer(SOUTH);
  driver_deal_hands("N:AKQJT98765432... .AKQJT.AKQJ.AKQJ .98765.T987.T987 .432.65432.65432");
  ASSERT_TRUE(driver_bid("1N P P P"));
  start_viewer(SOUTH);
  fill_bidding_shown(SOUTH);
  const bidding_shown_block& b = get_bidding_shown();
  // The range is the dealt length with one card either way, kept within 0 and 13: South's void
  // gives 0 to 1 and North's thirteen spades 12 to 13. This block is indexed by seat and not by
  // slot, so it covers the seen hands too.
  EXPECT_EQ(b.suit[SOUTH][SPADES].min_len, 0);
  EXPECT_EQ(b.suit[SOUTH][SPADES].max_len, 1);
  EXPECT_EQ(b.suit[NORTH][SPADES].min_len, 12);
  EXPECT_EQ(b.suit[NORTH][SPADES].max_len, 13);
  const pb_suit& east = b.suit[EAST][HEARTS];
  EXPECT_EQ(east.min_len, 4);
  EXPECT_EQ(east.max_len, 6);
  EXPECT_EQ(east.exp, 50);
  EXPECT_EQ(east.exp100, 500);
  EXPECT_EQ(east.cert[PC_LENGTH], 120);
  // Lengths come from the dealt cards, but points and card chances are copied from what South's
  // bidding knowledge says about East.
  const bid_know& mirror = *get_bid_know(SOUTH, EAST);
  EXPECT_EQ(b.hand[EAST].exp_hcp, mirror.pts);
  EXPECT_EQ(b.hand[EAST].hcp_max, mirror.pts_high);
  EXPECT_EQ(east.points, mirror.suits[HEARTS].points);
  EXPECT_EQ(east.prob[RANK_ACE], mirror.suits[HEARTS].prob[RANK_ACE]);
}

TEST_F(PlayKnow, ALeadIsSupportedByThePartnersSuitOrAsTheOnlyUnshownSuit) {
  struct row {
    const char* name;
    const char* hands;
    int suit;
    bool supported;
  };
  // South and North hold four hearts each and three of every other suit.
  const row rows[] = {
      {"partner's four spades", "N:862.Q654.765.K43 JT94.T98.AQJ.QJT 753.AKJ3.K98.A52 AKQ.72.T432.9876", SPADES, true},
      {"partner's three spades", "N:862.Q654.765.K43 JT9.T987.AQJ.QJT 753.AKJ3.K98.A52 AKQ4.2.T432.9876", SPADES, false},
      {"the declaring side's suit", "N:862.Q654.765.K43 JT94.T98.AQJ.QJT 753.AKJ3.K98.A52 AKQ.72.T432.9876", HEARTS, false},
  };
  // Hearts are the only suit the declaring side shows, so three suits are unshown and that ground
  // for support cannot apply. What is left is East's length in the suit led: four spades support
  // West's lead, three do not.
  for (const row& r : rows) {
    reset_engine_for_test();
    set_window_sink(&sink);
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
    set_dealer(SOUTH);
    driver_deal_hands(r.hands);
    ASSERT_TRUE(driver_bid("4H P P P")) << r.name;
    start_viewer(SOUTH);
    fill_bidding_shown(SOUTH);
    EXPECT_EQ(is_suit_lead_supported(r.suit, 0, WEST), r.supported) << r.name;
  }
}

TEST_F(PlayKnow, AnUnshownSuitIsTheOnlyOneTheDeclaringSideDidNotShow) {
  reset_engine_for_test();
  set_window_sink(&sink);
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  set_dealer(SOUTH);
  // South shows spades and hearts, North diamonds; clubs are left.
  driver_deal_hands("N:862.54.AQJ54.K43 JT9.T98.K762.QJT 7543.AKJ3.98.A52 AKQ.Q762.T3.9876");
  ASSERT_TRUE(driver_bid("4H P P P"));
  start_viewer(SOUTH);
  // The support test reads the lengths stored here, so the block must be filled after each new
  // deal and before the question is asked.
  fill_bidding_shown(SOUTH);
  // East has just three clubs, too few to support the lead by length, so the answer rests on clubs
  // being the one suit South and North did not show.
  EXPECT_TRUE(is_suit_lead_supported(CLUBS, 0, WEST));
  EXPECT_TRUE(is_suit_lead_supported(CLUBS, 1, WEST));  // dummy still holds its five diamonds
  // South shows four spades and East holds three, so neither ground applies.
  EXPECT_FALSE(is_suit_lead_supported(SPADES, 0, WEST));
}

}  // namespace
