// Pending: the lesson engine is not built yet. No lesson step runs, so the
// list of conditional card exchanges is empty, no step lays out hands,
// no step shows only the trump suit and no step defines hands.
#include "lessons/lesson_items.h"
#include "lessons/lesson_settings.h"

#include "core/helpers.h"
#include "core/monitor.h"

const cond_card_exchange* get_cond_card_exchanges() { return nullptr; }
int get_cards_item_hand_count() { return 0; }
bool is_display_trump_only() { return false; }
const def_entry* get_step_def() {
  monitor_print(CH_DEBUG, "pending: get_step_def\n");
  return nullptr;
}

// Settings of the lesson engine: the values that the configuration writers
// read back and the check mode of the start switch v are kept; the others
// are dropped.
namespace {
struct pending_lesson_settings {
  int explain_mode = 0, init_explain_mode = 0;
  int sound_cache = 0, init_sound_cache = 0;
  bool have_mp3 = false, use_mp3 = false;
  bool check_mode = false;
};
pending_lesson_settings g_lesson_settings;
constexpr const char EXPLAIN_LETTERS[] = "ISTB";
}  // namespace

void set_lk_language(const char*) {}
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
void set_lesson_dir(const char*) {}
void set_startfile(const char*) {}
void set_solved_mode(char) {}
void set_dealid_wo_chapter(bool) {}
void set_diff_call_bid(bool) {}
void set_delay_alert(bool) {}
void set_nr_wrongb_expr(int) {}
void set_extra_praise(int) {}
void set_quiz_default(int, int) {}
void set_lesson_check_mode() { g_lesson_settings.check_mode = true; }
bool is_lesson_check_mode() { return g_lesson_settings.check_mode; }
void reset_lesson_settings_for_test() { g_lesson_settings = pending_lesson_settings{}; }
