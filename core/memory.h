// Engine memory: tagged zeroed allocations, the two fixed blocks and the
// element pools that serve deal after deal; and the memory model.
#pragma once

#include <cstddef>

void* alloc_mem(size_t size, const char* tag);
void free_mem(void* block);

void* alloc_bid_elem(unsigned short size, const char* tag);
void* alloc_play_elem(unsigned short size, const char* tag);
void free_bid_elem(void* elem, unsigned short size);
void free_play_elem(void* elem, unsigned short size);

void def_pool_fix(unsigned size);
void alloc_pool_fix();
void* pool_fix2(unsigned short size, const char* tag);
inline constexpr unsigned FIXPOOL2_SIZE = 30000;
unsigned pool_fix2_used();

void poolfix();
bool init_engine_memory();
void reset_engine_memory(int kind);

void memory_model(int model, char source);
int get_memory_model();
int get_initial_memory_model();
int get_memory_model_mb(int model);
int get_memory_model_of_mb(int megabytes);
bool set_memory_changed(bool flag);

// Statistics for tests: which pool serves a size (-1 the heap), and the
// number of chunks a pool holds.
int bid_pool_for_size(unsigned short size);
int play_pool_for_size(unsigned short size);
int pool_chunk_count(int pool);
bool pools_ready();

// Frees every pool and fixed block and puts the module back to its state at load.
void reset_memory_for_test();
