// Sounds of lesson steps: where a step's sound file lies.
#pragma once

#include "lessons/lesson_model.h"

// The path (PATH_BUFFER bytes) of the step's sound; empty when there is
// none. With check_only the file is only looked for, and a missing one is
// reported.
void get_wav_file_path(char* path, const lesson_sound* sound, const lesson_step* step, bool check_only);
