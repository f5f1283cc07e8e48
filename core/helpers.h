// File, token and string helpers shared by every reader and writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

inline constexpr int PATH_BUFFER = 256;   // path buffers hold 255 characters and a NUL
inline constexpr int TOKEN_LINE_MAX = 512;

// Opens a file with '/' and '\' alike in the path. On failure *file is null
// and, with show_message, a message box of kind 4 shows text 74 with the path.
bool open_file(FILE** file, const char* path, const char* mode, bool show_message);
bool make_dir(const char* path);
bool file_exists(const char* path);
bool remove_file(const char* path);
bool is_directory(const char* path);
long get_file_size(const char* path);  // 0 when missing
// Writes the text to "<path>.new" and renames it onto the path. On any
// failure the new file is removed and the old one stays as it was; reason,
// when given, gets the system's words for the failure. A file that was kept
// this run because it could not be read (keep_unreadable_file) is never
// replaced.
bool replace_file(const char* path, std::string_view text, std::string* reason = nullptr);
// The path and reason of the last replace_file that failed to write (not
// one refused for a kept file) since the record was cleared; false when none.
bool last_failed_replace(std::string* path, std::string* reason);
void clear_last_failed_replace();

// What reading a file that the program may later write back found.
enum class file_read { ok, missing, unreadable };
// Reads the whole file into text. A file that exists but cannot be opened
// or read to its end (another program holds it open, a read error) is tried
// again for a few seconds, as a backup tool or a virus scanner lets go of a
// file soon; still unreadable, text is empty and reason, when given, gets
// the system's words for it.
file_read read_whole_file(const char* path, std::string& text, std::string* reason = nullptr);
inline constexpr uint32_t READ_RETRY_MS = 5000;

// A file that exists but could not be read whole is kept as it is for the
// rest of the run: the user is told once (the file and the reason), and
// replace_file refuses to write over it, so that what the program could not
// read is never replaced by what it made up without it.
void keep_unreadable_file(const char* path, const char* reason);
// A key that names one file however its path was spelled: backslashes for
// slashes, upper case (file names on Windows ignore case).
std::string file_key(const char* path);
bool is_unreadable_file_kept(const char* path);
void reset_kept_files_for_test();

// A name that a configuration value, a file or the user gives and that
// becomes a file name inside a known folder: not empty, no '/', '\' or ':'
// and no "..", so that it can never reach another folder; and no control
// character and none of < > " |, which no Windows file name holds (a name
// that reads in would not read back from the file it was written to). The
// wildcards * and ? stay: they name the files of a listing.
bool is_plain_file_name(const char* name);

// Formats a path into buffer (PATH_BUFFER bytes). False, with the buffer
// empty, when it does not fit: a cut path must never name another file.
bool format_path(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Copies path into buffer (PATH_BUFFER bytes) with every '/' and '\' as '\'.
// A path that does not fit is refused: the buffer is left empty.
char* copy_backslash_path(char* buffer, const char* path);

// Tokenizer modes.
enum token_mode {
  TM_NEW_LINE = 0,
  TM_NEW_LINE_FIRST = 1,
  TM_QUERY = 2,
  TM_PUSH_BACK = 3,
  TM_NEXT = 4,
  TM_END = 5,
  TM_REST = 7
};

// The one line tokenizer (not re-entrant). separators null: blank and tab.
char* get_next_token(const char* line, const char* separators, int* mode);

// ASCII case and letters; every other byte (the code-page letters of the
// texts among them) stays as it is.
inline char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
inline bool is_ascii_letter(char c) { return ascii_upper(c) >= 'A' && ascii_upper(c) <= 'Z'; }
// A path that begins with a drive letter and ':' ("C:...").
inline bool has_drive_letter(const char* path) { return path && is_ascii_letter(path[0]) && path[1] == ':'; }

const char* make_char_run(char c, int count);
char* trim_blanks(char* text);
char* replace_char(char* text, char from, char to);
int compare_nocase(const char* a, const char* b);

// Append the texts to the text in buffer (size bytes in all); the result is
// cut to fit and always ends with a NUL.
char* append2(char* buffer, size_t size, const char* a, const char* b);
char* append3(char* buffer, size_t size, const char* a, const char* b, const char* c);
char* append4(char* buffer, size_t size, const char* a, const char* b, const char* c,
              const char* d);
char* append5(char* buffer, size_t size, const char* a, const char* b, const char* c,
              const char* d, const char* e);
char* append6(char* buffer, size_t size, const char* a, const char* b, const char* c,
              const char* d, const char* e, const char* f);

// Copies src into dst (size bytes), cut to fit, always NUL-terminated.
char* copy_text_bounded(char* dst, size_t size, const char* src);

void reset_tokenizer_for_test();
