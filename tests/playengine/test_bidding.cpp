// The computer's bidding entry: the auction messages to Computer seats
// leave the auction as the message handler's own work leaves it.
#include <vector>

#include "core/auction.h"
#include "core/dealflow.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/types.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// Each pass rebuilds the engine in one game form with four Computer seats and a fixed deal, then
// sends auction messages straight to the seats. The calls are read back before and after the later
// messages, so a call made in answer to one would show as an extra entry.
class Bidding : public EngineTest {
 protected:
  void start(int form) {
    reset_engine_for_test();
    // The sink and the monitor channel are set after the engine reset, and the sink is cleared
    // last so that the checks see only what the messages wrote.
    set_window_sink(&sink);
    set_monitor_entry(CH_DEBUG, 1, true, false, false);
    set_gmode(form);
    set_dealer(NORTH);
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER);
    give_deal("N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43");
    set_gstat(GS_BIDDING);
    sink.clear();
  }
  static std::vector<int> auction() {
    std::vector<int> calls;
    // The last index is inclusive; a negative one gives an empty list.
    for (int i = 0; i <= get_last_call_index(); ++i) calls.push_back(get_call(i));
    return calls;
  }
};

TEST_F(Bidding, AuctionMessagesMakeNoCallInAnyForm) {
  for (int form : {GM_PLAY, GM_TOURNAMENT, GM_MINI}) {
    start(form);
    EXPECT_EQ(send_player_msg(NORTH, 26, "1C"), 'Y') << form;
    EXPECT_EQ(auction(), std::vector<int>{0x10}) << form;
    for (int seat : {EAST, SOUTH, WEST}) EXPECT_EQ(send_player_msg(seat, 24, ""), 'Y');
    EXPECT_EQ(send_player_msg(NORTH, 25, ""), 'Y');
    EXPECT_EQ(send_player_msg(NORTH, 25, "F"), 'Y');
    EXPECT_EQ(auction(), std::vector<int>{0x10}) << form;
    EXPECT_EQ(get_gstat(), GS_BIDDING) << form;
    EXPECT_FALSE(sink.monitor_has("pending:")) << form;
    EXPECT_FALSE(sink.monitor_has("fatal")) << form;
  }
}

}  // namespace
