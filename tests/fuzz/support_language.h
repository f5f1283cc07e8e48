// Puts the language of an input's first byte in force, as the configuration
// does (the files of that language are then read).
#pragma once

#include <cstdint>

#include "core/language.h"

inline void fuzz_select_language(uint8_t byte) {
  static const char* const codes[LANGUAGE_COUNT] = {"EN", "DE", "FR", "IT", "DA", "PO"};
  set_language_from_code(codes[byte % LANGUAGE_COUNT]);
  apply_configured_language();
}
