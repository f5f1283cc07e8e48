// Sounds of the lessons: the sound folders, the paths of step and general
// sounds, the copies in .\TEMP and the cache of the next steps' sounds.
#pragma once

#include "lessons/lesson_model.h"

// The path (PATH_BUFFER bytes) of the step's sound; empty when there is
// none. With check_only the file is only looked for, and a missing one is
// reported.
void get_wav_file_path(char* path, const lesson_sound* sound, const lesson_step* step, bool check_only);
// The path of a general sound (GENERAL, or GENERAL.<L> when
// language_specific), copied into .\TEMP first when needed.
void copy_wavs_general(char* path, const char* name, bool language_specific, bool check_only);
// .\TEMP\<name>.<suffix>
void get_temp_wav_path(char* path, const char* name);

// Makes the sounds of the step ready to play; true when they are in place.
bool copy_wavs_for_step(const lesson_step* step);
bool copy_wavs_for_intro();
void clear_temp_wavs();
// Empties the cache (all), or keeps the folders of the next steps.
int clear_wav_cache(bool all);
// Copies the sound set to the disk location, or removes it there; the
// number of files handled.
int copy_wavs_to_disk();
int remove_wavs_from_disk();

// Copies one file byte by byte (check_only: reads the source only). A
// failed copy leaves no partial target.
bool copy_file_bytes(const char* source, const char* target, bool check_only);

// What kind of sound plays now (1 a general sound).
void set_wav_kind(int kind);
int get_wav_kind();

void reset_lesson_sound_for_test();
