// What the application shell calls of the lesson engine: saving the user's
// progress, the lesson timer's actions, the end of a sound and the lesson
// entries of the main menu.
#pragma once

struct HMENU__;

// Writes the user's progress file; final at the end of the program.
void save_user_data(bool final);
// The lesson timer below game state 6: runs the next items of the step.
void run_next_lesson_step();
// The lesson timer from game state 6 on: the pending lesson action.
void train_timer_action();
// A lesson sound has finished.
void wav_finished();
// Adjusts the lesson entries of the main menu bar; the texts go through the
// registered lesson sink.
void update_lesson_menu(HMENU__* menu_bar);
