// Start-up and shut-down of the engine.
#pragma once

// The installation folder ("." while the program runs from it).
const char* get_install_dir();
// The user's data folder ("." until start-up has made it ready).
const char* get_user_dir();
// The start switches of the command line: 0x1 /l or /lb, 0x2 /s or /sb,
// 0x4 /lp, 0x8 /sp.
int get_start_switches();
// Batch mode is never on: every caller takes the interactive path.
bool is_batch_mode();
// The product suffix that names the user folder and the conventions list:
// the configured suffix, else the abbreviation.
const char* get_product_suffix();
void set_product_suffix(const char* text);
void set_abbrev(const char* text);

void reset_startup_for_test();
