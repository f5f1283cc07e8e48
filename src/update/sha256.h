// SHA-256 of a downloaded file, by the system's cryptography (CNG).
#pragma once

#include <cstddef>

// Writes the digest as 64 lower-case hex digits; 0, or -1 when the system
// cannot compute it.
int Sha256Hex(const char* data, size_t length, char out[65]);
