// The lesson file reader: reads a lesson's text-block file NAME.BB<c> and
// script NAME.LK<c> into the section tree, and the reader's settings.
//
// Every fault of a lesson file is one error line on Syserr and ends the
// reading; the tree keeps what was read before it.
#pragma once

#include <cstdio>

#include "lessons/lesson_model.h"

// Reads the lesson named by the start file (default "l-sum") from the
// lesson folder. Building-block tables and the roots start empty.
void read_lection();

// Whether the last reading read the script to its end without an error and
// found steps in it; the progress file of a lesson not read whole keeps the
// lines of the steps not read as they were, and with no step read is not
// rewritten. The fault: the first reason the lesson was not read whole (the
// file and the line), empty when it was.
bool is_lesson_read_whole();
const char* get_lesson_read_fault();

// Opens NAME.BB<c> (bb) or NAME.LK<c> of the lesson folder as the reader's
// current file, with the letter of the interface language (ui_letter) or of
// the lesson language; null when the name is refused or the file is missing
// (with message, the missing-file message is shown). Clears the stop flag.
FILE* open_lesson_file(const char* name, bool bb, bool ui_letter, bool message);
// Closes the file that open_lesson_file opened.
void close_lesson_file();

// The lesson language (255: the interface language), the lesson folder,
// the start file and the choice-quiz defaults (type 1 embedded, 2 keep state).
int get_lk_language();
const char* get_lesson_dir();
const char* get_startfile();
bool get_quiz_default(int type);

// Switches between the divisions of the lesson (0 or 1). Without quiet the
// statistics are rebuilt for the division now in use and the step that
// corresponds to the current one becomes current.
void set_use_second_division(int division, bool quiet);

// Item traces: " <kind>" and its details, then a line end; trace_items the
// items of a step (with follow, those of the following steps too).
void trace_item(int channel, const lesson_item* item);
void trace_items(int channel, const lesson_step* step, bool follow);

// Every module of the lesson engine back to its state at load.
void reset_lessons_for_test();
