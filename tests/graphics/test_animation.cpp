// The animation speed and the step and pause of a timer measurement.
#include "core/monitor.h"
#include "graphics/graphics_settings.h"
#include "platform/platform.h"
#include "tests/support/engine_fixture.h"

namespace {

// Feeds fixed pairs of timer readings to the probe and checks the step, the coarse flag and the
// trace it returns, then drives the stored speed through its setter. The setter clamps the value
// and, for some origin letters, runs that same probe. The second test therefore counts the probe's
// trace lines to learn whether a measurement took place.
class Animation : public EngineTest {};

// The step depends on the speed as well as the readings: 1, 1 is fine with step 3 at speed 30, but
// coarse with step 5 at speed 20.
TEST_F(Animation, ProbeChoosesStepAndPause) {
  struct row {
    uint32_t first, second;
    int speed;
    int step;
    bool coarse;
  } rows[] = {
      {15, 16, 50, 6, true},   {0, 4, 50, 4, false},  {0, 0, 50, 4, false},  // no advance: fine
      {8, 3, 50, 4, false},    {8, 9, 40, 5, true},   {2, 3, 40, 4, false},
      {2, 3, 25, 5, true},     {10, 10, 25, 5, true}, {1, 1, 100, 6, false}, {10, 0, 100, 8, true},
      {1, 1, 30, 3, false},    {1, 1, 20, 5, true},   {11, 11, 20, 4, true}, {1, 1, 9, 3, true},
      {0xFFFFFFFFu, 1, 0, 3, true},
  };
  for (const row& r : rows) {
    timer_probe p = probe_timer(r.first, r.second, r.speed);
    EXPECT_EQ(p.step, r.step) << r.first << " " << r.second << " " << r.speed;
    EXPECT_EQ(p.coarse_timer, r.coarse) << r.first << " " << r.second << " " << r.speed;
  }
  EXPECT_EQ(probe_timer(15, 16, 50).trace, "-- try sleep = 15 16 -> resolution 10 ms Speed 10, Step 6\n");
  EXPECT_EQ(probe_timer(0, 4, 50).trace, "-- try sleep = 0 4 -> resolution 5 ms Speed 5, Step 4\n");
}

TEST_F(Animation, SpeedIsClampedAndProbedOnlyWhenChangedByTheUser) {
  set_monitor_entry(CH_DEBUG, 1, true, false, false);
  EXPECT_EQ(GetAnimationSpeed(false), 50);
  SetAnimationSpeed(100, 'C');
  SetAnimationSpeed(150, 'U');  // stored as 100: no change, no probe
  EXPECT_EQ(GetAnimationSpeed(false), 100);
  EXPECT_EQ(sink.monitor_count("-- try sleep"), 0);
  SetAnimationSpeed(70, 'C');
  EXPECT_EQ(GetAnimationSpeed(false), 70);
  EXPECT_EQ(sink.monitor_count("-- try sleep"), 0);
  SetAnimationSpeed(-5, 'U');
  EXPECT_EQ(GetAnimationSpeed(false), 0);
  EXPECT_EQ(sink.monitor_count("-- try sleep"), 1);
  EXPECT_EQ(get_animation_step(), 3);
  EXPECT_TRUE(is_coarse_timer());
  // The argument true reads a separate value: the 'C' and 'U' calls above left it at 50, and the
  // 'I' call below moves it to 30.
  EXPECT_EQ(GetAnimationSpeed(true), 50);
  SetAnimationSpeed(30, 'I');
  EXPECT_EQ(GetAnimationSpeed(true), 30);
}

}  // namespace
