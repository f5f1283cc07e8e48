// Sound playback, one sound at a time, over the multimedia command
// interface: the open device, the superseded flag that keeps an old sound's
// end notice from closing the new one, and the open-by-type mode.
#pragma once

// The few device commands the player sends; the window side forwards them
// to mciSendCommandA, tests record them. Codes: 0 success, else an error.
class mci_device {
 public:
  virtual ~mci_device() = default;
  // Opens the file, by its own type or with the type "waveaudio".
  virtual unsigned open(const char* path, bool waveaudio_type, unsigned* device) = 0;
  // Plays from the start; waited to its end, or with an end notice to the
  // main client window.
  virtual unsigned play(unsigned device, bool wait) = 0;
  virtual unsigned stop(unsigned device) = 0;
  virtual unsigned close(unsigned device) = 0;
  // The platform's text of an error code.
  virtual void error_text(unsigned code, char* out, int size) = 0;
};

// Registers the device (null removes it); without one nothing plays.
void set_mci_device(mci_device* device);

// Plays the file; true when the play command was accepted. wait plays it to
// its end and closes the device; report traces on Syserr, else on Debug.
// The lessons reach both through their sound services (play_sound,
// ZCloseSound), which the shell's lesson sink forwards here.
bool mci_play_sound(const char* path, bool wait, bool report);
// Stops and closes the open sound; true when one was open. The name only
// labels the trace.
bool mci_close_sound(const char* name);
// The end notice of a sound.
void ZNoteEndeSound();

struct sound_state {
  unsigned open_device;
  bool superseded;
  bool type_open;
};
sound_state get_sound_state();
void reset_sound_state_for_test();
