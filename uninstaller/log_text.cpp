/*
 * Adds lines to a text of fixed size: it finds the end, looks for the marker line there, and
 * appends only while a marker line would still fit afterwards.
 */
#include "uninstaller/log_text.h"

#include <cstring>

const char kLogFullMarker[] = "*** The log is full: further lines are not shown. ***";

namespace {

constexpr size_t kMarkerLine = sizeof kLogFullMarker - 1 + 2;

bool ends_with_marker(const char* log, size_t len) {
  return len >= kMarkerLine &&
         std::memcmp(log + len - kMarkerLine, kLogFullMarker, kMarkerLine - 2) == 0 &&
         std::memcmp(log + len - 2, "\r\n", 2) == 0;
}

void append(char* log, size_t& len, const char* text, size_t n) {
  std::memcpy(log + len, text, n);
  len += n;
  std::memcpy(log + len, "\r\n", 3);
  len += 2;
}

}  // namespace

LogAppend AppendLogLine(char* log, size_t capacity, const char* line) {
  const void* end = std::memchr(log, '\0', capacity);
  // A buffer without a zero byte counts as full up to its last byte, which then becomes the end
  // mark.
  size_t len = end ? static_cast<size_t>(static_cast<const char*>(end) - log) : capacity - 1;
  log[len] = '\0';
  if (ends_with_marker(log, len)) return kLogFull;
  size_t n = std::strlen(line);
  if (len + n + 2 + kMarkerLine + 1 <= capacity) {
    append(log, len, line, n);
    return kLogAppended;
  }
  if (len + kMarkerLine + 1 > capacity) return kLogFull;  // a buffer too small for the marker
  // Earlier appends kept this room free.
  append(log, len, kLogFullMarker, kMarkerLine - 2);
  return kLogMarked;
}
