// Settings of the lesson engine and the login sound check.
#include "lessons/lesson_settings.h"

#include "core/bridge.h"
#include "core/gamestate.h"
#include "core/helpers.h"
#include "core/monitor.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_sink.h"
#include "lessons/lesson_sound.h"

namespace {

// Keeps the lesson engine's switches in one record in memory behind plain getters and setters, and
// finds out with a trial sound whether lessons can use sound. The configured explain mode is the
// stored choice; the effective one is what check_ini_sound derives from it after trying to play
// LOGIN. Setters that alter the choice of steps or switch the sound cache off also empty the list
// or cache that the old value had filled.
struct lesson_settings {
  int explain_mode = 2, init_explain_mode = 2, effective_explain_mode = 2;
  bool sound_played = false;
  int step_order = 0, repeat_mode = 2;
  int sound_cache = 1, init_sound_cache = 1;
  int solved_mode = 0;
  bool dealid_wo_chapter = false, diff_call_bid = false, delay_alert = true;
  int nr_wrongb_expr = 1, extra_praise = 0;
};

lesson_settings g_settings;
constexpr const char EXPLAIN_LETTERS[] = "ISTB";

}  // namespace

// The position in the letter table is the mode, so 'b' gives 3. The 255 for an unknown letter is
// not a mode, and get_explain_mode_letter turns it into '?'.
int get_explain_mode_code(char letter) {
  const char c = ascii_upper(letter);
  for (int i = 0; i < 4; ++i)
    if (EXPLAIN_LETTERS[i] == c) return i;
  return 255;
}
char get_explain_mode_letter(int mode) { return (mode >= 0 && mode < 4) ? EXPLAIN_LETTERS[mode] : '?'; }

// The effective mode takes the raw value at once, so it can be 0 until check_ini_sound settles it
// as 1 or 2.
void set_explain_mode(int mode, char letter) {
  g_settings.explain_mode = mode;
  g_settings.effective_explain_mode = mode;
  if (letter == 'I') g_settings.init_explain_mode = mode;
}
int get_explain_mode() { return g_settings.explain_mode; }
int get_init_explain_mode() { return g_settings.init_explain_mode; }
int get_effective_explain_mode() { return g_settings.effective_explain_mode; }
bool get_sound_played() { return g_settings.sound_played; }

void set_step_order(int order) {
  // The comparison must come before the assignment. Setting the same order again keeps the list.
  if (order != g_settings.step_order) clear_next_steps();
  g_settings.step_order = order;
}
int get_step_order() { return g_settings.step_order; }
void set_repeat_mode(int mode) {
  if (mode != g_settings.repeat_mode) clear_next_steps();
  g_settings.repeat_mode = mode;
}
int get_repeat_mode() { return g_settings.repeat_mode; }

void set_sound_cache(int n, char letter) {
  if (n != 0 && n != 5 && n != 10 && n != 20) n = 1;
  if (letter == 'I') g_settings.init_sound_cache = n;
  // True on a change from a nonzero size to 0, but not for an installation value. It has to be
  // worked out before the new size is stored.
  const bool cleared = n == 0 && g_settings.sound_cache != 0 && letter != 'I';
  g_settings.sound_cache = n;
  if (cleared) clear_wav_cache(true);
}
int get_sound_cache() { return g_settings.sound_cache; }
int get_init_sound_cache() { return g_settings.init_sound_cache; }

void set_solved_mode(char letter) {
  const char c = ascii_upper(letter);
  g_settings.solved_mode = c == 'A' ? 2 : c == 'P' ? 1 : 0;
}
int get_solved_mode() { return g_settings.solved_mode; }
void set_dealid_wo_chapter(bool on) { g_settings.dealid_wo_chapter = on; }
bool get_dealid_wo_chapter() { return g_settings.dealid_wo_chapter; }
void set_diff_call_bid(bool on) { g_settings.diff_call_bid = on; }
bool get_diff_call_bid() { return g_settings.diff_call_bid; }
void set_delay_alert(bool on) { g_settings.delay_alert = on; }
bool get_delay_alert() { return g_settings.delay_alert; }
void set_nr_wrongb_expr(int n) { g_settings.nr_wrongb_expr = n; }
int get_nr_wrongb_expr() { return g_settings.nr_wrongb_expr; }
void set_extra_praise(int n) { g_settings.extra_praise = n; }
int get_extra_praise() { return g_settings.extra_praise; }

void check_ini_sound(bool clear) {
  monitor_print(CH_DEBUG, "--> check_ini_sound i%d\n", clear ? 1 : 0);
  if (clear) clear_temp_wavs();
  const int configured = g_settings.explain_mode;
  // Text-only mode plays no trial sound and leaves sound_played as the last trial set it.
  if (configured == 2) {
    g_settings.effective_explain_mode = 2;
  } else {
    char path[PATH_BUFFER];
    copy_wavs_general(path, "LOGIN", false, false);
    set_wav_kind(1);
    g_settings.sound_played = play_sound(path, false, false);
    // The trial sound must not stay recorded as the last sound of the lesson.
    get_act_play().last_sound = nullptr;
    int effective = configured;
    // Mode 0 goes by the trial: 1 when LOGIN played, 2 when it did not. Mode 3 drops to 2 on a
    // failure, while mode 1 stays 1 even then.
    if (configured == 0) effective = g_settings.sound_played ? 1 : 2;
    if (configured == 3 && !g_settings.sound_played) effective = 2;
    g_settings.effective_explain_mode = effective;
    const int state = get_gstat();
    // With sounds in use, a step already open at the outermost level in game states 3 to 5 gets
    // its sounds copied here.
    if (effective != 2 && state >= 3 && state <= 5 && get_act_recurs_level() == 0 && get_act_play().step)
      copy_wavs_for_step(get_act_play().step);
  }
  update_status_bar();
  // Text-only mode needs no temporary sounds. With clear set, the emptying at the start stands.
  if (g_settings.effective_explain_mode == 2 && !clear) clear_temp_wavs();
  monitor_print(CH_DEBUG, "<-- check_ini_sound\n");
}

void play_test_sound(bool wait) {
  char path[PATH_BUFFER];
  copy_wavs_general(path, "S-TEST", true, false);
  g_settings.sound_played = play_sound(path, true, wait);
  get_act_play().last_sound = nullptr;
}

void reset_lesson_sound_for_test();

void reset_lesson_settings_for_test() {
  g_settings = lesson_settings{};
  reset_lesson_sound_for_test();
}
