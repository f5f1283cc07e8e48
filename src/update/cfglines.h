// Line lists of the updater's configuration files (update.cfg, local and on
// the server, and the installation's v-init.cfb): read, searched, edited and
// written back line by line.
#pragma once

#include <cstddef>
#include <cstdio>

// One line: a heap copy of its text, without the line end.
struct config_line_struct {
  config_line_struct* next;
  char* text;
};

// A list: the head cell holding the first line (none when empty).
struct config_list {
  config_line_struct* first;
};

// Result codes of the list operations; 0 is success.
enum parser_result : int {
  PARSER_OK = 0,
  PARSER_NO_LIST = 1,
  PARSER_NO_MEMORY = 2,
  PARSER_NOT_EMPTY = 3,
  PARSER_CANNOT_OPEN = 5,
  PARSER_WRITE_FAILED = 6,
  PARSER_NO_KEY = 7,
  PARSER_NO_EQUALS = 8,
  PARSER_BAD_FILE_LINE = 9,
  PARSER_NO_EXPLANATION = 10,
};

config_line_struct* allocNewLine(const char* text);
config_list* ParserInit();
int ParserDestroy(config_list* list);

// Fills an empty list from an open text file: one list line per file line,
// however long, cut at its line end, trailing blanks (and a CR) removed but
// never the first character.
int ParserReadFromHandle(config_list* list, FILE* file);
int ParserReadFromFile(config_list* list, const char* path);

// Writes every line followed by "\n"; PARSER_WRITE_FAILED when a write fails.
int ParserWriteToHandle(config_list* list, FILE* file);

// The value of the first line that begins with the key: the text after the
// first '=', leading blanks skipped, cut to size - 1 characters.
int ParserGetKey(config_list* list, const char* key, char* output, size_t size);

// The explanation block of a language: the lines after "explanation" and the
// language code that begin with a blank, without it, each ending in CR LF.
int ParserGetExplanation(config_list* list, const char* code, char* output, size_t size);

// A "file" line: the word "file", the name, the date and, optionally, the
// SHA-256 of the file in hex.
int isFileLine(const char* line);
// Splits a "file" line into its words. Returns 1 and the words (hash may be
// none) or 0 and none. The words point into one static buffer, valid until
// the next call.
int ParseFileLine(const char* line, const char** name, const char** date, const char** hash = nullptr);

// Called for every "file" line; a non-zero result stops the walk and is
// returned by ParserFileEntries.
using file_entry_callback = int (*)(const char* name, const char* date, const char* hash, void* user);
int ParserFileEntries(config_list* list, file_entry_callback callback, void* user);

// "file <name> <date>" in a static buffer, valid until the next call; none
// when the line would be too long for ParseFileLine to read back.
const char* FormatFileLine(const char* name, const char* date);

// Sets the "file" line of a name: changes the first one in place or appends a
// new one. PARSER_BAD_FILE_LINE when the line would be too long.
int ParserAddEntry(config_list* list, const char* name, const char* date);

void ParserDebugPrint(config_list* list);

// Writes today's local date, or the given one, into the first "date" line.
int ParserUpdateConfigDate(config_list* list);
int ParserSetConfigDate(config_list* list, int year, int month, int day);
