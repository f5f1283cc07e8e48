/*
 * Turns the command line into stage, folder and configuration path: an empty line or a -D switch
 * means the first stage, anything else the second, with the whole line as configuration path.
 */
#include "uninstaller/start_command.h"

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

std::string StripQuotes(std::string_view text) {
  std::string_view s = trim(text);
  // Trims again inside the quotes; a single quote character fails the length test and stays.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = trim(s.substr(1, s.size() - 2));
  return std::string(s);
}

StartCommand ParseStartCommand(std::string_view command_line) {
  StartCommand cmd;
  std::string_view line = trim(command_line);
  // The folder of a switch starts at its fourth character: "-D C:\Games\Velmora".
  if (!line.empty() && line[0] == '-' && line.size() > 3) cmd.folder = StripQuotes(line.substr(3));
  if (line.empty() || (line[0] == '-' && line.size() > 1 && (line[1] == 'D' || line[1] == 'd'))) {
    cmd.stage = 1;
    cmd.config_path = "UNINST.CFG";
  } else {
    cmd.stage = 2;
    cmd.config_path = StripQuotes(line);
  }
  return cmd;
}
