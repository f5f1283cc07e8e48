// Formatting of texts that come from data files.
//
// A numbered text is used as a format with the caller's arguments. Such a
// text must never be able to crash the program, so only the conversions the
// caller supplied are substituted: each %s or %d (with an optional '-' and a
// width) takes the next argument when that argument is of the matching kind;
// "%%" gives one '%'; anything else, a mismatched conversion included, is
// copied as it stands.
#pragma once

#include <cstddef>

#include "core/bridge.h"

size_t format_text_args(char* out, size_t size, const char* format, const msg_arg* args, size_t count);

inline size_t format_text_args(char* out, size_t size, const char* format,
                               std::initializer_list<msg_arg> args) {
  return format_text_args(out, size, format, args.begin(), args.size());
}
