// The user texts of sorvane: one row per message, one column per language in
// the order English, German, French, Italian, Danish, Polish (Polish in code
// page 1250, the others in code page 1252). "%s" and "%d" are filled in by
// the caller.
#pragma once

enum MessageRow {
  kRowError = 0,          // caption of error boxes
  kRowQuestion = 1,       // caption of the confirmation question
  kRowInformation = 2,    // caption of the incomplete-removal warning
  kRowUninstall = 3,      // first part of the title
  kRowProgramLocation = 4,
  kRowConfirmFirst = 5,   // %s program
  kRowConfirmLast = 6,    // %s program
  kRowIncomplete = 7,     // %s program
  kRowConfigMissing = 8,  // %s file
  kRowKeyMissing = 9,     // %s key, %s file
  kRowLogCaption = 10,
  kRowCloseButton = 11,
  kRowRemovingIcons = 12,
  kRowRemovingFiles = 13,
  kRowLinkFailed = 14,    // %s path
  kRowFolderFailed = 15,  // %s path
  kRowFilesFailed = 16,   // %s path, %d deleted, %d failed
  kRowCleanupHint = 17,
  kRowCleanupFiles = 18,  // %s folder, %s uninstaller, %s protocol
  kRowFinished = 19,      // %s program
  kRowMissing = 20,
};

constexpr int kMessageRows = 21;
constexpr int kLanguageCount = 6;

// The language of every text: 0 English, 1 German, 2 French, 3 Italian,
// 4 Danish, 5 Polish. Anything out of range selects English.
void SetMessageLanguage(int language);
int GetMessageLanguage();

// The text of a row in the current language, copied into a rolling buffer of
// 1,024 bytes: the copy stays intact while the next ten texts are fetched, so
// a box's text and caption, or a format and its arguments, can be used
// together. A row past the end gives the last row ("Missing!").
const char* GetMessageText(int row);

// The table itself, for one language (no copy).
const char* GetMessageTableText(int row, int language);

// The refusal of a configuration file whose entry is unsafe or does not fit
// its field, in the current language: "%s" the entry, "%s" the file.
const char* GetRefusalText();
const char* GetRefusalTableText(int language);

// Starts the rolling buffer at a given position (tests only).
void SetMessageBufferPositionForTest(int position);
