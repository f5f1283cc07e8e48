// The numbered game log and its trace file.
#pragma once

#include <ctime>

bool write_game_log(const char* text);
bool is_logging_enabled();
// The local time at which the game log was opened.
const std::tm* get_session_start_time();
