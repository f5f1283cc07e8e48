// The shell's canned messages and the check for files the program cannot
// work without.
#pragma once

class TWindow;

// Stops the program with a breakdown box and exit code 8 when the file or
// folder at path is missing; returns at once when it is present.
void CheckAndReport(const char* path);

// The box shown when a clicked or typed card does not follow the suit led
// although the hand can.
void show_follow_suit_message(TWindow* owner);

// Whether the language library is loaded: its missing-file text is then the
// numbered text, else a built-in one.
void set_language_library_loaded(bool loaded);
bool is_language_library_loaded();
// The letter of the interface language: E, D, F, I, A or P.
char ui_language_letter();
