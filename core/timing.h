// Time, the play delay, file enumeration and system queries.
#pragma once

#include <cstdint>

int64_t get_elapsed_ms();
int64_t time_now();
void wait_ms(int ms);

// mode 1 starts a search (mode becomes 4); any other mode gives the next
// match. Null with mode 5 when there is none (more).
const char* search_files(const char* pattern, int* mode);
const char* search_dirs(const char* pattern, int* mode);

void set_delay(int value, char source);
bool get_delay(int* delay);
void start_delay_clock();
void wait_delay(int factor);

uint64_t get_total_memory();
void measure_free_disk();
int get_free_disk_mb();
void query_windows_version();
bool check_drive_ready(const char* path);

extern int windows_family;  // 3 the Windows 95/98/ME family, 5 otherwise

// Marks the start of the run for get_elapsed_ms (start-up calls it first).
void start_elapsed_clock();
// Sets the free space that get_free_disk_mb reports.
void set_free_disk_mb_for_test(int mb);
void reset_timing_for_test();
