// Engine trace switches, formatters and the small shared helpers.
#include <cstring>
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/language.h"
#include "core/monitor.h"
#include "playengine/engine.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks the engine's trace switches, its text formatters and its small calculation helpers
// against exact strings and numbers. The trace tests set monitor entries first, then derive the
// switches from them or run a traced routine and read what reached the sink. Switches, trace depth
// and monitor settings are global, so the order of statements within a test matters. The helper
// tests instead feed tables of hand-built tallies, suit positions and line results through one
// call per row. Results that depend on the contract have a fixture of their own, which fixes
// declarer and trumps first.
class EngineTrace : public EngineTest {};

// Levels count from 1, so n must be a valid index of the array and entry 0 is not looked at.
int levels_on(const bool* levels, int n) {
  int on = 0;
  for (int k = 1; k <= n; ++k) on += levels[k];
  return on;
}

TEST_F(EngineTrace, SwitchesFollowTheMonitorsSeatAndDeal) {
  // Entries alone do not update the switches these assertions read; set_engine_trace_flags has to
  // run again after each change of entry, seat or deal.
  set_monitor_entry(CH_PLAY_IDEA, 6, true, false, false);
  set_monitor_entry(CH_PLAY_GENER, 6, true, false, false);
  set_monitor_entry(CH_PLAY_CHECK, 4, true, false, false);

  EXPECT_EQ(set_engine_trace_flags(SOUTH, -1), 6);
  EXPECT_EQ(levels_on(trace_on.base, 6), 6);
  // Counting up to 8 with an entry of 6 also proves that levels 7 and 8 stay off.
  EXPECT_EQ(levels_on(trace_on.gener, 8), 6);
  EXPECT_EQ(levels_on(trace_on.check, 4), 4);

  // Restricted to another seat: everything off.
  set_monitor_player(EAST);
  EXPECT_EQ(set_engine_trace_flags(SOUTH, -1), 0);
  EXPECT_EQ(levels_on(trace_on.base, 6) + levels_on(trace_on.gener, 8) + levels_on(trace_on.check, 4), 0);

  // Restricted to another sample: the summary levels of PlayGener only.
  set_monitor_player(NO_SEAT);
  set_monitor_deal(3);
  // Sample 5 does not match the monitored deal 3, so the base levels go off and the result is 0.
  // The check levels are not tied to the sample and stay at 4.
  EXPECT_EQ(set_engine_trace_flags(SOUTH, 5), 0);
  EXPECT_TRUE(trace_on.gener[1] && trace_on.gener[2]);
  EXPECT_EQ(levels_on(trace_on.gener, 8), 2);
  EXPECT_EQ(levels_on(trace_on.base, 6), 0);
  EXPECT_EQ(levels_on(trace_on.check, 4), 4);
  EXPECT_EQ(set_engine_trace_flags(SOUTH, 3), 6);
  // Sample -1 means no particular sample, so the restriction to deal 3 does not apply to it.
  EXPECT_EQ(set_engine_trace_flags(SOUTH, -1), 6);
}

TEST_F(EngineTrace, IndentIsTheTraceDepthUpToForty) {
  struct row {
    int depth;
    size_t blanks;
  } rows[] = {{0, 0}, {3, 3}, {40, 40}, {45, 40}, {-3, 0}};
  for (const row& r : rows) {
    // The depth is clamped to 0 to 40 for printing: 45 gives 40 blanks, and a negative depth gives
    // none.
    trace_depth = r.depth;
    EXPECT_EQ(std::string(trace_indent()), std::string(r.blanks, ' ')) << r.depth;
  }
}

TEST_F(EngineTrace, Formatters) {
  EXPECT_EQ(tally_text(make_tally(5, 3)), "t:5-3");
  EXPECT_EQ(tally_text(make_tally(5, 3, 4)), "t:5-3,m4");
  EXPECT_STREQ(move_mark_name(0), "none");
  // 7 is the last mark with a name; 8 and -1 lie just outside on either side and must give the
  // placeholder instead of reading past the names.
  EXPECT_STREQ(move_mark_name(7), "noadd");
  EXPECT_STREQ(move_mark_name(8), "?ht?");
  EXPECT_STREQ(move_mark_name(-1), "?ht?");
  // A seat pair is packed with the first seat in the low byte and the second in the next one.
  EXPECT_EQ(seat_pair_text(NORTH | (SOUTH << 8)), "N~S ");

  // A score of 0 is left out of the text, and so is the winner once it is NO_SEAT; the two cases
  // here cover both.
  line_result r{{9, 4}, {2, 1}, SOUTH, 0, 0};
  EXPECT_EQ(line_result_text(r), "sum 09 04  loc 2 1  w S ");
  r.winner = NO_SEAT;
  r.score = -50;
  EXPECT_EQ(line_result_text(r), "s -50  sum 09 04  loc 2 1  ");
  trick_move m{};
  EXPECT_EQ(trick_move_text(m, true), " NEW\n");
  auto c = [](const char* text) { return static_cast<uint8_t>(card_of(text)); };
  // Cards and marks are indexed by seat, but the text starts with West and goes round: index 3
  // (sA), then 0 (s2), 1 (sK) and 2, where the missing card prints as XX.
  m = trick_move{{c("s2"), c("sK"), NO_CARD, c("sA")}, {0, 1, 0, 2}, WEST, WEST, 3, 1,
                 static_cast<uint16_t>(EAST | (WEST << 8)), static_cast<uint16_t>(NORTH | (SOUTH << 8))};
  EXPECT_EQ(trick_move_text(m, false), " W: sA* equal s2 none sK only XX none");
  EXPECT_EQ(trick_move_text(m, true), " W: sA* equal s2 none sK only XX none tm " + std::string(side_name(1)) +
                                           "  n E~W  p N~S ");
  // Two texts in one trace line stay apart.
  EXPECT_EQ(tally_text(make_tally(1, 2)) + tally_text(make_tally(3, 4)), "t:1-2t:3-4");
}

// ---- helpers -----------------------------------------------------------------

TEST_F(EngineTrace, DivRoundGoesHalfAwayFromZero) {
  // Halves move away from zero whichever operand carries the sign, and 200/3 = 66.67 gives 67. A
  // zero denominator yields 0 instead of a division fault.
  struct row {
    int64_t num, den;
    int32_t q;
  } rows[] = {{5, 2, 3}, {-5, 2, -3}, {5, -2, -3}, {4, 3, 1}, {-4, 3, -1}, {200, 3, 67}, {7, 0, 0}};
  for (const row& r : rows) EXPECT_EQ(div_round(r.num, r.den), r.q) << r.num << "/" << r.den;
}

// A suit position laid out by hand: the holders from the highest card down.
suit_position position_of(const char* holders) {
  suit_position p{};
  // Zero is North's seat number, so a zeroed array would hand North every unused order.
  for (int i = 0; i < 14; ++i) p.owner_by_order[i] = NO_SEAT;
  for (int i = 0; holders[i]; ++i) {
    // The place of the letter in NESW is the seat number. Any other letter makes strchr return
    // null, so holders may contain only these four.
    int seat = static_cast<int>(std::strchr("NESW", holders[i]) - "NESW");
    p.owner_by_order[i] = static_cast<uint8_t>(seat);
    ++p.hand[seat].count;
    ++p.n;
  }
  // Partners sit two seats apart, so side 0 pairs North with South and side 1 East with West; the
  // position is only complete once all cards are counted.
  for (int side = 0; side < 2; ++side)
    p.short_len[side] = static_cast<uint8_t>(std::min(p.hand[side].count, p.hand[side + 2].count));
  return p;
}

TEST_F(EngineTrace, TopTricksFromOneHand) {
  // The own limit matters when North's own cards supply the tricks: in NNNEEWWS it cuts 3 to 2,
  // while the shared run of the second row still gives 3 with a limit of 1.
  struct row {
    const char* holders;
    int seat, partner_limit, own_limit, partner_cap, tricks;
  } rows[] = {
      {"NNSSEEEEWWWSN", NORTH, 0, 13, 13, 3},  // A K 2 opposite Q J 3: run of 4, short length 3
      {"NNSSEEEEWWWSN", NORTH, 0, 1, 13, 3},   // the own limit does not cap the run
      {"NNNEEWWS", NORTH, 0, 13, 13, 3},       // South's one low card: own cards only
      {"NNNEEWWS", NORTH, 0, 2, 13, 2},
      {"NENN", NORTH, 0, 13, 13, 3},           // East's singleton king falls under the ace
      {"NEENN", NORTH, 0, 13, 13, 1},          // East's second card stops the count
      {"SNNWWE", NORTH, 1, 13, 13, 1},         // partner's ace counted for the partner
      {"SNNWWE", NORTH, 1, 13, 0, 1},          // capped: then the run of A K Q gives 1
      {"EEENNS", NORTH, 0, 13, 13, 0},
  };
  for (const row& r : rows) {
    suit_position p = position_of(r.holders);
    EXPECT_EQ(get_tt_from_my_hand(NOTRUMP, r.seat, p, r.partner_limit, r.own_limit, r.partner_cap, false), r.tricks)
        << r.holders << " " << r.own_limit << " " << r.partner_cap;
  }
}

TEST_F(EngineTrace, TopTricksTraceOnTheGenerChannel) {
  set_monitor_entry(CH_PLAY_GENER, 8, true, false, false);
  suit_position p = position_of("NNSSEEEEWWWSN");
  get_tt_from_my_hand(SPADES, NORTH, p, 1, 13, 2, true);
  EXPECT_EQ(sink.monitor_text, "get_tt_from_my_hand N S (a1, m 13 2, t 2 0 4): 3\n");
  // The sink keeps collecting text, so without clearing it the empty result below could not be
  // told from the earlier line.
  sink.clear();
  get_tt_from_my_hand(SPADES, EAST, p, 0, 13, 13, true);  // no trick: no line
  EXPECT_EQ(sink.monitor_text, "");
}

TEST_F(EngineTrace, HolderGroups) {
  // Groups refer to this array by index: {0, EAST, WEST, 255} fails because entry 0 is North. All
  // groups must hold, as {0, 254, 1, EAST, 255} fails although entry 1 is East.
  const uint8_t holders[] = {NORTH, EAST, SOUTH, WEST, NO_SEAT};
  struct row {
    std::vector<uint8_t> groups;
    bool in;
  } rows[] = {
      {{255}, true},
      {{0, NORTH, SOUTH, 255}, true},
      {{0, EAST, WEST, 255}, false},
      {{0, NORTH, 254, 1, EAST, WEST, 255}, true},
      {{0, NORTH, 4, 1, NORTH, SOUTH, 255}, false},
      {{0, 254, 1, EAST, 255}, false},  // a group without a seat
      {{2, SOUTH, 255}, true},
  };
  // No length is passed, so each list has to end in 255.
  for (const row& r : rows) EXPECT_EQ(holder_in(holders, r.groups.data()), r.in) << r.groups.size();
}

class CompareResults : public EngineTrace {
 protected:
  // With South declaring in hearts, East and West are the defenders and h2 is a trump; the rows of
  // the table rely on both.
  void SetUp() override {
    EngineTrace::SetUp();
    set_declarer(SOUTH);
    set_contract_strain(HEARTS);
  }
  // The two sums share 1300, 13 tricks in hundredths, so 900 against 850 for North-South is 400
  // against 450 for the defenders. The loc value goes to North-South only.
  static line_result result(int ns, int loc, int score) { return line_result{{ns, 1300 - ns}, {loc, 0}, NO_SEAT, score, 0}; }
};

TEST_F(CompareResults, Table) {
  const int sA = card_of("sA"), sK = card_of("sK"), h2 = card_of("h2"), d3 = card_of("d3");
  // A count above 0 means following. Mode 3 then gives 3 x 849 + 2 x 3 = 2553 against 2550, a win;
  // mode 2 gives 4 x 849 + 3 = 3399 against 3400, a loss. In mode 4 the score must exceed the
  // margin: a lead of 15 fails at margin 15, 21 passes at margin 20.
  struct row {
    const char* name;
    int mode, seat, count, card_a;
    line_result a;
    int card_b;
    line_result b;
    bool better;
  } rows[] = {
      {"mode 1: more tricks", 1, SOUTH, 0, sA, result(900, 0, 0), sK, result(850, 0, 0), true},
      {"mode 1: the defenders count their own", 1, EAST, 0, sA, result(900, 0, 0), sK, result(850, 0, 0), false},
      {"mode 4: score beyond the margin", 4, SOUTH, 0, sA, result(850, 0, 420), sK, result(851, 0, 405), true},
      {"mode 4: score within the margin", 4, SOUTH, 0, sA, result(850, 0, 412), sK, result(851, 0, 405), false},
      {"mode 4: margin 15 at a difference of 3", 4, SOUTH, 0, sA, result(850, 0, 420), sK, result(853, 0, 405), false},
      {"mode 4: margin 20 beyond", 4, SOUTH, 0, sA, result(850, 0, 426), sK, result(860, 0, 405), true},
      {"mode 4: defenders prefer the lower score", 4, WEST, 0, sA, result(850, 0, 390), sK, result(851, 0, 405), true},
      {"mode 5 one suit: no score step", 5, SOUTH, 0, sA, result(850, 0, 420), sK, result(851, 0, 405), false},
      {"mode 5: against a trump, a lower score loses", 5, SOUTH, 0, sA, result(900, 0, 400), h2, result(850, 0, 405), false},
      {"mode 5: a trump with a higher score wins", 5, SOUTH, 0, h2, result(850, 0, 406), sA, result(900, 0, 405), true},
      {"following: 4 sum + loc", 1, SOUTH, 1, sA, result(850, 40, 0), sK, result(850, 0, 0), true},
      {"following, mode 3: 3 sum + 2 loc", 3, SOUTH, 2, sA, result(849, 3, 0), sK, result(850, 0, 0), true},
      {"following, mode 2: 4 sum + loc", 2, SOUTH, 2, sA, result(849, 3, 0), sK, result(850, 0, 0), false},
      {"leading: sums decide", 2, SOUTH, 0, sA, result(849, 3, 0), sK, result(850, 0, 0), false},
      {"equal sums, one suit: loc", 2, SOUTH, 0, sA, result(850, 3, 0), sK, result(850, 0, 0), true},
      {"equal sums, two suits: score", 2, SOUTH, 0, sA, result(850, 0, 430), d3, result(850, 9, 420), true},
      {"full tie keeps the best", 1, SOUTH, 0, sA, result(850, 0, 420), sK, result(850, 0, 420), false},
  };
  for (const row& r : rows)
    EXPECT_EQ(compare_results(r.mode, r.seat, r.count, r.card_a, r.a, r.card_b, r.b), r.better) << r.name;
}

TEST_F(EngineTrace, IsBetterForReadsTheSeatsSide) {
  EXPECT_TRUE(is_better_for(NORTH, make_tally(5, 1), make_tally(4, 0)));
  // East-West have 1 in both tallies, and equality is not better.
  EXPECT_FALSE(is_better_for(EAST, make_tally(5, 1), make_tally(4, 1)));
  EXPECT_TRUE(is_better_for(WEST, make_tally(0, 2), make_tally(5, 1)));
}

TEST_F(EngineTrace, TrickEstimatesSumAndScaleToHundredths) {
  trick_estimate one{};
  one.holding[NORTH][SPADES][TT_I] = 1;
  one.side[1].before_opp[HEARTS] = -1;
  one.tops_a[WEST] = 2;
  one.weak = 1;
  trick_estimate sum{};
  for (int i = 0; i < 8; ++i) add_tt_record(sum, one);
  EXPECT_EQ(sum.holding[NORTH][SPADES][TT_I], 8);
  // Eight records of 1 over 64 deals are 12.5 hundredths, rounded to 13, and -12.5 becomes -13.
  // Scaling works in place, so it belongs after the last addition.
  scale_tt_record(64, sum);
  EXPECT_EQ(sum.holding[NORTH][SPADES][TT_I], 13);
  EXPECT_EQ(sum.side[1].before_opp[HEARTS], -13);
  EXPECT_EQ(sum.weak, 13);

  set_monitor_entry(CH_PLAY_GENER, 1, true, false, false);
  search_stats stats{sum};
  print_search_stats(CH_PLAY_GENER, stats, true);
  EXPECT_TRUE(sink.monitor_has("T-S: N i13 r0 an0 al0 ap0 \n")) << sink.monitor_text;
  EXPECT_TRUE(sink.monitor_has(" delta-tricks 0  ruffs 0  avoid 0 should 0 now 0 weak 13\n"));

  trick_estimate three{};
  three.tops_a[WEST] = 2;
  scale_tt_record(3, three);
  EXPECT_EQ(three.tops_a[WEST], 67);
  scale_tt_record(0, three);  // no deals: left as it is
  EXPECT_EQ(three.tops_a[WEST], 67);
}

}  // namespace
