// Settings of the lesson engine that the configuration stores and writes
// back: lesson language, explain mode, sound cache and sound folders, the
// lesson folder and start file, and switches of the lesson runner.
#pragma once

// The lesson language: the language whose three-letter code begins with the
// first two letters of the code (any case); any other code gives English.
void set_lk_language(const char* code);

// Explain modes 0-3 with the letters "ISTB".
int get_explain_mode_code(char letter);  // 255 for any other letter
char get_explain_mode_letter(int mode);  // '?' above 3
// Letter 'I' also sets the installation value.
void set_explain_mode(int mode, char letter);
int get_explain_mode();
int get_init_explain_mode();
// What the runner uses: 2 text only, 1 sounds in place of texts, 3 sounds
// and texts. Set by the login sound check.
int get_effective_explain_mode();
bool get_sound_played();  // the last login or test sound played

// Step order 0 sequential, 1 random; repeat mode 0 only unvisited steps, 1
// also unsolved ones, 2 all. A change empties the next-steps list.
void set_step_order(int order);
int get_step_order();
void set_repeat_mode(int mode);
int get_repeat_mode();

// Values other than 0, 5, 10 and 20 become 1; letter 'I' also sets the
// installation value.
void set_sound_cache(int n, char letter);
int get_sound_cache();
int get_init_sound_cache();
// The set of sounds that the sound folder holds.
const char* get_sound_dir();
bool is_sound_dir_relative();
const char* get_sound_disk_location();  // the current one (plain or MP3)

void set_have_mp3(bool on);
bool get_have_mp3();
// With clear_temp the temporary sound folders are emptied and the new sound
// folder is stored in the installation's configuration.
void set_use_mp3(bool on, bool clear_temp);
bool get_use_mp3();  // MP3 sounds are installed and in use
void set_suffix_mp3(bool on);

void set_sound_dir(const char* path);
void set_sound_cd_location(const char* path);
void set_sound_disk_location(const char* path);
void set_lesson_dir(const char* path);
void set_startfile(const char* name);

void set_solved_mode(char letter);  // 'A' 2, 'P' 1, any other 0
int get_solved_mode();
void set_dealid_wo_chapter(bool on);
bool get_dealid_wo_chapter();
void set_diff_call_bid(bool on);
bool get_diff_call_bid();
void set_delay_alert(bool on);
bool get_delay_alert();
void set_nr_wrongb_expr(int n);
int get_nr_wrongb_expr();
void set_extra_praise(int n);
int get_extra_praise();

// The login sound check: plays the general sound LOGIN and sets the
// effective explain mode from the result. With clear the temporary sound
// folder is emptied first.
void check_ini_sound(bool clear);
// Plays the general sound S-TEST of the lesson language.
void play_test_sound(bool wait);
// Kind 1: quizzes embedded; kind 2: quiz statistics kept.
void set_quiz_default(int kind, int n);

// Lesson files are read with extra checks from now on (start switch v).
void set_lesson_check_mode();
bool is_lesson_check_mode();

void reset_lesson_settings_for_test();
