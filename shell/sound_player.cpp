// The sound player's state machine. A device whose play failed stays open
// until the next sound or close; only a device that was playing with an end
// notice leaves a notice behind when it is closed.
#include "shell/sound_player.h"

#include "core/config.h"
#include "core/monitor.h"

namespace {

mci_device* g_mci = nullptr;
sound_state g_sound{};
// The open device was started with an end notice that is still to come.
bool g_notice_pending = false;

constexpr int ERROR_TEXT_SIZE = 201;  // the platform's text, at most 200 characters

void trace_error(int channel, unsigned code) {
  char text[ERROR_TEXT_SIZE] = "";
  g_mci->error_text(code, text, sizeof text);
  text[sizeof text - 1] = '\0';
  monitor_print(channel, "   = %s\n", text);
}

// Closes the open device; true when one was open.
bool close_open_device() {
  if (!g_sound.open_device) return false;
  if (g_mci) {
    g_mci->stop(g_sound.open_device);
    g_mci->close(g_sound.open_device);
  }
  g_sound.open_device = 0;
  g_notice_pending = false;
  return true;
}

}  // namespace

void set_mci_device(mci_device* device) { g_mci = device; }

bool mci_close_sound(const char* name) {
  monitor_print(CH_DEBUG, "-- ZCloseSound device %u (%s)\n", g_sound.open_device, name ? name : "");
  g_sound.superseded = false;
  return close_open_device();
}

void ZNoteEndeSound() {
  monitor_print(CH_DEBUG, "-- ZNoteEndeSound device %u (cl %d)\n", g_sound.open_device, g_sound.superseded ? 1 : 0);
  if (g_sound.open_device && !g_sound.superseded) {
    if (g_mci) g_mci->close(g_sound.open_device);
    g_sound.open_device = 0;
    g_notice_pending = false;
  }
  g_sound.superseded = false;
}

bool mci_play_sound(const char* path, bool wait, bool report) {
  if (!path) return false;
  const int channel = report ? CH_SYSERR : CH_DEBUG;
  if (!g_sound.type_open && (get_preference_flags2() & PREF2_SOUND_METHOD_2)) g_sound.type_open = true;

  // The old sound's end notice is still to come only when it was playing
  // with one; a device whose play failed leaves none behind.
  const bool notice_to_come = g_notice_pending;
  if (mci_close_sound("KVS1") && notice_to_come) g_sound.superseded = true;

  monitor_print(channel, "PlaySound %s u%d\n", path, g_sound.type_open ? 1 : 0);
  if (!g_mci) return false;
  const bool on = is_monitor_on(channel);
  unsigned device = 0;
  bool plain_failed = false;
  if (!g_sound.type_open) {
    const unsigned code = g_mci->open(path, false, &device);
    if (code != 0) {
      plain_failed = true;
      if (on) {
        monitor_print(channel, "PlaySound: cannot 1.open %s (%u)\n", path, code);
        trace_error(channel, code);
      }
    }
  }
  if (g_sound.type_open || plain_failed) {
    const unsigned code = g_mci->open(path, true, &device);
    if (code != 0) {
      if (on) {
        monitor_print(channel, "PlaySound: cannot 2.open %s (%u)\n", path, code);
        trace_error(channel, code);
      }
      return false;
    }
    if (plain_failed) {
      if (on) monitor_print(channel, "PlaySound: but can 2.open\n");
      g_sound.type_open = true;
    }
  }

  g_sound.open_device = device;
  const unsigned code = g_mci->play(device, wait);
  if (wait) {
    mci_close_sound("KVS2");
  } else {
    g_notice_pending = code == 0;
  }
  if (code != 0 && on) {
    monitor_print(channel, "PlaySound: cannot play %s (%u)\n", path, code);
    trace_error(channel, code);
  }
  return code == 0;
}

sound_state get_sound_state() { return g_sound; }

void reset_sound_state_for_test() {
  g_sound = sound_state{};
  g_notice_pending = false;
}
