// Suit relations and probability terms: the list operations and the texts.
#include <cstdint>
#include <string>

#include "core/language.h"
#include "core/monitor.h"
#include "core/types.h"
#include "knowledge/suit_relations.h"
#include "tests/support/engine_fixture.h"

namespace {

// Builds lists of suit relations and probability terms, changes, copies, frees and prints them,
// and compares the exact texts that come out. The fixture owns one rel_list, empty at the start of
// each test; add_longer appends to it and text renders the item at an index, so most expectations
// are strings whose blanks count too. Values are held in tenths, so 30 shows as 3 and 35 as 3.5.
// Messages and printed lists arrive in the engine fixture's sink, which has to be cleared between
// stages that check it.
class SuitRelations : public EngineTest {
 protected:
  rel_list list;

  // Spades at least as long as the target suit.
  void add_longer(int target) {
    // A fatal assertion in a helper leaves only the helper: after a refused item the calling test
    // would run on with a shorter list.
    ASSERT_TRUE(add_rel_item(list, {SPADES, REL_LONGER, 0}, NO_TERM, NO_TERM, {target, 0, 0}));
  }
  // at() throws on a missing index, so a list that is too short fails the test instead of reading
  // past the end.
  std::string text(uint32_t i) const { return prob_term_text(list.items.at(i)); }
};

TEST_F(SuitRelations, LongerSuitItemsAndTheirInvalidation) {
  add_longer(HEARTS);
  // The lead relation of a suit contract: with three spades or more, spades
  // are at least as long as diamonds.
  ASSERT_TRUE(add_rel_item(list, {SPADES, REL_GE, 30}, {SPADES, REL_LONGER, 0}, NO_TERM, {DIAMONDS, 0, 0}));
  ASSERT_TRUE(add_rel_item(list, {HEARTS, REL_LONGER, 0}, NO_TERM, NO_TERM, {SPADES, 0, 0}));
  EXPECT_EQ(list.count(), 3u);
  EXPECT_EQ(text(0), " S >a> H ");
  EXPECT_EQ(text(1), " S >= 3 -> S >a> D ");

  // Item 0 has the relation from spades in its first term and item 1 in its second, and both get
  // marked; item 2 names spades only as the target.
  invalidate_rel_items(list, SPADES);
  EXPECT_EQ(text(0), " S >a> H  invalid ");
  EXPECT_EQ(text(1), " S >= 3 -> S >a> D  invalid ");
  EXPECT_EQ(list.items[1].value[0], 30);  // a plain term is not a relation from the suit
  EXPECT_EQ(text(2), " H >a> S ");        // a relation to the suit stays
}

TEST_F(SuitRelations, ItemForms) {
  // Both arrays are indexed by suit, clubs first: hearts hold 30 and 35, which appear as [pa
  // 3/3.5] in the TP(H) row. The 130 for spades is there for the limit checked after the loop.
  const uint8_t ref_min[4] = {0, 0, 30, 0}, ref_expected[4] = {0, 0, 35, 130};
  struct row {
    rel_term t1, t2, t3, target;
    const char* text;
  } rows[] = {
      {{HEARTS, REL_OWN_LENGTH, 10}, NO_TERM, NO_TERM, {SPADES, 0, 0}, " H >= 1 + S "},
      {{HEARTS, REL_PARTNER_LENGTH, 15}, NO_TERM, NO_TERM, {CLUBS, 0, 0}, " H m>= 1.5 + C "},
      {{Q_PB, 0, 5},
       {Q_HP, REL_GE, 120},
       {Q_HP, REL_LE, 150},
       {Q_STOPPER + SPADES, REL_EQ, 31},
       " PB = 0.5 * ( HP - 12 ) * ( 15 - HP ) * ( stp-S = x7r )"},
      {{Q_LONGEST, REL_GE, 50}, {Q_HP, REL_LT, 105}, NO_TERM, {Q_ACES, REL_EQ, 10},
       " S1 >= 5 & HP < 10.5 -> #A = 1 "},
      {{Q_LONGEST, REL_GT, 50}, {Q_LP, REL_LE, 20}, {Q_AK + HEARTS, REL_EQ, 20}, {Q_STOPPER + CLUBS, REL_EQ, 12},
       " S1 > 5 & LP <= 2 & #HAK = 2 -> stp-C = + "},
      {{CLUBS, REL_GE, 40}, {Q_PB, 0, 7}, {Q_TP + HEARTS, REL_GT, 255}, {Q_AK + SPADES, REL_EQ, 20},
       " C >= 4 : PB = 0.7 * ( TP(H-[pa 3/3.5]) - 25.5 ) * ( #SAK = 2 )"},
      {{CLUBS, REL_GE, 40}, {DIAMONDS, REL_LE, 20}, {Q_PB, 0, 9}, {HEARTS, REL_LT, 30},
       " C >= 4 & D <= 2 : PB = 0.9 * ( 3 - H )"},
      {{CLUBS, 3, 40}, NO_TERM, NO_TERM, {HEARTS, 0, -5}, " C ?? 4 -> H ?? -0.5 "},
      {{Q_PB, 0, 10}, NO_TERM, NO_TERM, {HEARTS, 1, 30}, " PB = 1 * (?\?)"},
  };
  for (const row& r : rows) {
    // Emptying the list keeps the row's item at index 0; the last row's item is left for the check
    // below.
    list.items.clear();
    ASSERT_TRUE(add_rel_item(list, r.t1, r.t2, r.t3, r.target, ref_min, ref_expected)) << r.text;
    EXPECT_EQ(text(0), r.text);
  }
  // Reference lengths are kept at most 120.
  EXPECT_EQ(list.items[0].ref_expected[SPADES], REL_REF_LENGTH_MAX);
}

TEST_F(SuitRelations, QuantityTexts) {
  struct row {
    int quantity;
    const char* text;
  } rows[] = {
      {0, "C"},         {3, "S"},        {8, "HP"},       {9, "LP"},       {20, "PB"},
      {25, "mD"},       {32, "S1"},      {39, "mS4"},     {40, "TP(S1)"},  {41, "#A"},
      {48, "(>SH)"},    {49, "(<SH)"},   {50, "(>DC)"},   {51, "(<DC)"},   {54, "HP~C"},
      {61, "stp-S"},    {64, "(S-H)"},   {66, "(S-C)"},   {67, "(H-S)"},   {69, "(H-C)"},
      {72, "(D-C)"},    {73, "(C-S)"},   {75, "(C-D)"},   {80, "(mS-mH)"}, {91, "(mC-mD)"},
      {96, "#CA"},      {101, "#DAK"},   {106, "#HAKQ"},  {115, "#SAKQJ"}, {116, "#CA-T"},
      {123, "#SA-9"},   {17, "TP(D-[pa 0/0])"},
      {4, "??"},        {10, "??"},      {21, "??"},      {42, "??"},      {76, "??"},
      {92, "??"},       {108, "??"},     {124, "??"},     {REL_ABSENT, "??"},
  };
  // Value-initialised, so the reference lengths are zero and quantity 17 reads [pa 0/0].
  rel_item item{};
  for (const row& r : rows) {
    item.quantity[0] = static_cast<uint16_t>(r.quantity);
    EXPECT_EQ(quantity_text(item, 0), r.text) << r.quantity;
  }
  // Letters and words of the user's language.
  set_ui_language(LANG_GERMAN);
  // These five numbers also stand in the table above, so only the language differs: 115 gives
  // #SAKQJ there and #PAKDB here.
  const struct row german[] = {{48, "(>PC)"}, {32, "F1"}, {8, "FP"}, {96, "#TA"}, {115, "#PAKDB"}};
  for (const row& r : german) {
    item.quantity[0] = static_cast<uint16_t>(r.quantity);
    EXPECT_EQ(quantity_text(item, 0), r.text) << r.quantity;
  }
}

// The row -5 guards the sign: -5 / 10 is 0 in integer arithmetic and would lose the minus. Whole
// values such as -30 show no decimal.
TEST_F(SuitRelations, TenthsTexts) {
  struct row {
    int value;
    const char* text;
  } rows[] = {{30, "3"}, {35, "3.5"}, {0, "0"}, {-5, "-0.5"}, {-30, "-3"}, {-35, "-3.5"}, {999, "99.9"}};
  for (const row& r : rows) EXPECT_EQ(tenths_text(r.value), r.text) << r.value;
}

TEST_F(SuitRelations, AnItemWithoutTextIsRefused) {
  // One good item goes in first, so the final count of 1 shows that a refusal neither adds nor
  // removes anything.
  add_longer(HEARTS);
  struct row {
    rel_term t1, t2, t3, target;
  } rows[] = {
      {{42, REL_GE, 30}, NO_TERM, NO_TERM, {HEARTS, REL_GE, 10}},
      {{SPADES, REL_GE, 30}, {42, REL_GE, 10}, NO_TERM, {HEARTS, REL_GE, 10}},
      {{SPADES, REL_GE, 30}, NO_TERM, {77, REL_GE, 10}, {HEARTS, REL_GE, 10}},
      {{SPADES, REL_GE, 30}, NO_TERM, NO_TERM, NO_TERM},
  };
  for (const row& r : rows) {
    sink.clear();
    EXPECT_FALSE(add_rel_item(list, r.t1, r.t2, r.t3, r.target));
    EXPECT_TRUE(sink.monitor_has("- invalid rel_item ")) << sink.monitor_text;
    EXPECT_TRUE(sink.monitor_has(" (ignored)\n"));
  }
  EXPECT_EQ(list.count(), 1u);
  sink.clear();
  // Absent second and third terms are no fault.
  EXPECT_TRUE(add_rel_item(list, {SPADES, REL_GE, 30}, NO_TERM, NO_TERM, {HEARTS, REL_GE, 10}));
  EXPECT_EQ(list.count(), 2u);
  EXPECT_EQ(text(1), " S >= 3 -> H >= 1 ");
  EXPECT_EQ(sink.monitor_text, "");
}

TEST_F(SuitRelations, PrintedList) {
  // The entry must be switched on first, or the empty output below would say nothing about the
  // empty list.
  set_monitor_entry(CH_BID_KNOW, 1, true, false, false);
  print_rel_list(CH_BID_KNOW, list);
  EXPECT_EQ(sink.monitor_text, "");  // an empty list prints nothing

  add_longer(HEARTS);
  add_longer(DIAMONDS);
  add_longer(CLUBS);
  // Two items share a line and the third starts a new one; the header gives the count.
  print_rel_list(CH_BID_KNOW, list);
  EXPECT_EQ(sink.monitor_text,
            "  suit rel: (3)\n         S >a> H , S >a> D \n         S >a> C \n");

  sink.clear();
  // The list still holds three items, so the silence comes from the switched-off entry.
  set_monitor_entry(CH_BID_KNOW, 1, false, false, false);
  print_rel_list(CH_BID_KNOW, list);
  EXPECT_EQ(sink.monitor_text, "");
}

TEST_F(SuitRelations, CopiesAreDeep) {
  add_longer(HEARTS);
  add_longer(CLUBS);
  rel_list copy;
  // The target starts with an item of its own; a count of 2 after the copy shows that it was
  // replaced, not appended to.
  ASSERT_TRUE(add_rel_item(copy, {HEARTS, REL_LONGER, 0}, NO_TERM, NO_TERM, {CLUBS, 0, 0}));
  copy_rel_list(list, copy, true);
  ASSERT_EQ(copy.count(), 2u);
  // Marking the copy must leave the source as it was, which shared items would not.
  invalidate_rel_items(copy, SPADES);
  EXPECT_EQ(text(0), " S >a> H ");
  EXPECT_EQ(prob_term_text(copy.items[1]), " S >a> C  invalid ");

  copy_rel_list(list, copy, false);  // a target whose items were shared
  EXPECT_EQ(prob_term_text(copy.items[0]), " S >a> H ");
  // Copying a list onto itself must not empty it before its items are read.
  copy_rel_list(copy, copy, true);
  EXPECT_EQ(copy.count(), 2u);

  free_rel_list(list);
  EXPECT_EQ(list.count(), 0u);
  EXPECT_EQ(copy.count(), 2u);
}

}  // namespace
