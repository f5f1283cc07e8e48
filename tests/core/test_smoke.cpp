/*
 * Checks that seat order wraps from west to north and that east partners west.
 */
#include "core/types.h"
#include "tests/support/engine_fixture.h"

TEST(Types, SeatArithmetic) {
  EXPECT_EQ(next_seat(WEST), NORTH);
  EXPECT_EQ(partner_of(EAST), WEST);
}
