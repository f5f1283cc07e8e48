// The required-file check and the follow-suit message.
#include <gtest/gtest.h>

#include "core/auction.h"
#include "core/bridge.h"
#include "core/stringstore.h"
#include "core/types.h"
#include "shell/shell_messages.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/installation.h"
#include "tests/support/temp_dir.h"

namespace {

// The numbered texts of the shipped installation.
class ShellMessages : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The installation object lives only until the end of this function, so the texts have to be
    // loaded before it returns.
    fixture_installation inst;
    ASSERT_EQ(load_strings(), 0);
  }
  void TearDown() override {
    // The flag outlives a single test; left on, it would change the wording of the missing-file
    // message in the next one.
    set_language_library_loaded(false);
    EngineTest::TearDown();
  }
};

TEST_F(ShellMessages, APresentFileOrFolderShowsNothing) {
  temp_dir dir;
  // The path is a folder, which counts as present just as a file does.
  CheckAndReport(dir.path().c_str());
  EXPECT_TRUE(sink.calls.empty());
}

TEST_F(ShellMessages, AMissingFileStopsWithTheBuiltInTextUntilTheLibraryIsLoaded) {
  EXPECT_FATAL_EXIT(CheckAndReport("LIB/32/ZVLANG-E.DLL"), 8);
  EXPECT_EQ(sink.count("message_box 5 Breakdown|File missing: LIB/32/ZVLANG-E.DLL"), 1);
  EXPECT_TRUE(sink.monitor_has("fatal error: File missing: LIB/32/ZVLANG-E.DLL - stop"));
  // Without this the first message would still be in the record when the second one is looked for.
  sink.clear();
  set_language_library_loaded(true);
  EXPECT_FATAL_EXIT(CheckAndReport("LIB/32/C-54A-E.dll"), 8);
  EXPECT_EQ(sink.count("message_box 5 Breakdown|Cannot open the file LIB/32/C-54A-E.dll."), 1);
}

TEST_F(ShellMessages, FollowSuitNamesTheLeaderAndTheSuitLed) {
  // The hands run clockwise from North, so West is the last and holds the heart jack. North, next
  // to play, has Q962 of hearts and so must follow suit.
  give_deal("N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43");
  set_declarer(SOUTH);
  set_contract_strain(NOTRUMP);
  set_contract_level(3);
  set_trick_leader(WEST);
  ASSERT_TRUE(play("hJ"));
  // Drops whatever playing the card recorded, so that only the message itself is counted.
  sink.clear();
  show_follow_suit_message(nullptr);
  EXPECT_EQ(sink.count("message_box 0 Info|West led a Heart. You still hold a Heart, so you must follow suit."), 1);
}

}  // namespace
