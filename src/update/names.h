// File names that come from the update server: the checks that keep every
// file below the installation root, the flat names of the download folder,
// the Windows form of a name and the server address of a file.
#pragma once

#include <cstddef>

// The longest name of an entry.
inline constexpr size_t UPDATE_NAME_MAX = 259;

enum name_check : int {
  NAME_OK = 0,
  NAME_EMPTY,
  NAME_TOO_LONG,
  NAME_LEADING_SEPARATOR,  // absolute, or a network path
  NAME_COLON,              // a drive, or a stream
  NAME_CONTROL,            // a control character
  NAME_BAD_CHARACTER,      // < > " | ? *
  NAME_EMPTY_PART,         // two separators in a row, or one at the end
  NAME_DOT_PART,           // "." or ".."
  NAME_TRAILING_DOT,       // a part ending in a dot or a blank
  NAME_RESERVED,           // a device name such as CON or LPT1
};

// Checks an entry's name, '/' and '\' alike between folders.
int CheckEntryName(const char* name);
const char* NameCheckText(int result);

// The flat name of an entry in the download folder: every '/' and '\' as
// '#', and '#' and '%' escaped as "%23" and "%25", so that two names never
// share a flat name. Static buffer, valid until the next call.
const char* EncodeTempFileName(const char* name);

// The name with every '/' as '\'. Static buffer, valid until the next call.
const char* PathToDosMode(const char* name);

// The server address of a file: root URL, application folder, '/', name,
// each folder separator as '/' and every other byte outside the unreserved
// characters percent-encoded. 0, or -1 when it does not fit in size bytes.
int BuildResourceUrl(char* out, size_t size, const char* root_url, const char* application, const char* name);

// 1 when the text is 64 hexadecimal digits.
int IsSha256Hex(const char* text);
