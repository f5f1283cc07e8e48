// The shell's settings as the configuration passes store them; they are
// kept for the program's life.
#include "shell/shell_settings.h"

#include <cstring>
#include <optional>

#include "core/helpers.h"

namespace {

// Setters write into one static record and getters read it back, so a value holds until it is set
// again or the record is reset. The product information and the sixteen menu documents share one
// array, and both kinds go through store_document and copy_document. Text getters hand out
// pointers into the stored strings, so a caller must not keep one across the next set of that
// value.
struct stored_document {
  std::optional<std::string> file, menu_text;
};

constexpr int DOCUMENTS = 16;

struct shell_settings {
  stored_document documents[DOCUMENTS + 1];  // 0 is the product information
  std::string caption;
  bool can_skip_bidding = false;
  std::string greeting[6];
  int about_dialog = 0;
  std::string logo = "AUTHOR", logo2;
};
shell_settings g_shell;

bool store_document(stored_document* d, const char* title, const char* file) {
  // The length is tested before anything is assigned, so a refused name leaves the old entry
  // whole. 63 characters pass; 64 do not, as the terminator needs the last byte.
  if (file && std::strlen(file) >= DOCUMENT_FILE_SIZE) return false;
  d->file = file ? std::optional<std::string>(file) : std::nullopt;
  // A null title is stored as absent but an empty one as present: for an entry with a file,
  // copy_document fails on the first and succeeds on the second.
  d->menu_text = title ? std::optional<std::string>(title) : std::nullopt;
  return true;
}

bool copy_document(const stored_document& d, document_entry* out) {
  if (!d.file) return false;
  copy_text_bounded(out->file, sizeof out->file, d.file->c_str());
  if (!d.menu_text) return false;
  copy_text_bounded(out->menu_text, sizeof out->menu_text, d.menu_text->c_str());
  return true;
}

}  // namespace

bool set_bidhelp_item(int n, const char* title, const char* file) {
  if (n < 1 || n > DOCUMENTS) return false;
  return store_document(&g_shell.documents[n], title, file);
}

bool get_bidhelp_item(int n, document_entry* out) {
  if (n < 1 || n > DOCUMENTS) return false;
  return copy_document(g_shell.documents[n], out);
}

bool set_product_info(const char* title, const char* file) {
  return store_document(&g_shell.documents[0], title, file);
}

bool get_product_info(document_entry* out) { return copy_document(g_shell.documents[0], out); }

void set_caption_override(const char* text) { g_shell.caption = text ? text : ""; }
const char* get_caption_override() { return g_shell.caption.c_str(); }

void set_can_skip_bidding(bool on) { g_shell.can_skip_bidding = on; }
bool get_can_skip_bidding() { return g_shell.can_skip_bidding; }

void set_greeting(int line, const char* text) {
  if (line >= 2 && line <= 5) g_shell.greeting[line] = text ? text : "";
}
const char* get_greeting(int line) {
  return (line >= 2 && line <= 5) ? g_shell.greeting[line].c_str() : "";
}

void set_about_dialog(int n) { g_shell.about_dialog = n < 0 ? 0 : (n > 1 ? 1 : n); }
int get_about_dialog() { return g_shell.about_dialog; }
void set_logo(const char* name) { g_shell.logo = name ? name : ""; }
const char* get_logo() { return g_shell.logo.c_str(); }
void set_logo2(const char* name) { g_shell.logo2 = name ? name : ""; }
const char* get_logo2() { return g_shell.logo2.c_str(); }

void reset_shell_settings_for_test() { g_shell = shell_settings{}; }
