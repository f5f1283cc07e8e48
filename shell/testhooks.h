// The scripted test build (velmora_test.exe): the script named by the
// environment variable VELMORA_SCRIPT runs on the user-interface thread, one
// step per posted message, once the main window exists.
#pragma once

// Reads the script and installs the hooks (login answers, message-box
// answers, trace capture, the command log). Without VELMORA_SCRIPT nothing
// is installed.
void install_test_hooks();
