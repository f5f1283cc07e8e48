// Pending: the application shell is not built yet. Its settings are
// accepted; the caption is kept for the start-up's note in the user folder.
#include <string>

#include "shell/shell_settings.h"

namespace {
std::string g_caption;
}  // namespace

bool set_bidhelp_item(int n, const char*, const char*) { return n >= 1 && n <= 16; }
bool set_product_info(const char*, const char*) { return true; }
void set_caption_override(const char* text) { g_caption = text ? text : ""; }
const char* get_caption_override() { return g_caption.c_str(); }
void set_can_skip_bidding(bool) {}
void set_greeting(int, const char*) {}
void set_about_dialog(int) {}
void set_logo(const char*) {}
void set_logo2(const char*) {}
void reset_shell_settings_for_test() { g_caption.clear(); }
