// The replacement of a configuration file by a line list: written beside it,
// forced to the disk, then moved over it, so that a crash or a power cut
// leaves the old file or the whole new one, never an empty name.
#pragma once

#include <cstdio>

struct config_list;

// The file operations the replacement uses; the program gives the Win32
// ones, the tests their own.
struct config_replace_ops {
  FILE* (*open_for_writing)(const char* path);
  // Pushes the written bytes through to the disk; false when it cannot.
  bool (*force_to_disk)(FILE* file);
  // Closes the file; false when the close fails (the last bytes may not
  // have reached the file).
  bool (*close)(FILE* file);
  // Moves from over to, replacing to; false when it cannot.
  bool (*move_over)(const char* from, const char* to);
  void (*remove)(const char* path);
};

// Writes the list to temp and moves it over path. Null on success, else the
// worker's error text: "Cannot update config file" when temp cannot be
// opened, "Cannot write config file" when writing, forcing to disk, closing
// or moving fails; then path is left as it was and temp removed.
const char* ReplaceConfigFile(config_list* list, const char* temp, const char* path, const config_replace_ops& ops);
