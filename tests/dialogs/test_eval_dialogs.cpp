// The evaluation selection, hand evaluation, training bidding conventions
// and monitor configuration dialogs' logic: the grid's enabled set and the
// Ok scan, every text the hand evaluation writes from a knowledge record,
// the conventions' marks and writes, the monitor fields' texts and readings.
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/bidsys.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/types.h"
#include "dialogs/eval_dialogs_logic.h"
#include "knowledge/card_signals.h"
#include "tests/support/engine_fixture.h"

namespace {

using EvalDialogs = EngineTest;

const int kNone[4] = {NO_SEAT, NO_SEAT, NO_SEAT, NO_SEAT};

// Collects the buttons row by row, so the expected lists must be in that order too.
std::vector<int> enabled_pairs(const control_states& c) {
  std::vector<int> ids;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      if (c.enabled(eval_pair_button(row, col))) ids.push_back(eval_pair_button(row, col));
  return ids;
}

// ---- evaluation selection ---------------------------------------------------

TEST_F(EvalDialogs, SelectionDisablesTheDiagonalAndTheExcludedRowsAndColumns) {
  const int dummy_north[4] = {0, NO_SEAT, NO_SEAT, NO_SEAT};
  control_states c;
  EXPECT_FALSE(eval_select_setup(false, dummy_north, dummy_north, c));  // 251 hidden
  // A button is 201 + 100 * row + column. Dropping row 0 and column 0 leaves nine pairs, and
  // taking out the diagonal 302, 403 and 504 leaves these six.
  EXPECT_EQ(enabled_pairs(c), (std::vector<int>{303, 304, 402, 404, 502, 503}));

  control_states all;
  EXPECT_TRUE(eval_select_setup(true, kNone, kNone, all));
  // With the flag true and nobody excluded the diagonal is open as well, so a seat may be paired
  // with itself.
  EXPECT_EQ(enabled_pairs(all).size(), 16u);

  // Seats outside 0-3 are empty entries, not rows of their own.
  const int odd[4] = {-1, 4, 1000, NO_SEAT};
  control_states c2;
  eval_select_setup(true, odd, odd, c2);
  EXPECT_EQ(enabled_pairs(c2).size(), 16u);
}

TEST_F(EvalDialogs, SelectionOkTakesTheFirstCheckedPairAndTheLastOption) {
  control_states c;
  // The scan goes by row and not by the order of clicks: 302 lies in row 1 and wins over 401 in
  // row 2, giving viewer 1 and viewed 1.
  c.check(401, true);
  c.check(302, true);
  eval_choice r = eval_select_ok(c, EVAL_NO_OPTIONS);
  EXPECT_EQ(r.viewer, 1);
  EXPECT_EQ(r.viewed, 1);
  EXPECT_EQ(r.option, 0);

  r = eval_select_ok(control_states{}, EVAL_NO_OPTIONS);
  EXPECT_EQ(r.viewer, NO_SEAT);
  EXPECT_EQ(r.viewed, NO_SEAT);

  control_states options;
  options.check(255, true);
  options.check(257, true);
  EXPECT_EQ(eval_select_ok(options, EVAL_NO_OPTIONS).option, 0);  // not read
  // Here the last checked button wins, the reverse of the pair scan: 257 gives option 3 although
  // 255 is checked too.
  EXPECT_EQ(eval_select_ok(options, 0).option, 3);
  EXPECT_STREQ(eval_help_key(EVAL_NO_OPTIONS), "eval-select");
  EXPECT_STREQ(eval_help_key(0), "eval-select-play");
}

// ---- hand evaluation --------------------------------------------------------

// 4 hearts by South, dummy North: viewer South, viewed West (slot 0).
class HandEval : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    set_declarer(2);
    deal.dummy = 0;
    deal.defending_side = 1;
    for (int card = 0; card < 52; ++card) {
      deal.status[card] = 'H';
      deal.owner[card] = card % 4 == 3 ? 1 : 3;  // spades East, the rest West
    }
    // The slot depends on who looks at whom. The tests fill the record at this slot, so they must
    // ask for the same pair, South about West, to see their values.
    slot = know_slot_of(2, 3);
  }
  // The marker stands for a field that got no text at all, which an empty string could not be told
  // from.
  std::string text_of(const control_texts& texts, int id) {
    for (const auto& [field, text] : texts)
      if (field == id) return text;
    return "<untouched>";
  }
  play_know record{};
  hand_eval_deal deal{};
  int slot = 0;
};

TEST_F(HandEval, PointsAndLengthsRoundAsShownAndKeepTheSignOnce) {
  // Points and expected lengths are held in tenths, minimum and maximum lengths in whole cards.
  // The point limits are rounded to whole numbers, 95 to 10 and 104 to 10, while the expected
  // value keeps its decimal.
  record.hand[slot].hcp_min = 95;
  record.hand[slot].exp_hcp = 123;
  record.hand[slot].hcp_max = 104;
  record.suit[slot][SPADES].exp = 35;
  record.suit[slot][SPADES].min_len = 2;
  record.suit[slot][SPADES].max_len = 5;
  record.suit[slot][HEARTS].exp = -15;
  // -5 tenths has a whole part of 0, which carries no sign, so the minus must be written
  // separately; -15 must likewise not repeat it before the decimal.
  record.suit[slot][CLUBS].exp = -5;
  const control_texts t = hand_eval_texts(record, deal, 2, 3);
  EXPECT_EQ(text_of(t, 112), "10");
  EXPECT_EQ(text_of(t, 113), "12.3");
  EXPECT_EQ(text_of(t, 114), "10");
  EXPECT_EQ(text_of(t, 201), "2");
  EXPECT_EQ(text_of(t, 202), "3.5");
  EXPECT_EQ(text_of(t, 203), "5");
  EXPECT_EQ(text_of(t, 302), "-1.5");
  EXPECT_EQ(text_of(t, 502), "-0.5");
  EXPECT_EQ(tenths_display(-32768), "-3276.8");
}

TEST_F(HandEval, OnlyCardsStillHeldAndUnseenGetRankAndChance) {
  // Cards are rank * 4 + suit with the ace as rank 12, so rank 10 is the queen. Fields run down
  // from the ace: the queen is at 241 + 2 and its chance at 261 + 2, plus 100 for hearts and 300
  // for clubs.
  record.suit[slot][HEARTS].prob[10] = 70;
  // The viewer's, dummy's and played cards keep the template's texts.
  const int ace_clubs = 12 * 4 + CLUBS, king_clubs = 11 * 4 + CLUBS, jack_clubs = 9 * 4 + CLUBS;
  deal.owner[ace_clubs] = 2;
  deal.owner[king_clubs] = 0;
  deal.status[jack_clubs] = 'T';
  const control_texts t = hand_eval_texts(record, deal, 2, 3);
  EXPECT_EQ(text_of(t, 100 + 241 + 2), "Q");
  EXPECT_EQ(text_of(t, 100 + 261 + 2), "70");
  // The ten of spades is East's, yet it gets its texts in the view of West: the viewer cannot see
  // who holds it. A chance of 0 is written as well.
  EXPECT_EQ(text_of(t, 241 + 4), "10");
  EXPECT_EQ(text_of(t, 261 + 4), "0");
  for (int id : {300 + 241, 300 + 261, 300 + 242, 300 + 262, 300 + 244, 300 + 264})
    EXPECT_EQ(text_of(t, id), "<untouched>") << id;
  EXPECT_EQ(text_of(t, 300 + 243), "Q");

  // The rank letters follow the interface language, queen becoming D, while the ten stays a
  // number.
  set_ui_language(1);  // German
  const control_texts de = hand_eval_texts(record, deal, 2, 3);
  EXPECT_EQ(text_of(de, 100 + 241 + 2), "D");
  EXPECT_EQ(text_of(de, 241 + 4), "10");
}

TEST_F(HandEval, SignalsOnlyOfADefenderAndOnlyEntriesWithAKind) {
  const int defense = player_to_defense(3);
  signal_entry* spades = record.signals[defense].suits[SPADES];
  spades[0] = {1, static_cast<uint8_t>(0 * 4 + SPADES)};
  // Kind 0 marks an empty entry. It is skipped without closing the gap: entry i belongs to field
  // 212 + 2 * i, so the third still lands in 216.
  spades[1] = {0, 0};
  spades[2] = {3, static_cast<uint8_t>(7 * 4 + SPADES)};
  const control_texts t = hand_eval_texts(record, deal, 2, 3);
  char expect[64];
  EXPECT_EQ(text_of(t, 212), signal_kind_text(expect, sizeof expect, 3, 1, 0 * 4 + SPADES));
  EXPECT_EQ(text_of(t, 216), signal_kind_text(expect, sizeof expect, 3, 3, 7 * 4 + SPADES));
  EXPECT_EQ(text_of(t, 214), "<untouched>");

  // West looking at South, the declaring side: no signal text at all.
  const control_texts declaring = hand_eval_texts(record, deal, 3, 2);
  // The record still holds West's signals from above. All four suit blocks are checked, to show
  // that the viewed seat's side alone keeps the texts out.
  for (int k : {0, 100, 200, 300})
    for (int i : {212, 214, 216}) EXPECT_EQ(text_of(declaring, k + i), "<untouched>");
}

TEST_F(HandEval, CaptionCountsTricksFromOneAndIsCutToTheBuffer) {
  EXPECT_EQ(hand_eval_caption("Trick %d: %s about %s", 0, 2, 3), "Trick 1: South about West");
  const std::string long_format = std::string(120, 'x') + " %d";
  // The caption is cut to 79 characters, so the number after the 120 letters is lost.
  EXPECT_EQ(hand_eval_caption(long_format.c_str(), 0, 2, 3), std::string(79, 'x'));
  // A format that asks for more or other arguments than it gets cannot crash.
  EXPECT_EQ(hand_eval_caption("%s %d %s %s", 4, 0, 1), "%s 5 North East");
}

// ---- training bidding conventions -------------------------------------------

TEST_F(EvalDialogs, BidConvShowsNamedConventionsAndOkWritesOnlyThose) {
  ASSERT_TRUE(add_conv(0, "Stayman"));
  ASSERT_TRUE(add_conv(1, "Fixed one"));
  ASSERT_TRUE(add_conv(2, "Jacoby transfers"));
  ASSERT_TRUE(add_conv(3, "Fixed two"));
  // A fixed convention has an empty name in the view and a hidden box, but keeps its index: the
  // boxes count from 111, so entry 2 is still 113.
  ASSERT_TRUE(fix_conv(1));
  ASSERT_TRUE(fix_conv(3));
  set_conv_value(0, false, 1);
  set_conv_value(2, false, 0);
  const bid_conv_view v = bid_conv_setup(6);
  EXPECT_EQ(v.name[0], "Stayman");
  EXPECT_EQ(v.name[1], "");
  EXPECT_EQ(v.name[2], "Jacoby transfers");
  EXPECT_EQ(v.name[3], "");
  EXPECT_TRUE(v.c.checked(111));
  EXPECT_FALSE(v.c.checked(113));
  EXPECT_TRUE(v.c.enabled(1));

  // Read before Ok so that the test can show both fixed values unchanged, one with its box checked
  // and the other with it clear.
  const int fixed1 = get_conv_value(1), fixed3 = get_conv_value(3);
  control_states c;
  c.check(111, true);
  c.check(112, true);  // hidden: never written
  c.check(113, true);
  bid_conv_ok(c);
  EXPECT_EQ(get_conv_value(0), 1);
  EXPECT_EQ(get_conv_value(2), 1);
  EXPECT_EQ(get_conv_value(1), fixed1);
  EXPECT_EQ(get_conv_value(3), fixed3);

  EXPECT_FALSE(bid_conv_setup(3).c.enabled(1));  // no changes during the auction
}

TEST_F(EvalDialogs, BidConvWithoutNamedConventionsHidesAllAndWritesNothing) {
  const bid_conv_view v = bid_conv_setup(0);
  for (const std::string& name : v.name) EXPECT_EQ(name, "");
  control_states c;
  for (int id : BID_CONV_BOXES) c.check(id, true);
  bid_conv_ok(c);  // no entries: nothing to write, nothing fails
  EXPECT_EQ(get_conv_value(0), 0);
}

// ---- monitor configuration --------------------------------------------------

TEST_F(EvalDialogs, MonitorFieldsReadAsTheDialogShowsThem) {
  EXPECT_EQ(monitor_deal_text(7), "07");
  EXPECT_EQ(monitor_deal_text(123), "123");
  EXPECT_EQ(monitor_deal_text(-1), "");
  struct {
    const char* text;
    int deal, amount;
  } cases[] = {
      {"", -1, 0},          {" 5", -1, 5},       {"x5", -1, 0},          {"12ab", 12, 12},
      {"abc", -1, 0},       {"99999", 99999, 32767}, {"-40000", -1, -32768}, {"-3", -1, -3},
      {"99999999999999999999", 2147483647, 32767},
  };
  // The two readers differ on purpose-made input: a deal must start with a digit, so " 5" and "-3"
  // give -1, while an amount accepts a leading space and a sign and is held to the range -32768 to
  // 32767. Both stop at the first character that is not a digit, as in "12ab".
  for (const auto& k : cases) {
    EXPECT_EQ(read_monitor_deal(k.text), k.deal) << k.text;
    EXPECT_EQ(read_monitor_amount(k.text), k.amount) << k.text;
  }
}

TEST_F(EvalDialogs, MonitorSetupAndOkRoundTripAndKeepWait) {
  set_monitor_player(2);
  set_monitor_deal(7);
  // The entries' fields go down by 100 from 951, so entry 4 has its amount at 951 - 400 = 551,
  // followed by Screen, Log and Error at 552 to 554.
  set_monitor_entry(4, 3, true, false, true);
  const monitor_view v = monitor_setup();
  EXPECT_TRUE(v.c.checked(93));
  EXPECT_FALSE(v.c.checked(90));
  control_texts texts = v.texts;
  // Returns a reference so that the test can type into a field. An id without a text gives a
  // shared spare string, and what is written there never reaches monitor_ok.
  auto field = [&](int id) -> std::string& {
    for (auto& [f, t] : texts)
      if (f == id) return t;
    static std::string none;
    return none;
  };
  EXPECT_EQ(field(99), "07");
  EXPECT_EQ(field(551), "3");
  EXPECT_TRUE(v.c.checked(552));
  EXPECT_FALSE(v.c.checked(553));
  EXPECT_TRUE(v.c.checked(554));

  // Debug gets Screen and Wait (as a configuration line sets it), then the
  // dialog clears Screen: Wait, which the dialog does not show, stays.
  set_monitor_entry(0, 1, true, false, false);
  ASSERT_TRUE(set_monitor_option("Debug", "Wait", "", "1"));

  // The marks are read afresh because Debug's entry has changed since the first set-up. The texts
  // are still the earlier copy, which does no harm as Debug's amount is typed over below.
  control_states c = monitor_setup().c;
  // Player 2 was the checked button, so clearing it leaves none, and Ok stores 255 for no player.
  c.check(93, false);
  c.check(952, false);  // Debug's Screen
  field(99) = "x";
  field(951) = "99999";
  field(551) = "abc";
  monitor_ok(c, texts);
  EXPECT_EQ(get_monitor_player(), 255);
  EXPECT_EQ(get_monitor_deal(), -1);
  int amount = 0;
  // These start as true so that a false read back must come from the entry itself.
  bool screen = true, log = true, error = true;
  get_monitor_entry(0, &amount, &screen, &log, &error);
  EXPECT_EQ(amount, 32767);
  EXPECT_FALSE(screen);
  EXPECT_TRUE(get_monitor_switches(0) & MON_WAIT);
  get_monitor_entry(4, &amount, &screen, &log, &error);
  EXPECT_EQ(amount, 0);
}

}  // namespace
