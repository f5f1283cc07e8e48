// A fixed-pitch measurer for the printed page's layout: 8 units a
// character, symbols 10 wide, blanks 16 high, a line as many tenths as the
// number after a leading '#' (10 otherwise), rows that wrap after the last
// blank that fits (a first word too wide goes whole, to its blank).
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/print_page.h"

inline constexpr int BW = 8, BH = 16;

class fixed_pitch : public print_measurer {
 public:
  int text_width(const char* t) override { return static_cast<int>(std::string(t).size()) * BW; }
  int symbol_width(int) override { return 10; }
  int blank_height(int) override { return BH; }
  int line_tenths(const std::string& line, int) override {
    return !line.empty() && line[0] == '#' ? std::atoi(line.c_str() + 1) : 10;
  }
  std::vector<std::string> line_rows(const std::string& line, int, int x, int right) override {
    std::vector<std::string> rows;
    std::string rest = line;
    while (x + static_cast<int>(rest.size()) * BW > right) {
      const int fit = (right - x) / BW;
      size_t cut = fit > 0 ? rest.rfind(' ', static_cast<size_t>(fit)) : std::string::npos;
      if (cut == std::string::npos) cut = rest.find(' ');
      if (cut == std::string::npos) break;
      while (cut + 1 < rest.size() && rest[cut + 1] == ' ') ++cut;
      if (cut + 1 >= rest.size()) break;
      rows.push_back(rest.substr(0, cut + 1));
      rest.erase(0, cut + 1);
    }
    rows.push_back(rest);
    return rows;
  }
};
