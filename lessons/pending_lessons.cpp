// Pending: the lesson runner is not built yet. No lesson step runs, so the
// list of conditional card exchanges is empty, no step lays out hands and
// no step shows only the trump suit.
#include "lessons/lesson_items.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_sound.h"
#include "lessons/lesson_walk.h"

#include "core/helpers.h"
#include "core/monitor.h"

const cond_card_exchange* get_cond_card_exchanges() { return nullptr; }
int get_cards_item_hand_count() { return 0; }
bool is_display_trump_only() { return false; }

// Settings of the lesson engine: the values that the configuration writers
// read back are kept; the others are dropped.
namespace {
struct pending_lesson_settings {
  int explain_mode = 0, init_explain_mode = 0;
  int sound_cache = 0, init_sound_cache = 0;
  bool have_mp3 = false, use_mp3 = false;
};
pending_lesson_settings g_lesson_settings;
constexpr const char EXPLAIN_LETTERS[] = "ISTB";
}  // namespace

int get_explain_mode_code(char letter) {
  const char c = ascii_upper(letter);
  for (int i = 0; i < 4; ++i)
    if (EXPLAIN_LETTERS[i] == c) return i;
  return 255;
}
char get_explain_mode_letter(int mode) { return (mode >= 0 && mode < 4) ? EXPLAIN_LETTERS[mode] : '?'; }
void set_explain_mode(int mode, char letter) {
  g_lesson_settings.explain_mode = mode;
  if (letter == 'I') g_lesson_settings.init_explain_mode = mode;
}
int get_explain_mode() { return g_lesson_settings.explain_mode; }
int get_init_explain_mode() { return g_lesson_settings.init_explain_mode; }
void set_sound_cache(int n, char letter) {
  if (n != 0 && n != 5 && n != 10 && n != 20) n = 1;
  if (letter == 'I') g_lesson_settings.init_sound_cache = n;
  g_lesson_settings.sound_cache = n;
}
int get_sound_cache() { return g_lesson_settings.sound_cache; }
int get_init_sound_cache() { return g_lesson_settings.init_sound_cache; }
void set_have_mp3(bool on) { g_lesson_settings.have_mp3 = on; }
bool get_have_mp3() { return g_lesson_settings.have_mp3; }
void set_use_mp3(bool on, bool) { g_lesson_settings.use_mp3 = on; }
bool get_use_mp3() { return g_lesson_settings.have_mp3 && g_lesson_settings.use_mp3; }
void set_suffix_mp3(bool) {}
void set_sound_dir(const char*) {}
void set_sound_cd_location(const char*) {}
void set_sound_disk_location(const char*) {}
void set_solved_mode(char) {}
void set_dealid_wo_chapter(bool) {}
void set_diff_call_bid(bool) {}
void set_delay_alert(bool) {}
void set_nr_wrongb_expr(int) {}
void set_extra_praise(int) {}
void reset_lesson_settings_for_test() { g_lesson_settings = pending_lesson_settings{}; }

// Sound folders: no sound file is looked for yet.
void get_wav_file_path(char* path, const lesson_sound*, const lesson_step*, bool) {
  monitor_print(CH_DEBUG, "pending: get_wav_file_path\n");
  if (path) path[0] = '\0';
}

// Progress statistics and navigation.
void reset_step_progress(bool) { monitor_print(CH_DEBUG, "pending: reset_step_progress\n"); }
void add_step_statistics(lesson_step*, bool) { monitor_print(CH_DEBUG, "pending: add_step_statistics\n"); }
bool set_current_step(lesson_step*, bool, bool) {
  monitor_print(CH_DEBUG, "pending: set_current_step\n");
  return false;
}

// ---- what the application shell calls ----------------------------------
#include "core/monitor.h"
#include "lessons/lesson_shell.h"

void save_user_data(int) { monitor_print(CH_DEBUG, "pending: save_user_data\n"); }
void run_next_lesson_step() { monitor_print(CH_DEBUG, "pending: run_next_lesson_step\n"); }
void train_timer_action() { monitor_print(CH_DEBUG, "pending: train_timer_action\n"); }
void wav_finished() { monitor_print(CH_DEBUG, "pending: wav_finished\n"); }
void update_lesson_menu(HMENU__*) { monitor_print(CH_DEBUG, "pending: update_lesson_menu\n"); }

// No lesson step runs, so no play quiz applies.
bool have_play_quiz(const char*) { return false; }
