// Settings of the application shell that the configuration stores: the
// document menu and the product information, the caption, the login
// greeting, the about dialog and the login logos.
#pragma once

#include <string>

// A document of the help menu: its file (used in a 64-byte field, so at
// most 63 characters) and its menu text (a 128-byte field).
inline constexpr int DOCUMENT_FILE_SIZE = 64;
inline constexpr int DOCUMENT_TEXT_SIZE = 128;
struct document_entry {
  char file[DOCUMENT_FILE_SIZE];
  char menu_text[DOCUMENT_TEXT_SIZE];
};

// Document menu entry n (1-16): false without effect for any other n, and
// for a file name that does not fit its field (a cut name would open
// another file).
bool set_bidhelp_item(int n, const char* title, const char* file);
// False when n is outside 1-16 or the entry has no file; the file is
// copied, then false when the entry has no menu text.
bool get_bidhelp_item(int n, document_entry* out);
// The product-information document; false for a file name that does not
// fit its field.
bool set_product_info(const char* title, const char* file);
bool get_product_info(document_entry* out);

void set_caption_override(const char* text);
const char* get_caption_override();  // "" when none is set

void set_can_skip_bidding(bool on);
bool get_can_skip_bidding();
// Login greeting lines 2-5; other lines are ignored.
void set_greeting(int line, const char* text);
const char* get_greeting(int line);  // "" when unset or outside 2-5
void set_about_dialog(int n);        // limited to 0 (small) and 1 (large)
int get_about_dialog();
void set_logo(const char* name);
const char* get_logo();  // "AUTHOR" unless set
void set_logo2(const char* name);
const char* get_logo2();

void reset_shell_settings_for_test();
