/*
 * Formats traces onto one replaceable stream and turns failed assertions into a message and an
 * abort.
 */
#include "src/update/trace.h"

#include <cstdarg>
#include <cstdlib>

namespace {

FILE* trace_stream = nullptr;  // constant-initialised: set before any dynamic initialiser runs
// Tells a stream that was never set, which means stdout, from one set to null, which drops traces.
bool trace_stream_set = false;
assert_handler_t assert_handler = nullptr;

FILE* current_stream() { return trace_stream_set ? trace_stream : stdout; }

}  // namespace

void SetTraceStream(FILE* stream) {
  trace_stream = stream;
  trace_stream_set = true;
}

FILE* GetTraceStream() { return current_stream(); }

void UpdTrace(const char* format, ...) {
  FILE* out = current_stream();
  if (!out) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(out, format, args);
  va_end(args);
  std::fflush(out);
}

void SetAssertHandler(assert_handler_t handler) { assert_handler = handler; }

void UpdAssertFailed(const char* condition, const char* source, int line) {
  char message[512];
  std::snprintf(message, sizeof message, "Assertion failed: %s, file %s, line %d", condition, source, line);
  UpdTrace("%s\n", message);
  // The handler may end the program itself; if it returns, the abort below still keeps the promise
  // of [[noreturn]].
  if (assert_handler) assert_handler(message);
  std::fprintf(stderr, "%s\n", message);
  std::abort();
}
