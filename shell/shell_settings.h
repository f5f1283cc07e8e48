// Settings of the application shell that the configuration stores: the
// document menu, the product information, the caption, the login greeting,
// the about dialog and the login logos.
#pragma once

// Document menu entry n (1-16); false for any other n.
bool set_bidhelp_item(int n, const char* title, const char* file);
bool set_product_info(const char* title, const char* file);
void set_caption_override(const char* text);
const char* get_caption_override();  // "" when none is set
void set_can_skip_bidding(bool on);
// Login greeting lines 2-5; other lines are ignored.
void set_greeting(int line, const char* text);
void set_about_dialog(int n);  // stored as 0 or 1
void set_logo(const char* name);
void set_logo2(const char* name);

void reset_shell_settings_for_test();
