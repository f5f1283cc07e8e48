// The sound player's device on Windows: the multimedia command interface,
// with the main client window as the receiver of the end notices.
#include <windows.h>

#include <mmsystem.h>

#include <cstring>

#include "shell/mdi_client.h"
#include "shell/sound_player.h"
#include "shell/sound_win.h"

namespace {

// Sends the player's device commands to mciSendCommandA with a fresh parameter block per call and
// returns the platform's code, 0 for success. The single instance keeps no state: the player holds
// the device number that open delivers and passes it to play, stop and close. A sound can play
// only between register_sound_player and remove_sound_player.
class mci_win : public mci_device {
 public:
  unsigned open(const char* path, bool waveaudio_type, unsigned* device) override {
    MCI_OPEN_PARMSA p{};
    p.lpstrElementName = path;
    DWORD flags = MCI_OPEN_ELEMENT | MCI_WAIT;
    if (waveaudio_type) {
      p.lpstrDeviceType = "waveaudio";
      flags |= MCI_OPEN_TYPE;
    }
    const MCIERROR code = mciSendCommandA(0, MCI_OPEN, flags, reinterpret_cast<DWORD_PTR>(&p));
    // On failure the caller's number stays untouched, so the player can retry with the waveaudio
    // type using the same variable.
    if (code == 0) *device = p.wDeviceID;
    return static_cast<unsigned>(code);
  }
  unsigned play(unsigned device, bool wait) override {
    MCI_PLAY_PARMS p{};
    HWND client = mdi_client ? mdi_client->GetHandle() : nullptr;
    p.dwCallback = reinterpret_cast<DWORD_PTR>(client);
    return static_cast<unsigned>(
        mciSendCommandA(device, MCI_PLAY, wait ? MCI_WAIT : MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&p)));
  }
  unsigned stop(unsigned device) override {
    MCI_GENERIC_PARMS p{};
    return static_cast<unsigned>(mciSendCommandA(device, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&p)));
  }
  unsigned close(unsigned device) override {
    MCI_GENERIC_PARMS p{};
    return static_cast<unsigned>(mciSendCommandA(device, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&p)));
  }
  void error_text(unsigned code, char* out, int size) override {
    if (size <= 0) return;
    out[0] = '\0';
    if (!mciGetErrorStringA(code, out, static_cast<UINT>(size))) out[0] = '\0';
    out[size - 1] = '\0';
  }
};

mci_win g_device;

}  // namespace

void register_sound_player() { set_mci_device(&g_device); }

void remove_sound_player() {
  // The close must come before the removal, since the player sends stop and close only while a
  // device is registered.
  mci_close_sound("exit");
  set_mci_device(nullptr);
}
