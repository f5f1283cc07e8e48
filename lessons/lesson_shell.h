// What the application shell calls of the lesson engine: saving the user's
// progress, the lesson timer's actions, the end of a sound and the lesson
// entries of the main menu.
#pragma once

#include <string>

struct HMENU__;

// Writes the user's progress file; final at the end of the program.
void save_user_data(bool final);
// Whether that save failed, with the file and the reason (see lesson_progress.h).
bool last_user_data_save_failed(std::string* path, std::string* reason);
// The lesson timer below game state 6: runs the next items of the step.
void run_next_lesson_step();
// The lesson timer from game state 6 on: the pending lesson action.
void train_timer_action();
// A lesson sound has finished.
void wav_finished();
// The explanation window's buttons. Continue (user set by the button and the
// next-card command): true when the run stopped at an item.
bool check_next_lesson_step(bool user);
// Repeat: stops the sound that plays, or plays the last one again.
void repeat_or_stop();
// Back to an earlier text of the step (with_remark), or to the first text
// of the part (from the end of the play).
void back_lesson_step(bool with_remark);
// Adjusts the lesson entries of the main menu bar; the texts go through the
// registered lesson sink.
void update_lesson_menu(HMENU__* menu_bar);

// ---- what the control line and the choice buttons ask of the lesson ------
// The kind of the current step (2 bidding quiz, 3 play quiz) and of the next.
int get_step_kind();
int next_step_kind();
bool is_bquiz_first_play_item();
bool have_any_play_items();
// May make a new play quiz current; the tag names the caller in the trace.
bool have_play_quiz(const char* tag);
bool have_step_by_step_quizzes();
bool get_step_by_step_play();
bool have_train_play_general_hint(bool first, bool* on);
bool have_active_pquiz();
bool have_new_bquiz();
bool can_show_quiz_solution();
bool have_train_autoclaim();
// The bidding box's check of a user's call: 0 accepted (the box makes the
// call), 1 refused; the valuation of the answer in out.
int check_train_bid(int call, int* valuation);
// A choice button's label as the answer of a choice quiz; 0 when it was
// taken.
int check_train_choice(const char* label);

// ---- what the boxes beside the card table ask of the step -----------------
// Whether the step's play explanations were shown already, or an item from
// the current one on is a play explanation.
bool have_any_play_explanations();
