// What every fuzz target shares: a private folder of the process (the
// current folder while inputs run), the engine back to its state at load
// before each input, the fatal exit turned into an exception the target
// catches, and checks of what a parser promises besides not crashing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Thrown in place of the process exit while an input runs.
struct fuzz_fatal_exit {
  int code;
};

// The private folder of this process, made (and made the current folder)
// at the first call and removed at exit.
const std::string& fuzz_folder();

// A file of the source tree (the shipped installation "install").
std::string fuzz_source_path(const std::string& name);

// A stream that drops what is written to it.
std::FILE* fuzz_null_stream();

// Every engine module back to its state at load; traces are formatted but
// go nowhere, and no window exists.
void fuzz_reset_engine();

// Writes the bytes into a file below the private folder (making its
// folders) and returns its path; reads one back ("" when missing).
std::string fuzz_write(const std::string& name, std::string_view bytes);
std::string fuzz_read(const std::string& name);
void fuzz_remove(const std::string& name);

inline std::string_view fuzz_bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input cut into at most `parts` pieces at each line "%%" (the last
// piece keeps any further marks). Several files come from one input so.
std::vector<std::string> fuzz_split(std::string_view bytes, size_t parts);

// The input as a text of at most max bytes that ends at its first NUL, as
// a parser of C strings sees it.
std::string fuzz_text(std::string_view bytes, size_t max = 4096);

// A broken promise: prints what and where, then aborts (libFuzzer keeps the
// input as a crash).
[[noreturn]] void fuzz_fail(const char* what, const char* file, int line);
#define FUZZ_CHECK(condition) \
  do {                        \
    if (!(condition)) fuzz_fail(#condition, __FILE__, __LINE__); \
  } while (0)

// Two texts that must be equal; when they differ, both are printed first.
void fuzz_check_equal(const std::string& a, const std::string& b, const char* what, const char* file, int line);
#define FUZZ_CHECK_EQUAL(a, b) fuzz_check_equal((a), (b), #a " == " #b, __FILE__, __LINE__)
