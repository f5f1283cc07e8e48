// The printed explanations: the walk over the step's print texts that hands
// out one printable block at a time (texts, headings, diagrams, overview
// tables).
#pragma once

#include <string>

#include "lessons/lesson_step_run.h"

inline constexpr int PRINT_BLOCK_CHARS = 4096;  // a longer block is cut here

inline constexpr int PB_TEXT = 0, PB_HEADING = 1, PB_OVERVIEW = 2;        // kinds
inline constexpr int PB_PLAIN = 0, PB_DIAGRAM = 1, PB_MARKED = 2;         // styles

// Entry flags of the print texts.
inline constexpr int PF_NO_TEXT = 1, PF_NO_DIAGRAM = 2, PF_NO_TRICKS = 4, PF_NO_HEADING = 8;

struct print_block {
  int kind;
  int style;
  std::string text;            // expanded, at most PRINT_BLOCK_CHARS characters
  const overview_item* item;   // PB_OVERVIEW
};

// The block with the given number of the walk over the record; false when
// the walk has no such block. number is raised by one in either case.
bool next_print_block(const print_text_lists& texts, print_block* block, int* number);

// The heading before the auction (0) or the play (1) explanations in the
// user-interface language.
const char* print_heading(int which);
