// The program hints' file and the choice of the hint to show: the first
// hint whose number is above the stored one, else the first of the file.
// Hint files come with the installation but are plain text anyone may edit:
// read as outside input.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

inline constexpr int PROG_HINT_TEXT_SIZE = 2048;  // a hint's text stays below this
inline constexpr int PROG_HINT_PATH_SIZE = 160;
inline constexpr const char* PROG_HINT_NO_TEXTS = "No Texts?";

struct prog_hint {
  bool any_header = false;  // the file has a numbered header
  int number = -1;          // the hint's number; -1 without any header
  std::string text;         // its lines, each with its line feed
};

// The number of a header line (after its '.'): the first run of digits, at
// most 30 read, saturating at 2,147,483,647; false when the line has none.
bool prog_hint_header_number(std::string_view line, int* number);

// Takes a hint file's lines one at a time (whole lines, without their line
// ends) and keeps the hint to show after the stored number.
class prog_hint_chooser {
 public:
  explicit prog_hint_chooser(int stored) : stored_(stored) {}
  // False once the hint is complete: the rest of the file is not needed.
  bool add_line(std::string_view line);
  prog_hint result() const;

 private:
  int stored_;
  bool collecting_ = false, found_ = false, first_seen_ = false, in_first_ = false;
  int chosen_ = 0;
  std::string text_;
};

// Reads the open file line by line (a carriage return before a line feed
// is dropped) and chooses.
prog_hint choose_prog_hint(FILE* file, int stored);
