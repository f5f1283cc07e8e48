// A fixed-pitch measurer for the printed page's layout: 8 units a
// character, symbols 10 wide, blanks 16 high, a line as many tenths as the
// number after a leading '#' (10 otherwise).
#pragma once

#include <cstdlib>
#include <string>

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
};
