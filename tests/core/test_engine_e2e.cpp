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

// The PBN log of the deal below, its date left out.
const char* const PBN_LOG =
    "% PBN 2.0\n"
    "%\n"
    "\n"
    "[Event \"local session\"]\n"
    "[Site \"?\"]\n"
    "[Date \"\"]\n"
    "%Lead cnv.   :  N/S.Suit   : -hiA-lo2-ln5-lwN-3cL-\n"
    "%            :  N/S.Notrump: -hiA-lo2-ln4-lwN-3cH-\n"
    "%            :  E/W.Suit   : -hiA-lo2-ln5-lwN-3cL-\n"
    "%            :  E/W.Notrump: -hiA-lo2-ln4-lwN-3cH-\n"
    "%Signal cnv. :  N/S: -ldA-lwN-paA-pwN-dcC-maH-mcH-pcY-dsN-dnN-\n"
    "%            :  E/W: -ldA-lwN-paA-pwN-dcC-maH-mcH-pcY-dsN-dnN-\n"
    "%Strength    :  36,c14,q0,r0,t1  E KVP  Mm 4\n"
    "[Board \"1\"]\n"
    "[West \"\"]\n"
    "[North \"\"]\n"
    "[East \"\"]\n"
    "[South \"Human\"]\n"
    "[Dealer \"N\"]\n"
    "[Vulnerable \"None\"]\n"
    "[Deal \"N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43\"]\n"
    "[Scoring \"IMP\"]\n"
    "[DealId \"\"]\n"
    "[Generator \"" VELMORA_PRODUCT_NAME " " VELMORA_PRODUCT_VERSION "\"]\n"
    "[Declarer \"N\"]\n"
    "[Contract \"3NT\"]\n"
    "[Auction \"N\"]\n"
    "1NT Pass 3NT Pass\n"
    "Pass Pass\n"
    "[Result \"9\"]\n"
    "[Score \"400\"]\n"
    "[Play \"E\"]\n"
    "- - - -\n"
    "- - - -\n"
    "- - - -\n"
    "- - - -\n"
    "- - - -\n"
    "- - - -\n"
    "- - - -\n"
    "- - - -\n"
    "- - - -\n"
    "- - - -\n"
    "- - - -\n"
    "- - - -\n"
    "- - - -\n"
    "*\n";

// The log with the value of its Date tag taken out.
std::string without_date(std::string log) {
  const std::string tag = "[Date \"";
  const size_t from = log.find(tag);
  if (from == std::string::npos) return log;
  const size_t to = log.find('"', from + tag.size());
  if (to != std::string::npos) log.erase(from + tag.size(), to - from - tag.size());
  return log;
}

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

TEST_F(EngineEndToEnd, ThePlainLogOfADeal) {
  play_the_deal();
  EXPECT_TRUE(fs::is_directory(inst.user_folder() + "/DATA"));
  EXPECT_FALSE(fs::exists(inst.log_dir() + "/log-001.brr"));  // the trace stayed empty
  const std::string log = game_log();
  EXPECT_EQ(log.rfind("DOCTYPE: BDL", 0), 0u) << log;
  EXPECT_EQ(log.find("% PBN"), std::string::npos);
}

// The user's V-PREFER.CFB turns the PBN form on; the record holds the tags
// in this order.
TEST_F(EngineEndToEnd, ThePbnLogOfADeal) {
  inst.root().write("home/Documents/BRIDGE-ZEX/CONFIG/V-PREFER.CFB", "preference.pbn_logging = 1\n");
  play_the_deal();
  EXPECT_TRUE(get_game_log_state()->pbn_logging);
  const std::string log = game_log();
  const char* const in_order[] = {
      "% PBN 2.0",
      "[Event \"local session\"]",
      "[Board \"1\"]",
      "[Dealer \"N\"]",
      "[Vulnerable \"None\"]",
      "[Deal \"N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43\"]",
      "[Scoring \"IMP\"]",
      "[Declarer \"N\"]",
      "[Contract \"3NT\"]",
      "[Auction \"N\"]",
      "[Result \"9\"]",
      "[Score \"400\"]",
  };

  EXPECT_EQ(log.rfind(in_order[0], 0), 0u) << log;
  size_t at = 0;
  for (const char* text : in_order) {
    const size_t found = log.find(text, at);
    EXPECT_NE(found, std::string::npos) << text << " after " << at << " in\n" << log;
    if (found != std::string::npos) at = found + 1;
  }
  // The whole log, but for the date: the same on every system.
  EXPECT_EQ(without_date(log), PBN_LOG);
}

}  // namespace
