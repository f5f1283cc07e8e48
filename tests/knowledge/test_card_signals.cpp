// What a played card shows: the spot limits, the signal situations of the
// conventions, the reading of follows, discards and leads, the signal kept
// for partner, and the texts.
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/auction.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/types.h"
#include "knowledge/card_signals.h"
#include "knowledge/conventions.h"
#include "knowledge/play_know.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// South declares hearts with North as dummy; East holds no club.
const char* const DEAL = "N:863.5432.AKQ.K43 K972.87.JT87654. T5.AKQJT9.9.AQJ2 AQJ4.6.32.T98765";
// A run of three-character elements between dashes: two letters name the element and the third is
// its choice, so "maH" is the element "ma" with choice H.
const char* const DEFAULT_SIGNALS = "-ldA-lwN-paA-pwN-dcC-maH-mcH-pcY-dsN-dnN-";

class CardSignals : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    deal("4H P P P");
  }
  // May be called again within a test to change the contract, which starts the engine afresh. The
  // sink and the seat kinds are set after the reset. A failed auction ends only this helper, not
  // the test.
  void deal(const char* calls) {
    reset_engine_for_test();
    set_window_sink(&sink);
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
    set_dealer(SOUTH);
    driver_deal_hands(DEAL);
    ASSERT_TRUE(driver_bid(calls));
  }
  // East-West's signals: the defaults with the elements changed ("maL").
  static void east_west_signals(std::initializer_list<const char*> elements) {
    // Starts from a fresh copy of the defaults, so changes do not add up from call to call: after
    // {"mcL"}, a call with {"dcN"} has "mcH" again.
    std::string code = DEFAULT_SIGNALS;
    for (const char* element : elements) {
      const size_t at = code.find(std::string(element, 2));
      ASSERT_NE(at, std::string::npos);
      code.replace(at, 3, element);
    }
    set_signal_conv_from_code(1, code.c_str());
  }
  // The cards of the viewer and of dummy are marked as gone before the unseen cards are split. The
  // viewer stays the active player afterwards, so a test must choose the player again before it
  // looks at a playbook.
  static void start_viewer(int viewer) {
    init_play_know(viewer, 0);
    set_active_player(viewer, 0);
    for (int card = 0; card < 52; ++card)
      if (card_owner(card) == viewer || card_owner(card) == get_dummy())
        know_card_gone(card_suit(card), card_rank(card));
    init_unseen_split(viewer);
  }
  // Reads a card as East's play in third seat (position 2, counted from 0), seen by South. The
  // card is only judged, not played, so a test can ask about several cards in the same trick.
  static int east(const char* card, signal_limits* limits = nullptr) {
    return eval_suit_conv(SOUTH, EAST, get_trick_nr(), 2, card_of(card), limits);
  }
};

TEST_F(CardSignals, SpotLimitsFollowTheUnseenCards) {
  struct row {
    const char* name;
    const char* seen;  // ranks seen, two to nine: "2345"
    // Ranks count from 0 for the two, so limits 3 and 4 are the five and the six. Low cards seen
    // push both limits up, high cards seen push both down, and one from either end leaves them
    // where they were.
    int low, high;
  };
  const row rows[] = {
      {"nothing seen", "", 3, 4},
      {"the low cards seen", "2345", 4, 5},
      {"the low cards and the six seen", "23456", 5, 6},
      {"the middle cards seen", "6789", 2, 3},
      {"the middle cards and the five seen", "56789", 1, 2},
      {"one of each seen", "29", 3, 4},
  };
  for (const row& r : rows) {
    suit_analysis a{};
    for (const char* c = r.seen; *c; ++c) a.seen[*c - '2'] = 1;
    set_spot_limits(a);
    EXPECT_EQ(a.low_limit, r.low) << r.name;
    EXPECT_EQ(a.high_limit, r.high) << r.name;
  }
}

// The seven (index 5) lies above the high limit 4 and the two (index 0) below the low limit 3, so
// they carry opposite messages. Changing "ma" from H to L turns the messages round for the same
// cards.
TEST_F(CardSignals, AttitudeOnPartnersHonourLead) {
  ASSERT_EQ(driver_play_cards("sQ s3"), 2);
  signal_limits limits{};
  EXPECT_EQ(east("s7", &limits), SIG_HIGH_ENCOURAGES);
  EXPECT_EQ(limits.low_limit, 3);
  EXPECT_EQ(limits.high_limit, 4);
  EXPECT_EQ(limits.high_suit, 255);
  EXPECT_EQ(east("s2"), SIG_LOW_DISCOURAGES);
  east_west_signals({"maL"});
  EXPECT_EQ(east("s7"), SIG_HIGH_DISCOURAGES);
  EXPECT_EQ(east("s2"), SIG_LOW_ENCOURAGES);
  // An honour is no attitude card; the king under partner's queen shows no lower equal card.
  EXPECT_EQ(east("sK"), SIG_NONE);
}

TEST_F(CardSignals, NoSignalUnderASpotCardLead) {
  ASSERT_EQ(driver_play_cards("s4 s3"), 2);
  EXPECT_EQ(east("s7"), SIG_NONE);
  EXPECT_EQ(east("s9"), SIG_NONE);
  // The king beats the lead by more than one rank: no lower equal card.
  EXPECT_EQ(east("sK"), SIG_HONOUR_NO_LOWER);
}

// At 4H nothing explains the ace lead (W = 0), so the seven is read as count. At 6H the contract
// does (W = 1), and the same seven is read as attitude.
TEST_F(CardSignals, AnUnexplainedAceLeadAsksForCount) {
  set_monitor_entry(CH_DEBUG, 1, true, false, false);
  ASSERT_EQ(driver_play_cards("sA s3"), 2);
  // Drops what playing the cards wrote, so the expected line can come only from the reading below.
  sink.clear();
  EXPECT_EQ(east("s7"), SIG_HIGH_EVEN);
  EXPECT_TRUE(sink.monitor_has(" - can_lead_ace_without_king W = 0 ()\n")) << sink.monitor_text;

  deal("6H P P P");
  set_monitor_entry(CH_DEBUG, 1, true, false, false);
  ASSERT_EQ(driver_play_cards("sA s3"), 2);
  sink.clear();
  EXPECT_EQ(east("s7"), SIG_HIGH_ENCOURAGES);
  EXPECT_TRUE(sink.monitor_has(" - can_lead_ace_without_king W = 1 (L6)\n")) << sink.monitor_text;
}

// East has no club, so its card on West's ten is a discard. Under "maO" the parity of the spot
// decides, whether "ds" is N or H. Under "maH" the choice V turns the card's height into a suit
// preference. The "pa" rows keep the default "maH": N gives no signal, C gives count.
TEST_F(CardSignals, DiscardsFollowTheAttitudeMethod) {
  ASSERT_EQ(driver_play_cards("cT c3"), 2);
  struct row {
    const char* conventions[2];
    const char* card;
    int want;
  };
  const row rows[] = {
      {{"maO", "dsN"}, "d7", SIG_ODD_ENCOURAGES}, {{"maO", "dsN"}, "d8", SIG_EVEN_DISCOURAGES},
      {{"maO", "dsH"}, "d7", SIG_ODD_ENCOURAGES}, {{"maO", "dsH"}, "d8", SIG_EVEN_DISCOURAGES},
      {{"maH", "dsN"}, "d8", SIG_HIGH_ENCOURAGES}, {{"maH", "dsN"}, "d4", SIG_LOW_DISCOURAGES},
      {{"maH", "dsV"}, "d8", SIG_PREF_HIGH},       {{"maH", "dsV"}, "d4", SIG_PREF_LOW_NEUTRAL},
      {{"paN", "dsN"}, "d8", SIG_NONE},            {{"paC", "dsN"}, "d8", SIG_HIGH_EVEN},
  };
  for (const row& r : rows) {
    east_west_signals({r.conventions[0], r.conventions[1]});
    EXPECT_EQ(east(r.card), r.want) << r.conventions[0] << r.conventions[1] << " " << r.card;
  }
}

// South wins the club with the ace and leads a diamond, so West plays second (position 1) in trick
// 1. Only the card is judged, not the hand: West holds two diamonds, yet the two reads as odd
// until "mcL" reverses it.
TEST_F(CardSignals, CountWhenDeclarerLeadsASuit) {
  ASSERT_EQ(driver_play_cards("cT c3 d4 cA  d9"), 5);
  EXPECT_EQ(eval_suit_conv(EAST, WEST, 1, 1, card_of("d2"), nullptr), SIG_LOW_ODD);
  east_west_signals({"mcL"});
  EXPECT_EQ(eval_suit_conv(EAST, WEST, 1, 1, card_of("d2"), nullptr), SIG_LOW_EVEN);
  east_west_signals({"dcN"});
  EXPECT_EQ(eval_suit_conv(EAST, WEST, 1, 1, card_of("d2"), nullptr), SIG_NONE);
}

// Both viewers read the same signal, but only West, East's partner, stores it. set_active_player
// selects whose playbook get_current_pb returns, so it comes before each look.
TEST_F(CardSignals, ASignalIsKeptForPartnerOnly) {
  ASSERT_EQ(driver_play_cards("sQ s3"), 2);
  start_viewer(SOUTH);
  start_viewer(WEST);
  EXPECT_EQ(eval_suit_conv(WEST, EAST, 0, 2, card_of("s7"), nullptr), SIG_HIGH_ENCOURAGES);
  EXPECT_EQ(eval_suit_conv(SOUTH, EAST, 0, 2, card_of("s7"), nullptr), SIG_HIGH_ENCOURAGES);
  set_active_player(WEST, 0);
  const signal_entry& kept = get_current_pb().signals[1].suits[SPADES][0];
  EXPECT_EQ(kept.kind, SIG_HIGH_ENCOURAGES);
  EXPECT_EQ(kept.card, card_of("s7"));
  set_active_player(SOUTH, 0);
  for (const signal_record& record : get_current_pb().signals)
    for (const auto& suit : record.suits)
      for (const signal_entry& e : suit) EXPECT_EQ(e.kind, SIG_NONE);
}

// The text gives the count before the card is played and, in brackets, the count after it: four
// spades are even, and the three left are odd.
TEST_F(CardSignals, TextsOfTheSignals) {
  ASSERT_EQ(driver_play_cards("sQ s3 s7"), 3);
  char text[80];
  EXPECT_STREQ(signal_kind_text(text, sizeof text, EAST, SIG_HIGH_EVEN, card_of("s7")), "s7: count even (now odd)");
  EXPECT_STREQ(signal_kind_text(text, sizeof text, EAST, SIG_HIGH_ODD, card_of("s7")), "s7: count odd (now even)");
  EXPECT_STREQ(signal_kind_text(text, sizeof text, WEST, SIG_HIGH_EVEN, card_of("s4")), "s4: count even (now odd)");
  EXPECT_STREQ(signal_kind_text(text, sizeof text, NORTH, SIG_LOW_EVEN, card_of("s8")), "s8: count even (now odd)");
  EXPECT_STREQ(signal_kind_text(text, sizeof text, EAST, SIG_PREF_HIGH, card_of("s9")), "s9: suit higher");
  EXPECT_STREQ(signal_kind_text(text, sizeof text, EAST, SIG_LOW_ENCOURAGES, card_of("s2")), "s2: attitude +");
  EXPECT_STREQ(signal_kind_text(text, sizeof text, EAST, SIG_HONOUR_NO_LOWER, card_of("sK")), "sK: no lower equiv. card");
  EXPECT_STREQ(signal_kind_text(text, sizeof text, EAST, SIG_NONE, card_of("sK")), "::");
  EXPECT_STREQ(signal_kind_text(text, sizeof text, EAST, 50, card_of("sK")), "??");
  // Room for five characters and the terminating zero, so "s9: suit higher" is cut after its fifth
  // character.
  char small[6];
  EXPECT_STREQ(signal_kind_text(small, sizeof small, EAST, SIG_PREF_HIGH, card_of("s9")), "s9: s");

  EXPECT_STREQ(signal_kind_abbrev(SIG_PREF_HIGH, NO_CARD), "phh");
  EXPECT_STREQ(signal_kind_abbrev(SIG_HONOUR_NO_LOWER, NO_CARD), "Hlo");
  EXPECT_STREQ(signal_kind_abbrev(SIG_NONE, NO_CARD), "::");
  EXPECT_STREQ(signal_kind_abbrev(200, NO_CARD), "??");
  // The latest two results stay valid together, however many came before.
  for (int i = 0; i < 20; ++i) {
    // Both pointers are compared only after the second call, so one shared buffer would fail here.
    const char* first = signal_kind_abbrev(SIG_HIGH_ENCOURAGES, card_of("s7"));
    const char* second = signal_kind_abbrev(SIG_LOW_ODD, card_of("dT"));
    EXPECT_STREQ(first, "hi+ s7") << i;
    EXPECT_STREQ(second, "lo3 dT") << i;
  }
}

TEST_F(CardSignals, TheSignalRecordTrace) {
  set_monitor_entry(CH_PLAY_KNOW, 1, true, false, false);
  signal_record record;
  clear_signal_record(record);
  // One slot is filled; the trace prints three slots for each suit, spades first, with the empty
  // ones as "::".
  record.suits[SPADES][0] = {SIG_HIGH_ENCOURAGES, static_cast<uint8_t>(card_of("s7"))};
  sink.clear();
  trace_signal_record(CH_PLAY_KNOW, record);
  EXPECT_EQ(sink.monitor_text,
            " S s1 hi+ s7 s2 :: s3 ::  H s1 :: s2 :: s3 ::  D s1 :: s2 :: s3 ::  C s1 :: s2 :: s3 :: \n");
}

}  // namespace
