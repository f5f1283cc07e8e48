// Timing, the play delay and system queries.
#include <set>
#include <string>

#include "core/gamestate.h"
#include "core/timing.h"
#include "core/tricks.h"
#include "core/types.h"
#include "platform/platform.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class Timing : public EngineTest {
 protected:
  // The delay's start mark 200 ms before now.
  void mark_start_200ms_ago() {
    plat_fake_set_tick(10000);
    start_elapsed_clock();
    plat_fake_set_tick(10500);
    start_delay_clock();
    plat_fake_set_tick(10700);
    plat_fake_reset_slept();
  }
};

TEST_F(Timing, DelaySources) {
  int d = -1;
  set_delay(500, 'U');
  EXPECT_TRUE(get_delay(&d));
  EXPECT_EQ(d, 300);
  set_delay(85, 'P');  // the automatic setting gives way to the user's
  get_delay(&d);
  EXPECT_EQ(d, 300);
  set_delay(0, 'T');
  EXPECT_TRUE(get_delay(&d));
  EXPECT_EQ(d, 0);
  reset_timing_for_test();
  set_delay(-5, 'P');
  EXPECT_FALSE(get_delay(&d));
  EXPECT_EQ(d, 0);
}

TEST_F(Timing, WaitDelay) {
  struct row {
    int delay, factor, trick;
    bool marked;
    uint64_t waited;
  } rows[] = {
      {100, 5, 0, true, 500},     // above 2: factor x delay whatever the mark
      {100, 1, 0, true, 800},     // 30 x 100 / 3 = 1000 from the mark, 200 gone
      {100, 1, 12, true, 400},    // e = 18: 600 from the mark
      {100, 1, 0, false, 100},    // no mark: factor x delay
      {300, 40, 0, true, 10000},  // never more than ten seconds
      {0, 5, 0, true, 0},
  };
  for (const row& r : rows) {
    reset_timing_for_test();
    reset_tricks();
    set_gstat(GS_PLAY);
    if (r.trick == 12) claim_remaining_tricks(0);  // the play stands in trick 12
    else {
      set_trick_leader(0);
      advance_play(false);
    }
    set_delay(r.delay, 'U');
    if (r.marked) mark_start_200ms_ago();
    else plat_fake_reset_slept();
    wait_delay(r.factor);
    EXPECT_EQ(plat_fake_slept_ms(), r.waited) << r.delay << " x " << r.factor << " trick " << r.trick;
  }
}

TEST_F(Timing, FileSearch) {
  temp_dir dir;
  dir.write("a.rce", "");
  dir.write("B.RCE", "");
  dir.write("c.txt", "");
  dir.write("sub.rce/x", "");
  int mode = 1;
  std::set<std::string> found;
  while (const char* name = search_files((dir.path() + "/*.rce").c_str(), &mode)) found.insert(name);
  EXPECT_EQ(mode, 5);
  EXPECT_EQ(found, (std::set<std::string>{"a.rce", "B.RCE"}));
  mode = 1;
  found.clear();
  while (const char* name = search_dirs((dir.path() + "/sub*").c_str(), &mode)) found.insert(name);
  EXPECT_EQ(found, (std::set<std::string>{"sub.rce"}));
  mode = 1;
  EXPECT_EQ(search_files((dir.path() + "/*.none").c_str(), &mode), nullptr);
  EXPECT_EQ(mode, 5);
}

TEST_F(Timing, DriveReadinessIsTestedOnce) {
  EXPECT_TRUE(check_drive_ready(nullptr));
  EXPECT_TRUE(check_drive_ready("TRAIN\\SOUNDS"));
  EXPECT_TRUE(check_drive_ready("C:\\"));
  EXPECT_TRUE(check_drive_ready("Q:\\"));  // only the first drive test counts
}

TEST_F(Timing, SystemQueries) {
  EXPECT_GT(get_total_memory(), 0u);
  EXPECT_EQ(get_free_disk_mb(), 1000);  // not measured yet
  measure_free_disk();
  EXPECT_GE(get_free_disk_mb(), 0);
  query_windows_version();
  EXPECT_EQ(windows_family, 5);
}

}  // namespace
