// Start-up and shut-down of the engine.
#pragma once

// The installation folder ("." while the program runs from it).
const char* get_install_dir();
