// The engine end to end: start-up from an installation, one deal bid and
// claimed through the scripted driver, shut-down, and the game log read
// back.
#include <filesystem>
#include <string>

#include "core/auction.h"
#include "core/cards.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/scoring.h"
#include "core/startup.h"
#include "core/tricks.h"
#include "core/types.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/installation.h"

namespace {

namespace fs = std::filesystem;

class EngineEndToEnd : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    inst.use_startup_log();
  }
  // The game log of the run, read after shut-down ("" when there is none).
  std::string game_log() const {
    const std::string path = inst.log_dir() + "/log-001.bdl";
    return fs::exists(path) ? inst.root().read_text("log/log-001.bdl") : "";
  }
  // Start-up, the deal of the time 30000 (North deals, nobody vulnerable),
  // 1NT P 3NT P P P, declarer claims nine tricks, shut-down.
  void play_the_deal() {
    const char* argv[] = {"velmora"};
    ASSERT_EQ(start_up(1, argv), 0);
    EXPECT_EQ(get_scoring_method(), SCORING_TEAMS);
    driver_deal(30000);
    EXPECT_EQ(get_dealer(), NORTH);
    EXPECT_EQ(get_vulnerability(), 0);
    EXPECT_EQ(card_owner(card_of("sA")), NORTH);
    EXPECT_EQ(card_owner(card_of("dQ")), SOUTH);
    ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
    EXPECT_EQ(get_declarer(), NORTH);
    EXPECT_EQ(get_contract_level(), 3);
    EXPECT_EQ(get_contract_strain(), NOTRUMP);
    EXPECT_EQ(get_gstat(), GS_OPENING_LEAD);
    driver_claim(9);
    EXPECT_EQ(get_gstat(), GS_DEAL_OVER);
    EXPECT_EQ(get_declarer_tricks(), 9);
    const match_table* m = get_match_table();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->deal_count, 1);
    EXPECT_EQ(m->deals[0].results[0].score_ns, 400);
    EXPECT_EQ(shut_down(), 0);
    EXPECT_EQ(get_game_log_state()->file, nullptr);
    EXPECT_FALSE(is_trace_file_open());
    EXPECT_EQ(sink.monitor_text, "");  // nothing on Syserr in the whole run
  }
  fixture_installation inst;
};

TEST_F(EngineEndToEnd, ADealFromStartUpToShutDown) {
  play_the_deal();
  EXPECT_TRUE(fs::is_directory(inst.user_folder() + "/DATA"));
  EXPECT_FALSE(fs::exists(inst.log_dir() + "/log-001.brr"));  // the trace stayed empty
}

TEST_F(EngineEndToEnd, TheUsersPreferenceTurnsThePbnFormOn) {
  inst.root().write("home/Documents/BRIDGE-ZEX/CONFIG/V-PREFER.CFB", "preference.pbn_logging = 1\n");
  play_the_deal();
  EXPECT_TRUE(get_game_log_state()->pbn_logging);
}

}  // namespace
