// The numbered texts of the current language (ids 1-365), the dialog
// texts of the Polish installation, and small helpers for the accelerator
// marks and ellipses of menu and button texts.
#pragma once

#include <cstddef>

inline constexpr int STRING_IDS = 365;        // text ids 1-365
inline constexpr int DIALOG_IDS = 150;        // dialog ids 0-149
inline constexpr int STRING_SPACE = 28000;    // bytes for the texts
inline constexpr int STRING_SPACE_PL = 32000; // bytes for Polish texts and dialog items
inline constexpr int DIALOG_ITEM_CHARGE = 12; // bytes of the space that one dialog item takes
inline constexpr int TEXT_BUFFER = 256;       // the result buffer of get_text

// One dialog control text: the control id within its dialog.
struct dialog_item {
  int item_id;
  const char* text;
  const dialog_item* next;
};

// Reads LIB\STRINGS\ZV-S-<letter>.INP below the installation folder for the
// current language (and for Polish LIB\STRINGS\ZV-D-P.INP). 1 when the text
// file cannot be opened, else 0.
int load_strings();

// The text of id, cut to 255 characters, in a static buffer that the next
// get_text or get_text_with_arg overwrites. Without a text: id 74 gives
// "cannot open the file %s", any other id "text <id> <missing marker>".
const char* get_text(int id);

// Copies the text of id into buffer, which holds length + 1 bytes: the
// whole text when it is shorter than length, else its first length
// characters. Without a text: "<id>??" when length is below 20, else the
// form of get_text; every result is cut to length characters.
void copy_text(int id, char* buffer, int length);

// The text of id with every "%s" replaced by arg (left as it is when arg
// is null), written into buffer (size bytes, cut to fit). Any other '%'
// stays as it is. Returns buffer.
char* get_text_with_arg(char* buffer, size_t size, int id, const char* arg);

// The first dialog item of the dialog id, or null.
const dialog_item* get_dialog_items(int dialog_id);

// A copy of the text without its first '&' (static buffer shared with strip_amps).
const char* strip_first_amp(const char* text);
// A copy of the text with every accelerator mark removed: each single '&'
// disappears and "&&" becomes "&".
const char* strip_amps(const char* text);
// A copy of the text followed by "..." (its own static buffer).
const char* add_ellipsis(const char* text);

void reset_strings_for_test();
