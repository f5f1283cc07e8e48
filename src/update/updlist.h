// The file entries of the update worker: the server's list, the local list
// and the list of files to fetch, their dates and their checks.
#pragma once

#include <cstddef>

struct update_item_t {
  update_item_t* next;
  char name[260];
  char date[260];
  char hash[65];   // SHA-256 in hex from the server's entry, empty when none
  int downloaded;  // 1 once the file is saved in the download folder
  int installed;   // 1 in place, 0 waiting for a restart, -1 failed
};

// A result of DescFileEntryCallback beside the parser's codes.
inline constexpr int UPDATE_ENTRY_TOO_LONG = 11;

// Reads "year-month-day": a four-digit year, a month of 1 to 12 and a day of
// 1 to 31, each of one or two digits, and nothing else. 1 when it reads.
int ParseDate(const char* text, int* year, int* month, int* day);

// <0, 0, >0 as date a is before, the same as or after date b. A date that
// does not read counts as earlier than every date that does.
int CompareDates(const char* a, const char* b);

// Appends a new entry (name, date, hash) at the end of the list given as
// user value (an update_item_t**). 0, PARSER_NO_MEMORY or UPDATE_ENTRY_TOO_LONG.
int DescFileEntryCallback(const char* name, const char* date, const char* hash, void* list);

// Checks every server entry before anything is fetched: a safe name, a date
// that reads and, when given, a SHA-256 of 64 hex digits. Returns the first
// entry refused (with the reason), or none.
const update_item_t* FindInvalidEntry(const update_item_t* list, const char** reason);

// Copies every server entry that no local entry of the same name has at the
// same or a later date. 0, or PARSER_NO_MEMORY.
int GenerateUpdateList(const update_item_t* remote, const update_item_t* local, update_item_t** update);

void FreeUpdateList(update_item_t** list);
void PrintUpdateList(const update_item_t* list, const char* title);
size_t CountUpdateList(const update_item_t* list);
