// The text of the log dialog: lines with CR LF in a buffer of fixed size.
// When a line no longer fits, the log ends with a marker line and takes no
// further lines.
#pragma once

#include <cstddef>

constexpr size_t kLogCapacity = 32000;
extern const char kLogFullMarker[];

enum LogAppend {
  kLogAppended = 0,
  kLogMarked = 1,  // the line did not fit: the marker line was written instead
  kLogFull = 2,    // the log already ends with the marker line
};

// Appends line and CR LF to the zero-terminated text in log (capacity bytes,
// end mark included), always leaving room for the marker line.
LogAppend AppendLogLine(char* log, size_t capacity, const char* line);
