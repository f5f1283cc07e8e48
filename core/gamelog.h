// The numbered game log and its trace file.
#pragma once

bool write_game_log(const char* text);
bool is_logging_enabled();
