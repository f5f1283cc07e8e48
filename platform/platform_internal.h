// Shared between the common part of the platform layer and each system side.
#pragma once

#include <cstdint>

#ifdef _WIN32
inline constexpr char PLAT_SEPARATOR = '\\';
#else
inline constexpr char PLAT_SEPARATOR = '/';
#endif

uint32_t plat_system_tick_count();
int64_t plat_system_time_now();
void plat_system_sleep_ms(uint32_t ms);
bool plat_wildcard_match(const char* pattern, const char* name);

// drive + home + "\\Documents" into buf (PLAT_PATH_MAX bytes), with no second
// separator when home ends in one. False, with buf empty, when home is empty
// or the path does not fit.
bool plat_join_documents(char* buf, const char* drive, const char* home);
