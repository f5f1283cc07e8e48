// The conventions, strength, sound and first-start dialogs' logic against
// the real engine state: set-up states, what Ok writes, what the run
// functions compare and post, the speed test's proposals, the first start.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/bidsys.h"
#include "core/bridge.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/memory.h"
#include "dialogs/config_dialogs_logic.h"
#include "dialogs/dialog_settings.h"
#include "knowledge/conventions.h"
#include "lessons/lesson_settings.h"
#include "platform/platform.h"
#include "playengine/strength.h"
#include "tests/lessons/lesson_fixture.h"
#include "tests/lessons/lesson_sink_fake.h"
#include "tests/support/engine_fixture.h"

namespace {

using ConfigDialogs = EngineTest;

// Keeps the order in which the controls were entered. Tests that do not care about that order sort
// the result first.
std::vector<int> checked_ids(const control_states& c) {
  std::vector<int> ids;
  for (const control_states::entry& e : c.entries())
    if (e.checked) ids.push_back(e.id);
  return ids;
}

// ---- lead conventions -----------------------------------------------------

TEST_F(ConfigDialogs, LeadOverviewChecksAndDisablesTheValuesHeld) {
  EXPECT_EQ(lead_conv_code(*get_lead_conv(0, CONTRACT_SUIT)), "-hiA-lo2-ln5-lwN-3cL-");
  EXPECT_EQ(lead_conv_code(*get_lead_conv(1, CONTRACT_NOTRUMP)), "-hiA-lo2-ln4-lwN-3cH-");
  // Both values lead to the same overview, so they must give the same template and the same
  // controls.
  for (int value : {0, 7}) {
    const int view = lead_conv_view(value);
    EXPECT_EQ(lead_conv_template(view), 15);
    control_states c;
    lead_conv_setup(view, lead_conv_current(), c);
    const std::vector<int> expected = {101, 102, 103, 104, 121, 122, 123, 124, 130, 132,
                                       133, 135, 162, 164, 169, 171};
    std::vector<int> got = checked_ids(c);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
    for (int id : expected) EXPECT_FALSE(c.enabled(id)) << id;
    // 129 is not among the values held, so it stays enabled: the view locks the checked buttons
    // and not the whole dialog.
    EXPECT_TRUE(c.enabled(129));
  }
}

TEST_F(ConfigDialogs, LeadTrainingViewWritesOnlyTheSuitLengthLead) {
  ASSERT_EQ(lead_conv_template(lead_conv_view(2)), 17);
  const lead_conv_set before = lead_conv_current();
  control_states c;
  lead_conv_setup(LEAD_VIEW_TRAINING, before, c);
  // The order is that of the set-up, 133 before 130, since the list is not sorted here.
  EXPECT_EQ(checked_ids(c), (std::vector<int>{133, 130}));

  // Ok without a click stores the record all the same, and posts nothing.
  set_lead_conv_changed(false);
  lead_conv_ok(LEAD_VIEW_TRAINING, c);
  // The call sets the flag and returns its former value, so one line both tests that Ok had set it
  // and clears it again.
  EXPECT_TRUE(set_lead_conv_changed(false));
  // The 1 stands for Ok. The comparison is with the records from before the dialog, so storing
  // equal values posts no command.
  EXPECT_EQ(lead_conv_after(1, before), 0);

  // 129 (and 130 cleared, which is never read): North-South suit ln4.
  c.pick(129, {129, 133, 125});
  c.check(130, false);
  lead_conv_ok(LEAD_VIEW_TRAINING, c);
  EXPECT_EQ(lead_conv_code(*get_lead_conv(0, CONTRACT_SUIT)), "-hiA-lo2-ln4-lwN-3cL-");
  // The notrump record of the same side must not follow the change from ln5 to ln4 in the suit
  // record.
  EXPECT_EQ(get_lead_conv(0, CONTRACT_NOTRUMP)->ln, 1);
  EXPECT_EQ(lead_conv_after(1, before), CM_REPEATQUIZ);
  EXPECT_EQ(lead_conv_after(2, before), 0);  // Cancel never posts
}

TEST_F(ConfigDialogs, LeadTrainingViewWithoutARuleStoresTheRecordUnchanged) {
  // This length lead matches none of the three buttons 129, 133 and 125, so the group starts
  // empty. Ok then has no choice to read and must keep the value instead of writing a default.
  ASSERT_TRUE(set_lead_conv_from_code(0, CONTRACT_SUIT, "-hiK-lo1-lnX-lwY-3cM-"));
  const lead_conv_set before = lead_conv_current();
  control_states c;
  lead_conv_setup(LEAD_VIEW_TRAINING, before, c);
  for (int id : {129, 133, 125}) EXPECT_FALSE(c.checked(id)) << id;
  lead_conv_ok(LEAD_VIEW_TRAINING, c);
  EXPECT_TRUE(same_lead_conv(*get_lead_conv(0, CONTRACT_SUIT), before.rec[0][0]));
  EXPECT_EQ(lead_conv_after(1, before), 0);
}

TEST_F(ConfigDialogs, LeadTextsOnlyViewShowsAndWritesNothing) {
  ASSERT_EQ(lead_conv_template(lead_conv_view(1)), 16);
  control_states c;
  lead_conv_setup(LEAD_VIEW_TEXTS, lead_conv_current(), c);
  EXPECT_TRUE(c.entries().empty());
  // A control checked by hand shows that Ok ignores the controls in these views. The flag staying
  // false proves that not even an unchanged record was stored.
  c.check(129, true);
  set_lead_conv_changed(false);
  lead_conv_ok(LEAD_VIEW_TEXTS, c);
  lead_conv_ok(LEAD_VIEW_OVERVIEW, c);
  EXPECT_FALSE(set_lead_conv_changed(false));
}

// ---- signal conventions ---------------------------------------------------

class SignalDialog : public EngineTest {
 protected:
  // work takes the dialog's edits, while reference keeps the records as they were at the opening,
  // so that the end of the dialog can tell whether something changed.
  signal_conv work[2], reference[2];
  control_states c;
  void open(int view) {
    for (int side = 0; side < 2; ++side) work[side] = reference[side] = *get_signal_conv(side);
    signal_conv_setup(view, work, c);
  }
  // The two steps of a confirmed dialog: signal_conv_ok() moves the controls into work, then
  // signal_conv_after() stores work and returns the command to post, or 0 if nothing differs from
  // reference.
  int ok(int view) {
    signal_conv_ok(view, c, work);
    return signal_conv_after(1, work, reference);
  }
  std::string code(int side) { return signal_conv_code(*get_signal_conv(side)); }
};

TEST_F(SignalDialog, FullEditorKeepsAttitudeAndCountApart) {
  ASSERT_EQ(code(0), "-ldA-lwN-paA-pwN-dcC-maH-mcH-pcY-dsN-dnN-");
  EXPECT_EQ(signal_conv_template(0), 18);
  open(SIGNAL_VIEW_EDIT);
  std::vector<int> got = checked_ids(c);
  std::sort(got.begin(), got.end());
  // Odd ids belong to North-South and the even id after them to East-West. Both sides hold the
  // same defaults, so the ids come in pairs.
  EXPECT_EQ(got, (std::vector<int>{131, 132, 151, 152, 173, 174, 251, 252, 271, 272, 311, 312}));
  // Attitude goes to 2 while count stays at 1, because in this view the two have button groups of
  // their own.
  c.pick(253, {251, 253, 255});
  EXPECT_EQ(ok(SIGNAL_VIEW_EDIT), CM_REPEATQUIZ);
  EXPECT_EQ(get_signal_conv(0)->ma, 2);
  EXPECT_EQ(get_signal_conv(0)->mc, 1);
  EXPECT_EQ(code(1), "-ldA-lwN-paA-pwN-dcC-maH-mcH-pcY-dsN-dnN-");
  EXPECT_EQ(sink.count("statusbar"), 1);
}

TEST_F(SignalDialog, FullEditorReadsEveryGroup) {
  open(SIGNAL_VIEW_EDIT);
  c.pick(136, {132, 134, 136});  // East-West ld 0
  c.check(138, true);            // lw
  c.pick(154, {152, 154, 156});  // pa 2
  c.pick(176, {172, 174, 176});  // dc 3
  c.pick(256, {252, 254, 256});  // ma 3
  c.pick(274, {272, 274});       // mc 2
  c.check(312, false);           // pc
  EXPECT_EQ(ok(SIGNAL_VIEW_EDIT), CM_REPEATQUIZ);
  // Compared with the defaults, seven fields differ, one for each control changed above. pw, ds
  // and dn keep their values.
  EXPECT_EQ(code(1), "-ldN-lwY-paC-pwN-dcS-maO-mcL-pcN-dsN-dnN-");
}

TEST_F(SignalDialog, NorthSouthViewDerivesTheDiscardsFromTheAttitude) {
  EXPECT_EQ(signal_conv_template(2), 20);
  open(SIGNAL_VIEW_NS);
  EXPECT_EQ(checked_ids(c), (std::vector<int>{251, 281, 291}));
  // Ok without a click: the defaults have no discard rule, Ok gives one.
  EXPECT_EQ(ok(SIGNAL_VIEW_NS), CM_REPEATQUIZ);
  EXPECT_EQ(code(0), "-ldA-lwN-paA-pwN-dcC-maH-mcH-pcY-dsH-dnH-");
  EXPECT_EQ(code(1), "-ldA-lwN-paA-pwN-dcC-maH-mcH-pcY-dsN-dnN-");

  // The controls are emptied before each new opening, so that checks left from the last one cannot
  // pass for set-up results.
  c = control_states{};
  open(SIGNAL_VIEW_NS);
  c.pick(253, {251, 253});
  ok(SIGNAL_VIEW_NS);
  const signal_conv& r = *get_signal_conv(0);
  // One click on the attitude moves four fields: count takes the attitude's 2, and both discard
  // fields go to 3.
  EXPECT_EQ((std::vector<int>{r.ma, r.mc, r.ds, r.dn}), (std::vector<int>{2, 2, 3, 3}));

  c = control_states{};
  open(SIGNAL_VIEW_NS);
  // The attitude is still 2 from the step before. Picking 283 turns ds from 3 to 1 and leaves dn
  // at 3, so the two discard fields are derived separately.
  c.pick(283, {281, 283});
  ok(SIGNAL_VIEW_NS);
  EXPECT_EQ(get_signal_conv(0)->ds, 1);
  EXPECT_EQ(get_signal_conv(0)->dn, 3);
}

TEST_F(SignalDialog, AttitudeViewsSetTheCountWithTheAttitude) {
  // East-West starts with attitude and count at odds, so that a count derived from the attitude
  // shows up as a change.
  ASSERT_TRUE(set_signal_conv_from_code(1, "-ldA-lwN-paA-pwN-dcC-maH-mcL-pcY-dsN-dnN-"));
  EXPECT_EQ(signal_conv_template(3), 19);
  open(SIGNAL_VIEW_ATTITUDE_NS);
  EXPECT_TRUE(c.checked(252));
  EXPECT_FALSE(c.enabled(252) || c.enabled(254));
  // Disabled but read: East-West mc follows its attitude.
  EXPECT_EQ(ok(SIGNAL_VIEW_ATTITUDE_NS), CM_REPEATQUIZ);
  EXPECT_EQ(get_signal_conv(1)->mc, 1);

  // View 5 uses the full editor's template 18 and not 19, yet it must write just what the attitude
  // view writes.
  for (int view : {SIGNAL_VIEW_ATTITUDE, 5}) {
    c = control_states{};
    open(view);
    EXPECT_EQ(signal_conv_template(view), view == 5 ? 18 : 19);
    c.pick(254, {252, 254});
    ok(view);
    EXPECT_EQ(get_signal_conv(1)->ma, 2);
    EXPECT_EQ(get_signal_conv(1)->mc, 2);
    EXPECT_EQ(get_signal_conv(1)->ld, 1);  // nothing else is read
  }
}

TEST_F(SignalDialog, ReadOnlyViewStoresBothRecordsUnchanged) {
  open(SIGNAL_VIEW_READ_ONLY);
  for (int id : {131, 132, 251, 271, 311, 133, 255, 137}) EXPECT_FALSE(c.enabled(id)) << id;
  EXPECT_TRUE(c.checked(131));
  // Changes a control the user cannot reach, to show that Ok does not read it.
  c.check(253, true);
  set_signal_conv_changed(false);
  EXPECT_EQ(ok(SIGNAL_VIEW_READ_ONLY), 0);
  // The records were stored although nothing differs, which sets the flag. The command and the
  // status bar update depend on a real difference and stay away.
  EXPECT_TRUE(set_signal_conv_changed(false));
  EXPECT_EQ(get_signal_conv(0)->ma, 1);
  EXPECT_EQ(sink.count("statusbar"), 0);
}

TEST_F(SignalDialog, CancelStoresNothing) {
  open(SIGNAL_VIEW_EDIT);
  c.pick(253, {251, 253, 255});
  // This step alone changes work and not the stored records. They are written by
  // signal_conv_after(), and its argument 2, for Cancel, keeps it from doing so.
  signal_conv_ok(SIGNAL_VIEW_EDIT, c, work);
  set_signal_conv_changed(false);
  EXPECT_EQ(signal_conv_after(2, work, reference), 0);
  EXPECT_FALSE(set_signal_conv_changed(false));
  EXPECT_EQ(get_signal_conv(0)->ma, 1);
}

// ---- playing strength -----------------------------------------------------

class StrengthDialog : public EngineTest {
 protected:
  // Gives both sides strength 36 with t = 1, and memory model 4, so the tests start from known
  // list entries.
  void SetUp() override {
    EngineTest::SetUp();
    parse_strength(0, "36", 1, 'I');
    parse_strength(1, "36", 1, 'I');
    memory_model(4, 'I');
  }
};

TEST_F(StrengthDialog, BoxesShowTheRecordAndTheModel) {
  const list_entries s = strength_entries(*get_strength(0, 'C'));
  ASSERT_EQ(s.rows.size(), 12u);
  EXPECT_EQ(s.rows[s.selected], "36");
  const list_entries m = memory_entries(get_memory_model());
  EXPECT_EQ(m.rows, (std::vector<std::string>{"8 MB", "16 MB", "32 MB", "48 MB", "96 MB"}));
  // Models count from 1 and rows from 0, so model 4 is the fourth row, "48 MB".
  EXPECT_EQ(m.rows[m.selected], "48 MB");
  control_states c;
  strength_setup(*get_strength(0, 'C'), get_cheating(), 0, c);
  EXPECT_TRUE(c.checked(STRENGTH_T_CHECK));
  EXPECT_TRUE(c.checked(130));
}

TEST_F(StrengthDialog, ARecordOffTheListIsAThirteenthEntry) {
  // With t = 0 the record no longer matches the listed 36. It is shown with its details behind the
  // twelve fixed rows, at index 12.
  parse_strength(0, "36", 0, 'U');
  const list_entries s = strength_entries(*get_strength(0, 'C'));
  ASSERT_EQ(s.rows.size(), 13u);
  EXPECT_EQ(s.selected, 12);
  EXPECT_EQ(s.rows[12], "36,c14,q0,r0");
  control_states c;
  strength_setup(*get_strength(0, 'C'), 0, 0, c);
  EXPECT_FALSE(c.checked(STRENGTH_T_CHECK));
  // Ok passes the long text and t 0 to both sides.
  strength_ok("48 MB", s.rows[12].c_str(), false, c);
  for (int side = 0; side < 2; ++side) {
    EXPECT_EQ(strength_box_text(*get_strength(side, 'C')), "36,c14,q0,r0");
    EXPECT_EQ(get_strength(side, 'C')->t, 0);
  }

  // 50 is not one of the twelve listed strengths either, but with t = 1 the number alone describes
  // it.
  parse_strength(0, "50", 1, 'U');
  const list_entries fifty = strength_entries(*get_strength(0, 'C'));
  EXPECT_EQ(fifty.rows.back(), "50");
  EXPECT_EQ(fifty.selected, 12);
}

TEST_F(StrengthDialog, OkWritesBothSidesTheModelAndTheCheatingMode) {
  // The sides are made unequal first, so that a write to one side alone would be noticed.
  parse_strength(1, "72", 1, 'U');
  set_cheating(6, 'U');
  control_states c;
  strength_setup(*get_strength(0, 'C'), get_cheating(), 0, c);
  // The button ids do not rise with the modes: 131 shows mode 6, and 134, picked next, gives mode
  // 3.
  EXPECT_TRUE(c.checked(131));
  c.pick(134, {130, 131, 132, 133, 134, 135, 136});
  // Clears what the preparation recorded, so that the status bar count below belongs to Ok alone.
  sink.clear();
  strength_ok("96 MB", "120", true, c);
  // The box text "120" is held to the upper limit of 100.
  EXPECT_EQ(get_strength(0, 'C')->strength, 100);
  EXPECT_EQ(get_strength(1, 'C')->strength, 100);
  EXPECT_EQ(get_memory_model(), 5);
  EXPECT_EQ(get_cheating(), 3);
  EXPECT_EQ(sink.count("statusbar"), 1);

  // A memory text without a number keeps the model; 130 gives mode 0.
  c.pick(130, {130, 131, 132, 133, 134, 135, 136});
  strength_ok("many", "24", true, c);
  EXPECT_EQ(get_memory_model(), 5);
  EXPECT_EQ(get_cheating(), 0);
  EXPECT_EQ(get_strength(1, 'C')->strength, 24);
}

TEST_F(StrengthDialog, FirstStartModesHideCancelAndLockTheCheatingMode) {
  struct row {
    int mode;
    bool hides, tests;
  } rows[] = {{0, false, false}, {1, true, false}, {2, true, true}, {3, true, true}};
  for (const row& r : rows) {
    EXPECT_EQ(strength_hides_cancel(r.mode), r.hides) << r.mode;
    EXPECT_EQ(strength_tests_at_setup(r.mode), r.tests) << r.mode;
    control_states c;
    strength_setup(*get_strength(0, 'C'), 0, r.mode, c);
    // The loop starts at 1 and so leaves out mode 0's button, which stays enabled in each of the
    // four dialog modes. The other six can be used in mode 0 alone.
    for (int k = 1; k < 7; ++k) EXPECT_EQ(c.enabled(CHEATING_BUTTONS[k]), r.mode == 0) << r.mode;
    EXPECT_TRUE(c.enabled(130));
  }
}

// Pairs such as 1200 and 1199, or 60 and 59, pin down the limits: a time equal to a limit still
// gets the lower strength. A time of -1 means that there was no second run and gives the lowest
// proposal.
TEST(StrengthProposals, FromTheSecondRunsTime) {
  struct row {
    long t2;
    const char* proposal;
  } rows[] = {{-1, "24"}, {1200, "24"}, {1199, "27"}, {900, "27"}, {899, "30"}, {599, "36"}, {399, "42"},
              {299, "48"}, {199, "54"}, {149, "60"}, {109, "72"}, {79, "84"},   {60, "84"},  {59, "96"},
              {0, "96"}};
  for (const row& r : rows) EXPECT_STREQ(strength_proposal(r.t2), r.proposal) << r.t2;
}

// The limits are 250, 120, 60 and 40 MiB, and a total equal to a limit gets the larger model:
// 262144000 bytes are 250 x 1048576 and give 5, one byte less gives 4.
TEST(StrengthProposals, MemoryModelFromTheTotal) {
  struct row {
    uint64_t bytes;
    int model;
  } rows[] = {{262144000u, 5},  {262143999u, 4}, {125829120u, 4}, {125829119u, 3}, {62914560u, 3},
              {62914559u, 2},   {41943040u, 2},  {41943039u, 1},  {0, 1},
              {uint64_t(8) << 30, 5}};  // 8 GiB: no 32-bit wrap to a small model
  for (const row& r : rows) EXPECT_EQ(memory_model_of_total(r.bytes), r.model) << r.bytes;
  const std::vector<std::string> rows_shown = memory_entries(0).rows;
  EXPECT_EQ(rows_shown[select_prefix(rows_shown, "16 MB")], "16 MB");
  // No row begins with this text, so there is no index to select.
  EXPECT_EQ(select_prefix(rows_shown, "64 MB"), -1);
}

// A clock that steps by the given amounts, one per reading.
std::vector<uint32_t> g_readings;
size_t g_reading = 0;
// When the readings are used up it returns 0 and leaves the index alone, so it does not read
// beyond the vector.
uint32_t scripted_ticks() { return g_reading < g_readings.size() ? g_readings[g_reading++] : 0; }

TEST_F(StrengthDialog, SpeedTestTimesBothRunsWithTheClock) {
  set_speed_test_clock(scripted_ticks);
  // 41943040 bytes are exactly 40 MiB, which gives memory model 2 in each row.
  set_total_memory_override(41943040);
  struct row {
    std::vector<uint32_t> readings;
    long t1, t2;
    // A first run of 150 ms rules out the second, one of 149 ms allows it. In the last row the
    // unsigned difference 0x10 - 0xFFFFFFF0 is 0x20, that is 32 ms.
    const char* proposal;
  } rows[] = {
      {{1000, 1150}, 150, -1, "24"},                 // a slow machine: no second run
      {{1000, 1149, 2000, 3200}, 149, 1200, "24"},   // second run above 1199
      {{0xFFFFFFF0u, 0x10, 0, 399}, 32, 399, "42"},  // across the tick count's wrap
  };
  for (const row& r : rows) {
    g_readings = r.readings;
    g_reading = 0;
    const speed_test_result got = measure_machine_speed();
    EXPECT_EQ(got.t1, r.t1);
    EXPECT_EQ(got.t2, r.t2);
    EXPECT_STREQ(got.proposal, r.proposal);
    EXPECT_EQ(got.memory_model, 2);
    // All readings must be used: two for a single run, four when the second run takes place.
    EXPECT_EQ(g_reading, r.readings.size());
  }

  // The harness's differences replace the next test's, once.
  set_next_speed_test(160, -1);
  EXPECT_STREQ(measure_machine_speed().proposal, "24");
  set_next_speed_test(100, 250);
  // The proposal follows the second time: 250 lies from 200 to 299, hence "48". The first time is
  // below 150 and does not matter further.
  EXPECT_STREQ(measure_machine_speed().proposal, "48");
  reset_speed_test_for_test();
}

// ---- sound settings -------------------------------------------------------

class SoundDialog : public LessonTest {
 protected:
  // As a member it is in place before SetUp() and is removed after TearDown(), so the sounds of
  // the whole test reach the fake.
  scoped_lesson_sink ui;
  void SetUp() override {
    LessonTest::SetUp();
    set_explain_mode(3, 'U');
  }
  bool temp_holds(const char* name) { return plat_exists((dir.path() + "/TEMP/" + name).c_str()); }
};

TEST_F(SoundDialog, SetUpShowsTheModeTheLastSoundAndTheMethod) {
  ui.fake.plays = true;
  play_test_sound(false);
  control_states c;
  EXPECT_FALSE(sound_setup(c));  // no MP3 sounds installed: 136 hidden
  EXPECT_EQ(checked_ids(c), (std::vector<int>{133, 134}));
  set_have_mp3(true);
  set_use_mp3(true, false);
  // The lowest bit of these flags is the sound method, shown as SOUND_METHOD_2.
  set_preference_flags2(get_preference_flags2() | 1);
  control_states d;
  EXPECT_TRUE(sound_setup(d));
  EXPECT_TRUE(d.checked(SOUND_METHOD_2) && d.checked(SOUND_USE_MP3));
}

TEST_F(SoundDialog, ATestTriesTheChoicesAndPutsThemBack) {
  ui.fake.plays = true;
  play_test_sound(false);
  const uint32_t flags = get_preference_flags2();
  control_states c;
  sound_setup(c);
  c.check(SOUND_METHOD_2, true);
  // The earlier sound was played with success. Making this one fail shows that the test updates
  // SOUND_PLAYED in the controls.
  ui.fake.plays = false;
  ui.fake.sounds.clear();
  sound_test(0, c);
  ASSERT_EQ(ui.fake.sounds.size(), 1u);
  EXPECT_EQ(ui.fake.sounds[0].path, ".\\TEMP\\GENERAL.E\\S-TEST.WAV");
  EXPECT_TRUE(ui.fake.sounds[0].wait);
  EXPECT_FALSE(c.checked(SOUND_PLAYED));
  // The test had to switch to the chosen method in order to play with it, so the flags must be
  // back at their saved value afterwards.
  EXPECT_EQ(get_preference_flags2(), flags);
  EXPECT_FALSE(get_use_mp3());
  EXPECT_EQ(get_explain_mode(), 3);  // Cancel after the test: nothing changed
}

TEST_F(SoundDialog, ATestWithMp3SwitchesTheSuffixAndBack) {
  set_have_mp3(true);
  control_states c;
  sound_setup(c);
  c.check(SOUND_USE_MP3, true);
  // A marker file: its disappearance is the evidence that the MP3 setting really was switched
  // during the test, since the setting itself is back to false at the end.
  dir.write("TEMP/OLD.WAV", "x");
  sound_test(1, c);
  EXPECT_FALSE(temp_holds("OLD.WAV"));  // the switch emptied the folder
  EXPECT_FALSE(get_use_mp3());
}

TEST_F(SoundDialog, OkWritesAndChecksTheLoginSound) {
  control_states c;
  sound_setup(c);
  c.pick(132, {130, 131, 132, 133});
  dir.write("TEMP/OLD.WAV", "x");
  ui.fake.sounds.clear();
  sound_ok(c);
  EXPECT_EQ(get_explain_mode(), 2);
  EXPECT_EQ(get_effective_explain_mode(), 2);
  // Mode 2 needs no trial sound, so the effective mode equals the chosen one at once.
  EXPECT_TRUE(ui.fake.sounds.empty());
  EXPECT_FALSE(temp_holds("OLD.WAV"));

  for (bool plays : {true, false}) {
    ui.fake.plays = plays;
    c.pick(130, {130, 131, 132, 133});
    sound_ok(c);
    EXPECT_EQ(get_explain_mode(), 0);
    // Mode 0 leaves the decision to a trial: the effective mode becomes 1 if the sound plays and 2
    // if it fails. The stored mode stays 0 in both cases.
    EXPECT_EQ(get_effective_explain_mode(), plays ? 1 : 2);
    EXPECT_FALSE(get_use_mp3());
  }
}

// ---- first-start configuration --------------------------------------------

TEST(InitConfigDialog, LinesByMode) {
  struct row {
    int mode, explain, first;
    bool blank, cancel;
  } rows[] = {{3, 0, 224, false, false}, {3, 2, 224, true, false}, {2, 2, 230, false, false},
              {1, 0, 236, false, true},  {0, 0, 0, false, true}};
  for (const row& r : rows) {
    const init_config_texts t = init_config_lines(r.mode, r.explain);
    // A mode with texts uses five consecutive ids, so mode 3 shows 224 to 228. Mode 0 has no
    // texts, and its ids are all 0.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(t.text[k], r.first ? r.first + k : 0) << r.mode;
    EXPECT_EQ(t.last_blank, r.blank) << r.mode;
    EXPECT_EQ(t.cancel_shown, r.cancel) << r.mode;
  }
}

TEST(InitConfigDialog, PlacementOnTheScreen) {
  // The first row fits (1280 - 400) / 2 - 10 = 430 and (1024 - 300) / 3 = 241, rounded down. A
  // width of 1257 gives 11 - 10 = 1, the smallest x. Dialogs larger than the screen stay at x 1
  // and y 0.
  struct row {
    int w, h, x, y;
  } rows[] = {{400, 300, 430, 241}, {1257, 300, 1, 241}, {1256, 300, 2, 241}, {400, 1100, 430, 0},
              {1400, 1100, 1, 0}};
  for (const row& r : rows) {
    const dialog_place p = init_config_place(1280, 1024, r.w, r.h);
    EXPECT_EQ(p.x, r.x) << r.w << "x" << r.h;
    EXPECT_EQ(p.y, r.y) << r.w << "x" << r.h;
  }
}

// Notes the steps in the order they are called and runs no dialogs. stores is the answer that
// store() gives, so a test can play a failed write.
struct recording_actions : init_config_actions {
  std::vector<std::string> calls;
  bool stores = true;
  void run_sound() override { calls.push_back("sound"); }
  void run_bidding_system() override { calls.push_back("bidding system"); }
  void run_strength() override { calls.push_back("strength"); }
  bool store() override {
    calls.push_back("store");
    return stores;
  }
  void post_quit() override { calls.push_back("quit"); }
};

TEST_F(ConfigDialogs, InitConfigStepsByModeSwitchesAndList) {
  using list = std::vector<std::string>;
  {
    recording_actions a;
    init_config_ok(INIT_CONFIG_FORCED, a);
    // The bidding system step is missing because no list of systems is there. Storing comes last,
    // after the steps that change settings.
    EXPECT_EQ(a.calls, (list{"sound", "strength", "store"}));
  }
  set_skip_init_sound_text(1);
  set_skip_init_playing_strength(1);
  {
    recording_actions a;
    init_config_ok(INIT_CONFIG_FIRST_START, a);
    EXPECT_EQ(a.calls, (list{"store"}));
  }
  // The switches are process-wide state and are set back once the skipping has been shown.
  set_skip_init_sound_text(0);
  set_skip_init_playing_strength(0);
  // The menu's run never offers the sound step, whatever the switch says.
  EXPECT_FALSE(init_config_plan(INIT_CONFIG_MENU, 0, 0, false).sound);
  const init_config_steps with_list = init_config_plan(INIT_CONFIG_FORCED, 0, 0, true);
  EXPECT_TRUE(with_list.sound && with_list.bidding_system && with_list.strength);
  EXPECT_EQ(sink.count("message_box"), 0);
}

TEST_F(ConfigDialogs, InitConfigFromTheMenuAsksWhetherToEnd) {
  using list = std::vector<std::string>;
  for (int answer : {IDX_YES, IDX_NO}) {
    // Each answer needs an empty record, or the second round would count the first one's question
    // as well.
    sink.clear();
    sink.message_box_answer = answer;
    recording_actions a;
    init_config_ok(INIT_CONFIG_MENU, a);
    list expected = {"strength", "store"};
    // The question comes after the configuration has been stored, so Yes ends the program without
    // losing the choices.
    if (answer == IDX_YES) expected.push_back("quit");
    EXPECT_EQ(a.calls, expected);
    EXPECT_EQ(sink.count("message_box 2 "), 1);
  }
}

TEST_F(ConfigDialogs, InitConfigThatCannotBeStoredSaysSoOnce) {
  recording_actions a;
  a.stores = false;
  init_config_ok(INIT_CONFIG_FIRST_START, a);
  EXPECT_EQ(a.calls.back(), "store");
  // The two counts together say that one box appeared and that it was the error box.
  EXPECT_EQ(sink.count("message_box"), 1);
  EXPECT_EQ(sink.count("message_box 4 "), 1);
}

TEST_F(ConfigDialogs, SkipSwitchesComeFromTheConfiguration) {
  EXPECT_EQ(get_skip_init_sound_text(), 0);
  ASSERT_TRUE(interpret_config_key("screen", "skip_init_sound_text", "", "", "1", ""));
  ASSERT_TRUE(interpret_config_key("screen", "skip_init_playing_strength", "", "", "2", ""));
  EXPECT_EQ(get_skip_init_sound_text(), 1);
  // The number is kept as given and not reduced to 0 or 1.
  EXPECT_EQ(get_skip_init_playing_strength(), 2);
}

}  // namespace
