// Start-up and shut-down of the engine.
#pragma once

// The installation folder ("." while the program runs from it).
const char* get_install_dir();
// The user's data folder ("." until start-up has made it ready).
const char* get_user_dir();
