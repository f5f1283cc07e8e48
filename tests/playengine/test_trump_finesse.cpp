// Trump roles and spare trumps, and the finesse estimate.
#include <string>

#include "core/memory.h"
#include "playengine/engine.h"
#include "tests/playengine/suit_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

// Feeds suit layouts, one holding per seat, through eval_lohi and then into the trump roles or the
// finesse estimate, which both take its result. The roles come back as one record per side, and
// trump() keeps them in the suit's entry.
class TrumpRoles : public EngineTest {};

// Joins the first n roles with blanks, so one comparison covers the whole suit and a failure
// prints all of it.
std::string roles(const trump_record& r, int n) {
  std::string text;
  for (int o = 0; o < n; ++o) text += (o ? " " : "") + std::to_string(r.role[o]);
  return text;
}

TEST_F(TrumpRoles, RolesAndSpareTrumps) {
  struct row {
    // There is one role per card held, not per rank: the second row lacks the 7 and 6 and so lists
    // 11 roles instead of 13.
    const char *north, *east, *south, *west, *roles;
    int spare[4];
  } rows[] = {
      {"AKQ32", "J9", "54", "T876", "1 1 1 6 1 6 1 1 6 4 4 1 3", {0, 2, 2, 1}},
      {"AKQJ", "32", "T98", "54", "1 1 5 5 4 4 5 6 6 6 6", {0, 2, 3, 2}},
      {"A5432", "K6", "Q87", "JT9", "1 1 1 4 6 6 4 6 6 4 1 3 3", {0, 1, 2, 3}},
  };
  for (const row& r : rows) {
    suit_holdings s(r.north, r.east, r.south, r.west);
    suit_position p = position_of(HEARTS, s);
    lohi_result l;
    eval_lohi(p, l);
    trump_record rec[2];
    eval_trump_roles(p, l, rec);
    // Both records must agree, and each holds the spare trumps of all four seats.
    for (int side = 0; side < 2; ++side) {
      EXPECT_EQ(roles(rec[side], p.n), r.roles) << r.north << " side " << side;
      for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(rec[side].spare[seat], r.spare[seat]) << r.north << " " << seat;
    }
  }
}

TEST_F(TrumpRoles, AnEntryKeepsItsRecords) {
  start_psuit_table(1);
  suit_holdings s("AKQ32", "J9", "54", "T876");
  uint16_t i = psuit_from_hands(HEARTS, s.rows, nullptr, false);
  const trump_record& first = trump(i, 0);
  // Asking for the trump record alone also fills in the lohi part that the roles are built from.
  EXPECT_EQ(get_psuit(i).flags, PS_LOHI | PS_TRUMP);
  get_psuit(i).trump[0].spare[0] = 9;  // a second call does not compute again
  EXPECT_EQ(trump(i, 0).spare[0], 9);
  EXPECT_EQ(&first, &trump(i, 0));
  EXPECT_FATAL_EXIT(trump(static_cast<uint16_t>(i + 1), 0), 18);
  release_psuit(i);
  purge_psuits_when_due();
}

class Finesse : public EngineTest {};

TEST_F(Finesse, NorthAndSouth) {
  struct row {
    const char *north, *east, *south, *west;
    // A find need not name a lead: AJ2 opposite K43 gives 1 with NO_SEAT. With AQ2, the king must
    // be in West, who plays between South's lead and North; in East it gives 0.
    int found, lead, kind;
  } rows[] = {
      {"AQ2", "987", "543", "K6", 1, SOUTH, 3},
      {"AQ2", "K6", "543", "987", 0, NO_SEAT, 0},
      {"AJ2", "T98", "K43", "Q76", 1, NO_SEAT, 0},
      {"A32", "987", "654", "KQJ", 0, NO_SEAT, 0},
      {"AQJ2", "73", "K654", "T98", 0, NO_SEAT, 0},
  };
  for (const row& r : rows) {
    suit_holdings s(r.north, r.east, r.south, r.west);
    suit_position p = position_of(DIAMONDS, s);
    lohi_result l;
    eval_lohi(p, l);
    // The outputs start at their empty values, so rows that expect those pass whether the call
    // writes them or leaves them alone.
    int lead = NO_SEAT, card1 = NO_ORDER, card2 = NO_ORDER, kind = 0;
    std::string name = std::string(r.north) + " " + r.south;
    EXPECT_EQ(estimate_finesse(NORTH, SOUTH, p, l, &lead, &card1, &card2, &kind), r.found) << name;
    EXPECT_EQ(lead, r.lead) << name;
    EXPECT_EQ(kind, r.kind) << name;
    EXPECT_EQ(card1, NO_ORDER) << name;
    EXPECT_EQ(card2, NO_ORDER) << name;
  }
}

}  // namespace
