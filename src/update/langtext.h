// The updater's user texts: one built-in table, a column per language in the
// order English, German, French, Italian, Danish, Polish. Polish texts are in
// Windows code page 1250, all others in code page 1252; line breaks are CR LF.
#pragma once

// The rows of the table.
enum ltext_t : int {
  LT_LANGUAGE_CODE = 0,    // "eng", "deu", ...: the values of the key language
  LT_EXIT = 1,             // the Exit button
  LT_LOOK = 2,             // the look button
  LT_DOWNLOAD = 3,         // the download button
  LT_INTRODUCTION = 4,     // the text in the edit field at start
  LT_CAPTION = 5,          // the dialog caption
  LT_FINISHED = 6,         // update finished
  LT_FINISHED_RESTART = 7, // update finished, some files wait for a restart
  LT_UP_TO_DATE = 8,
  LT_ABORT_QUESTION = 9,
  LT_INFORMATION = 10,     // caption of final messages
  LT_QUESTION = 11,        // caption of the question
  LT_LOOKING = 12,         // log line
  LT_DOWNLOADING = 13,     // log line, format with a file name
  LT_COPYING = 14,         // log line, format with a file name
  LT_UPDATE_FAILED = 15,   // caption of error messages
  LT_MISSING = 16,         // the text for a row past the end
  LT_ROW_COUNT = 17
};

inline constexpr int LANGUAGE_COUNT = 6;

// The text of a row in the current language; a row at or past the end (or
// negative) gives the last row. Points into the constant table.
const char* GetLangText(int row);

// Selects the language whose code (row 0) equals the code exactly. A null
// pointer or an unknown code leaves the language unchanged.
void SetCurrentLanguage(const char* code);

// The current language, 0 (English) until one is selected.
int GetCurrentLanguage();

// The columns, compiled in their own code pages.
extern const char* const texts_cp1252[LT_ROW_COUNT][5];
extern const char* const texts_cp1250[LT_ROW_COUNT];
