// Help texts: the entries of the help files per language.
//
// A help file is <installation>/<help folder>/V<language code>/<name>.HLZ,
// plain text. An entry begins with a line ".<key> <title>" (the title may be
// written = "Title"); its text is the lines after it up to the next line that
// begins with '.' or '@'. The convention help (BID-CNV.HLZ) may split an entry
// into sections per language: a line "&<letter> <title>" starts the section
// of the language with that letter of "EDFIAP".
#pragma once

inline constexpr int HELP_TEXT_MAX = 9989;  // characters of an entry's text shown

// Shows the entry of key from the help file named file (no extension; null
// or "" means BRIDGE) in a text window: the entry's title and text, or the
// key as the title and no text when the file has no such entry. 1 when the
// window was asked for; 0 when the file cannot be opened (text 74 and a
// Syserr line).
int show_help(const char* key, const char* file = nullptr);
// The entry of a convention from BID-CNV.HLZ, in the section of the current
// language when the entry has one.
int show_convention_help(const char* name);

// The help folder below the installation folder ("MANUAL" unless set).
void set_help_dir(const char* path);
const char* get_help_dir();

void reset_help_for_test();
