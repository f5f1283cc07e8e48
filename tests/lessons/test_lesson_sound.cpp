// Lesson settings, the login sound check, the sound folders of steps, the
// cache of the next steps' sounds and the sound set on the disk.
#include <string>

#include "core/config.h"
#include "core/timing.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_sound.h"
#include "lessons/lesson_walk.h"
#include "platform/platform.h"
#include "tests/lessons/lesson_fixture.h"
#include "tests/lessons/lesson_sink_fake.h"

namespace {

// Checks how a lesson sound gets from its name to a playable file: the explain mode settled at
// login, the search through the step folders, the copies in the temporary folder and the removal
// of a sound set. The tests write small files into a scratch directory, call the sound functions
// and then look at the returned path, the files present and the monitor text. The fake windows
// record each sound instead of playing it and report success or failure as told. SoundCache adds
// six steps with a sound each and a sound folder on a drive, which the cache tests need.
class LessonSound : public LessonTest {
 protected:
  scoped_lesson_sink ui;
  void SetUp() override {
    LessonTest::SetUp();
    // Without this entry the debug messages would not reach the monitor text that several tests
    // search.
    set_monitor_entry(CH_DEBUG, 1, true, false, false);
  }
  // Takes the step number as scripts write it, counting from 1, while step() counts from 0.
  lesson_step* s(int n) { return step(section(0), n - 1); }
  // The path is built in a local buffer and returned as a string, so the result stays valid after
  // the call.
  std::string path_of(const char* name, const lesson_step* st, bool check_only = false) {
    lesson_sound sound{0, name};
    char path[256];
    get_wav_file_path(path, &sound, st, check_only);
    return path;
  }
};

TEST_F(LessonSound, LoginCheckSetsTheEffectiveMode) {
  struct row {
    char letter;
    bool plays;
    int effective;
  } rows[] = {{'I', true, 1}, {'I', false, 2}, {'B', true, 3}, {'B', false, 2}, {'S', false, 1}};
  for (const row& r : rows) {
    ui.fake.plays = r.plays;
    ui.fake.sounds.clear();
    set_explain_mode(get_explain_mode_code(r.letter), 'U');
    check_ini_sound(false);
    EXPECT_EQ(get_effective_explain_mode(), r.effective) << r.letter << r.plays;
    ASSERT_EQ(ui.fake.sounds.size(), 1u);
    EXPECT_EQ(ui.fake.sounds[0].path, ".\\TEMP\\GENERAL\\LOGIN.WAV");
    EXPECT_FALSE(ui.fake.sounds[0].wait);
    EXPECT_EQ(get_sound_played(), r.plays);
  }
  ui.fake.sounds.clear();
  set_explain_mode(get_explain_mode_code('T'), 'U');
  // With T the check tries no sound at all and the effective mode is 2.
  check_ini_sound(true);
  EXPECT_EQ(get_effective_explain_mode(), 2);
  EXPECT_TRUE(ui.fake.sounds.empty());

  play_test_sound(true);
  ASSERT_EQ(ui.fake.sounds.size(), 1u);
  EXPECT_EQ(ui.fake.sounds[0].path, ".\\TEMP\\GENERAL.E\\S-TEST.WAV");
  EXPECT_TRUE(ui.fake.sounds[0].wait);

  // Without a registered player nothing plays.
  set_lesson_sink(nullptr);
  // With no sink there is nobody to play the login sound, so mode 0 ends as the effective mode 2,
  // and closing a sound reports false instead of reaching for a sink.
  set_explain_mode(0, 'U');
  check_ini_sound(false);
  EXPECT_EQ(get_effective_explain_mode(), 2);
  EXPECT_FALSE(ZCloseSound("test"));
}

TEST_F(LessonSound, GeneralSoundsAreCopiedIntoTemp) {
  dir.write("TRAIN/SOUNDS/GENERAL/LOGIN.WAV", "RIFF-login");
  char path[256];
  copy_wavs_general(path, "LOGIN", false, false);
  EXPECT_STREQ(path, ".\\TEMP\\GENERAL\\LOGIN.WAV");
  EXPECT_EQ(dir.read("TEMP/GENERAL/LOGIN.WAV"), "RIFF-login");
  copy_wavs_general(path, "../X", false, false);  // never a path outside the folder
  EXPECT_STREQ(path, "");
}

TEST_F(LessonSound, SoundCacheSetting) {
  // A value of 7 is not taken over and reads back as 1; the 5 used further down is an accepted
  // size.
  set_sound_cache(7, 'U');
  EXPECT_EQ(get_sound_cache(), 1);
  dir.write("TEMP/CACHE/A.E/S01/X.WAV", "x");
  set_sound_cache(5, 'I');
  set_sound_cache(0, 'I');  // from the installation's file: the cache stays
  EXPECT_TRUE(dir.exists("TEMP/CACHE/A.E/S01/X.WAV"));
  EXPECT_EQ(get_init_sound_cache(), 0);
  // Going from 5 to 0 as the user's setting empties the cache and removes the step folders with
  // it, unlike the same change made with 'I'.
  set_sound_cache(5, 'U');
  set_sound_cache(0, 'U');
  EXPECT_FALSE(dir.exists("TEMP/CACHE/A.E/S01/X.WAV"));
  EXPECT_FALSE(dir.exists("TEMP/CACHE/A.E"));
}

TEST_F(LessonSound, StepSoundsAreFoundInTheirFolders) {
  read("section [A] 1 = A\nstep 1\nwav INTRO1\nstep 2\nwav X\n"
       "division\nsection [B] 1 = B\nstep 1 = C.1.S.1\n");
  ASSERT_EQ(errors(), "");
  dir.write("TRAIN/SOUNDS/A.E/S01/INTRO1.WAV", "RIFF");
  // Old messages are dropped first so that the "already copied" line can come only from the calls
  // below.
  sink.clear();
  EXPECT_TRUE(copy_wavs_for_step(s(1)));
  EXPECT_FALSE(dir.exists("TEMP/INTRO1.WAV"));  // the sources are only read
  EXPECT_EQ(path_of("INTRO1", s(1)), ".\\TRAIN\\SOUNDS\\A.E\\S01\\INTRO1.WAV");
  EXPECT_TRUE(copy_wavs_for_step(s(1)));
  EXPECT_TRUE(sink.monitor_has("-- wavs for step C.1.S.1 already copied\n"));

  // A second-division step uses its base step's folder.
  lesson_step* other = get_first_section(true)->next_sibling
                           ? get_first_section(true)->next_sibling->first_child->first_step
                           : nullptr;
  // With the second division in use, get_first_section(false) leads to section B, whose step 1
  // refers back to C.1.S.1. The switch is undone below, before the remaining lookups.
  set_use_second_division(1, true);
  other = get_first_section(false)->first_child->first_step;
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(path_of("INTRO1", other), ".\\TRAIN\\SOUNDS\\A.E\\S01\\INTRO1.WAV");
  set_use_second_division(0, true);

  // NAME%1: NAME-1 with German hearts as "Herz", else NAME.
  EXPECT_EQ(path_of("NAME%1", s(1)), ".\\TRAIN\\SOUNDS\\A.E\\S01\\NAME.WAV");
  set_preference_flags2(get_preference_flags2() | PREF2_HERZ_STATT_COEUR);
  EXPECT_EQ(path_of("NAME%1", s(1)), ".\\TRAIN\\SOUNDS\\A.E\\S01\\NAME-1.WAV");
  // A leading $ sends the lookup to the GENERAL folder instead of the step's own. With check_only
  // set the source path comes back, although this test has written no such file.
  EXPECT_EQ(path_of("$LOGIN", s(1), true), ".\\TRAIN\\SOUNDS\\GENERAL\\LOGIN.WAV");

  // Another file beside the sounds makes the copy fail: not remembered.
  dir.write("TRAIN/SOUNDS/A.E/S02/X.WAV", "RIFF");
  dir.write("TRAIN/SOUNDS/A.E/S02/NOTES.TXT", "notes");
  EXPECT_FALSE(copy_wavs_for_step(s(2)));
  // The first, failed attempt must leave no trace: the second call has to try again and not report
  // the step as done.
  sink.clear();
  copy_wavs_for_step(s(2));
  EXPECT_FALSE(sink.monitor_has("already copied"));
}

TEST_F(LessonSound, FailedCopyLeavesNoPartialFile) {
  dir.write("SRC/inner/A.WAV", "x");
  // The target is checked after each failure, since an empty OUT.WAV left behind would later pass
  // for a sound that is there.
  EXPECT_FALSE(copy_file_bytes("SRC\\inner", "OUT.WAV", false));  // a folder reads as a failure
  EXPECT_FALSE(dir.exists("OUT.WAV"));
  EXPECT_FALSE(copy_file_bytes("SRC\\missing.WAV", "OUT.WAV", false));
  EXPECT_FALSE(dir.exists("OUT.WAV"));
  EXPECT_TRUE(copy_file_bytes("SRC\\inner\\A.WAV", "OUT.WAV", false));
  EXPECT_EQ(dir.read("OUT.WAV"), "x");
}

class SoundCache : public LessonSound {
 protected:
  std::string drive_dir;  // the sound folder, on a drive
  void SetUp() override {
    LessonSound::SetUp();
    std::string script = "section [A] 1 = A\n";
    for (int n = 1; n <= 6; ++n) {
      script += "step " + std::to_string(n) + "\nwav W\n";
      dir.write("CD/SOUNDS/A.E/S0" + std::to_string(n) + "/W.WAV", "RIFF" + std::to_string(n));
    }
    read(script);
    ASSERT_EQ(errors(), "");
#ifdef _WIN32
    // The scratch directory's path is rewritten with backslashes, the form that the lesson paths
    // use.
    drive_dir = dir.path() + "/CD/SOUNDS";
    for (char& c : drive_dir)
      if (c == '/') c = '\\';
#else
    // A folder named like a drive stands in for one.
    dir.write("X:/SOUNDS/.keep", "");
    drive_dir = "X:\\SOUNDS";
    for (int n = 1; n <= 6; ++n)
      dir.write("X:/SOUNDS/A.E/S0" + std::to_string(n) + "/W.WAV", "RIFF" + std::to_string(n));
#endif
    set_sound_dir(drive_dir.c_str());
    set_sound_cache(5, 'U');
    for (int n = 1; n <= 6; ++n) add_step_statistics(s(n), true);
    set_current_step(s(1), false, false);
  }
  bool cached(int n) { return dir.exists("TEMP/CACHE/A.E/S0" + std::to_string(n) + "/W.WAV"); }
};

TEST_F(SoundCache, FillsFiveStepsWithEnoughSpace) {
  // 60 MB is enough for the cache to fill, while LowSpaceCachesNothing uses 40 MB and gets nothing
  // cached.
  set_free_disk_mb_for_test(60);
  set_monitor_entry(CH_BID_PLAY, 1, true, false, false);
  EXPECT_TRUE(copy_wavs_for_step(s(1)));
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(cached(n)) << n;
  // Step 6 has a sound in the source folder as well, but lies beyond the five steps that the
  // setting allows.
  EXPECT_FALSE(cached(6));
  EXPECT_EQ(path_of("W", s(1)), ".\\TEMP\\CACHE\\A.E\\S01\\W.WAV");
  EXPECT_EQ(get_act_play().step, s(1));  // the list is built without moving on

  // The cache is cleaned to the list: a foreign step folder goes, nothing
  // outside the cache is touched.
  dir.write("TEMP/CACHE/Z.E/S09/W.WAV", "old");
  dir.write("TEMP/keep.WAV", "keep");
  // With false the steps on the current list keep their files and other folders go; with true the
  // listed steps go too.
  clear_wav_cache(false);
  EXPECT_FALSE(dir.exists("TEMP/CACHE/Z.E"));
  EXPECT_TRUE(cached(1));
  clear_wav_cache(true);
  EXPECT_FALSE(cached(1));
  EXPECT_TRUE(dir.exists("TEMP/keep.WAV"));
#ifndef _WIN32
  // The source files share the folder names A.E and S01 with the cache, so emptying the cache must
  // not reach them.
  EXPECT_TRUE(dir.exists("X:/SOUNDS/A.E/S01/W.WAV"));
#endif
}

// Two points inside a folder's name are no step out of the cache, and a
// folder named in small letters goes too.
TEST_F(SoundCache, EmptyingRemovesFoldersWithPointsInTheirNames) {
  // The points are tried in a section folder, in a folder below a step and in a file name. A test
  // for ".." anywhere in the path would refuse all three, while only a part that is exactly ".."
  // leads upwards.
  dir.write("TEMP/CACHE/A..B.E/S01/W.WAV", "old");
  dir.write("TEMP/CACHE/Z.E/S09/Y..Z/W.WAV", "old");
  dir.write("TEMP/CACHE/Z.E/S08/..W.WAV", "old");
  dir.write("TEMP/CACHE/y.e/S07/W.WAV", "old");  // small letters
  clear_wav_cache(true);
  EXPECT_FALSE(dir.exists("TEMP/CACHE/A..B.E"));
  EXPECT_FALSE(dir.exists("TEMP/CACHE/Z.E"));
  EXPECT_FALSE(dir.exists("TEMP/CACHE/y.e"));
  EXPECT_EQ(sink.monitor_text.find("outside the cache"), std::string::npos) << sink.monitor_text;
}

TEST_F(SoundCache, LowSpaceCachesNothing) {
  set_free_disk_mb_for_test(40);
  sink.clear();
  copy_wavs_for_step(s(1));
  EXPECT_TRUE(sink.monitor_has(" - stop cacheing after 0 (free 40)\n"));
  EXPECT_FALSE(cached(1));
  // rfind with position 0 tests for a prefix: the path still starts with the sound folder, so the
  // sound is played from its source when nothing was cached.
  EXPECT_EQ(path_of("W", s(1)).rfind(drive_dir, 0), 0u);
}

TEST_F(LessonSound, MP3AndTheSoundSetOnTheDisk) {
  set_have_mp3(true);
  set_use_mp3(true, true);
  EXPECT_STREQ(get_sound_dir(), ".\\TRAIN\\SOUNDS-MP3");  // a disk installation keeps its folder
  EXPECT_TRUE(get_use_mp3());
  set_use_mp3(false, false);
  EXPECT_STREQ(get_sound_dir(), ".\\TRAIN\\SOUNDS");

  dir.write("TRAIN/SOUNDS/A.E/S01/A.WAV", "a");
  dir.write("TRAIN/SOUNDS/A.E/S02/B.WAV", "b");
  dir.write("TRAIN/SOUNDS/README.TXT", "read me");
  // The result counts the sound files removed, here A.WAV and B.WAV. Their step folders go with
  // them, while the README beside them stays.
  EXPECT_EQ(remove_wavs_from_disk(), 2);
  EXPECT_TRUE(dir.exists("TRAIN/SOUNDS/README.TXT"));
  EXPECT_FALSE(dir.exists("TRAIN/SOUNDS/A.E"));

  // Neither of these locations may be cleared: the call returns 0 and says so on the monitor
  // instead of starting to delete.
  for (const char* location : {"C:\\", ""}) {
    set_sound_disk_location(location);
    sink.clear();
    EXPECT_EQ(remove_wavs_from_disk(), 0) << location;
    EXPECT_TRUE(sink.monitor_has("sound location not removed")) << location;
  }
}

}  // namespace
