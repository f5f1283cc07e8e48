// The updater's trace log and its assertion: every trace goes to one stream
// (standard output, which the program redirects to temp\update.log).
#pragma once

#include <cstdio>

#if defined(__GNUC__)
#define UPD_PRINTF(fmt, args) __attribute__((format(gnu_printf, fmt, args)))
#else
#define UPD_PRINTF(fmt, args)
#endif

// The stream that traces go to; standard output until set. Null drops them.
void SetTraceStream(FILE* stream);
FILE* GetTraceStream();

// Writes one formatted trace and flushes it, so the log is complete even
// when the program ends abruptly.
void UpdTrace(const char* format, ...) UPD_PRINTF(1, 2);

// A broken invariant of the updater: the handler shows the message and ends
// the program. The default handler prints to the trace and standard error
// and aborts; the program installs one with a message box.
using assert_handler_t = void (*)(const char* message);
void SetAssertHandler(assert_handler_t handler);
[[noreturn]] void UpdAssertFailed(const char* condition, const char* source, int line);

#define UPD_ASSERT(cond) \
  ((cond) ? (void)0 : UpdAssertFailed(#cond, "src/update/updater.cpp", __LINE__))
