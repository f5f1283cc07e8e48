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

// The file name of the folder of the user-interface language below folder,
// "<folder>/V<code>/<name>" with separator between the parts, into path
// (PATH_BUFFER bytes). A help file, hint file or document that the
// language's folder lacks is taken from the English folder (VENG) when that
// one holds it; the Syserr channel says so once per file. suffixes, when
// given (a list ending in null), are tried in turn after the name, in the
// language's folder first and then in the English one; when no file exists
// the path is the language's own with the last suffix. False, with the
// path empty, when it does not fit.
bool help_language_file(char* path, const char* folder, const char* name, char separator = '/',
                        const char* const* suffixes = nullptr);

// The help folder below the installation folder ("MANUAL" unless set).
void set_help_dir(const char* path);
const char* get_help_dir();

void reset_help_for_test();
