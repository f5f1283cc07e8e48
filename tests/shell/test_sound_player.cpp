// The sound player over a recording device: opening by type, one sound at
// a time, end notices of replaced and failed sounds.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config.h"
#include "core/monitor.h"
#include "shell/sound_player.h"
#include "tests/support/engine_fixture.h"

namespace {

// Stands in for the sound device and writes each call to a log, so that a test can compare the
// exact order of opening, playing, stopping and closing. An error field left at 0 means success; a
// failed open uses up no device number, so the first device opened is number 1 even after a
// refusal. The fixture resets the player's state around each test, because the player keeps its
// open device and its way of opening between calls. End notices do not come by themselves: a test
// delivers them by calling ZNoteEndeSound.
struct fake_mci : mci_device {
  std::vector<std::string> log;
  unsigned plain_open_error = 0, type_open_error = 0, play_error = 0;
  unsigned next_device = 1;
  unsigned open(const char*, bool type, unsigned* device) override {
    log.push_back(type ? "open type" : "open");
    if (!type && plain_open_error) return plain_open_error;
    if (type && type_open_error) return type_open_error;
    *device = next_device++;
    return 0;
  }
  unsigned play(unsigned device, bool wait) override {
    log.push_back("play " + std::to_string(device) + (wait ? " wait" : " notify"));
    return play_error;
  }
  unsigned stop(unsigned device) override {
    log.push_back("stop " + std::to_string(device));
    return 0;
  }
  unsigned close(unsigned device) override {
    log.push_back("close " + std::to_string(device));
    return 0;
  }
  void error_text(unsigned code, char* out, int size) override { std::snprintf(out, size, "error %u", code); }
};

class SoundPlayer : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    reset_sound_state_for_test();
    set_mci_device(&mci);
    // The player writes its failures to this monitor channel, so it must be on for the text checks
    // to find them.
    set_monitor_entry(CH_DEBUG, 1, true, false, false);
  }
  void TearDown() override {
    // The device is a member of the fixture, so the player must let go of it before the fixture is
    // destroyed.
    set_mci_device(nullptr);
    reset_sound_state_for_test();
    EngineTest::TearDown();
  }
  fake_mci mci;
};

TEST_F(SoundPlayer, AFileThatOpensOnlyByTypeIsOpenedByTypeFromThenOn) {
  // Only the plain open fails; the open by type is tried next and succeeds as device 1.
  mci.plain_open_error = 263;
  EXPECT_TRUE(mci_play_sound("a.wav", false, false));
  EXPECT_TRUE(sink.monitor_has("PlaySound: cannot 1.open a.wav (263)\n   = error 263\nPlaySound: but can 2.open\n"));
  EXPECT_TRUE(get_sound_state().type_open);
  mci.log.clear();
  mci_play_sound("b.wav", false, false);
  // The first sound is stopped and closed before the second is opened, and no plain open appears
  // in between, as the player remembers that the type was needed.
  EXPECT_EQ(mci.log, (std::vector<std::string>{"stop 1", "close 1", "open type", "play 2 notify"}));
}

TEST_F(SoundPlayer, AFileNeitherOpenTakesIsRefused) {
  mci.plain_open_error = 263;
  mci.type_open_error = 275;
  set_monitor_entry(CH_SYSERR, 1, true, false, false);  // the caller asks for Syserr
  EXPECT_FALSE(mci_play_sound("a.wav", false, true));
  EXPECT_TRUE(sink.monitor_has("PlaySound: cannot 2.open a.wav (275)\n   = error 275\n"));
  EXPECT_EQ(get_sound_state().open_device, 0u);
  // The choice of opening by type is remembered only after it has worked, so a failure of both
  // leaves the next sound to start with the plain open.
  EXPECT_FALSE(get_sound_state().type_open);
}

TEST_F(SoundPlayer, TheSecondSoundMethodNeverTriesThePlainOpen) {
  // The flag is added to the others, so the remaining preferences keep their values.
  set_preference_flags2(get_preference_flags2() | PREF2_SOUND_METHOD_2);
  EXPECT_TRUE(mci_play_sound("a.wav", false, false));
  EXPECT_EQ(mci.log, (std::vector<std::string>{"open type", "play 1 notify"}));
}

TEST_F(SoundPlayer, TheReplacedSoundsNoticeLeavesTheNewOneOpen) {
  mci_play_sound("a.wav", false, false);
  mci_play_sound("b.wav", false, false);
  EXPECT_EQ(mci.log, (std::vector<std::string>{"open", "play 1 notify", "stop 1", "close 1", "open", "play 2 notify"}));
  // Stopping a.wav still leaves its end notice on the way. The flag records that the next notice
  // belongs to the replaced sound, so it clears the flag and leaves device 2 open; the notice
  // after that closes it.
  EXPECT_TRUE(get_sound_state().superseded);
  ZNoteEndeSound();  // a.wav's
  EXPECT_EQ(get_sound_state().open_device, 2u);
  EXPECT_FALSE(get_sound_state().superseded);
  ZNoteEndeSound();  // b.wav's
  EXPECT_EQ(get_sound_state().open_device, 0u);
  EXPECT_EQ(mci.log.back(), "close 2");
}

// A device whose play failed sends no notice: closing it must not mark the
// next sound's notice as the old one's.
TEST_F(SoundPlayer, AFailedPlayStaysOpenUntilTheNextSound) {
  mci.play_error = 320;
  EXPECT_FALSE(mci_play_sound("a.wav", false, false));
  EXPECT_TRUE(sink.monitor_has("PlaySound: cannot play a.wav (320)\n   = error 320\n"));
  EXPECT_EQ(get_sound_state().open_device, 1u);
  mci.play_error = 0;
  EXPECT_TRUE(mci_play_sound("b.wav", false, false));
  // The device left over from the failed play is closed at the start of the next sound, and since
  // no notice is due for it, the first notice already ends b.wav.
  EXPECT_TRUE(sink.monitor_has("-- ZCloseSound device 1 (KVS1)"));
  EXPECT_FALSE(get_sound_state().superseded);
  ZNoteEndeSound();
  EXPECT_EQ(get_sound_state().open_device, 0u);
}

TEST_F(SoundPlayer, CloseWaitedPlayAndQuietChannel) {
  // With no device open, closing reports false and writes device number 0.
  EXPECT_FALSE(mci_close_sound("x"));
  EXPECT_TRUE(sink.monitor_has("-- ZCloseSound device 0 (x)\n"));

  // A waited play closes its device before it returns, so no end notice is needed.
  EXPECT_TRUE(mci_play_sound("a.wav", true, false));
  EXPECT_EQ(mci.log, (std::vector<std::string>{"open", "play 1 wait", "stop 1", "close 1"}));
  EXPECT_EQ(get_sound_state().open_device, 0u);

  // With the channel off the failure is still returned to the caller; only the text is left out.
  set_monitor_entry(CH_DEBUG, 0, false, false, false);
  sink.clear();
  mci.play_error = 320;
  EXPECT_FALSE(mci_play_sound("a.wav", false, false));
  EXPECT_FALSE(sink.monitor_has("cannot"));
}

}  // namespace
