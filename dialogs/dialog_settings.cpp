// The first-start configuration's skip switches: portable, so that the
// configuration reader of the engine sets them without a window.
#include "dialogs/dialog_settings.h"

namespace {
int g_skip_sound = 0;
int g_skip_strength = 0;
}  // namespace

void set_skip_init_sound_text(int n) { g_skip_sound = n; }
void set_skip_init_playing_strength(int n) { g_skip_strength = n; }
int get_skip_init_sound_text() { return g_skip_sound; }
int get_skip_init_playing_strength() { return g_skip_strength; }

void reset_dialog_settings_for_test() {
  g_skip_sound = 0;
  g_skip_strength = 0;
}
