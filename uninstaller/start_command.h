// The command line of sorvane. Empty, or "-D <folder>" (the system's
// uninstall entry): the first stage, which reads UNINST.CFG in that folder.
// Anything else is the path of the configuration file: the second stage,
// run from the temporary copy.
#pragma once

#include <string>
#include <string_view>

struct StartCommand {
  int stage = 1;
  std::string folder;       // where to go first; empty: stay
  std::string config_path;  // "UNINST.CFG" in the first stage
};

StartCommand ParseStartCommand(std::string_view command_line);

// Drops blanks around a text and one pair of double quotes around the rest.
std::string StripQuotes(std::string_view text);
