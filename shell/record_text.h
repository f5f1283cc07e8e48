// The texts of the record window (the auction in four columns, the play one
// trick a line), the formatter of one suit's ranks, and the monitor
// window's trace buffer. Built from plain values so that they are tested
// without windows; record_auction_from_game reads the deal state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/tricks.h"

inline constexpr size_t RECORD_TEXT_SIZE = 4096;

struct record_auction {
  int dealer = 0;
  bool start_west = false, start_south = false;
  bool mini = false;  // the Mini form: calls in their 's' style, the declarer after four calls
  int declarer = 255;
  int width_class = 0;
  std::vector<int> calls;
  std::vector<bool> alerts;
};

// The auction part: header, rule, the calls; it ends with a line feed.
std::string auction_record_text(const record_auction& a);

// Appends one trick: the leader's letter and four cells.
void format_trick_line(std::string& text, const trick_record& trick, int declarer, int width_class);

// Appends the held ranks of a suit, ace first; the holding is indexed by
// rank (0 the two). Returns the number of cards.
int append_suit_holding(std::string& text, const uint8_t holding[13], int suit);

// The play part for tricks 0 to last (none when last is negative): a line
// feed, then one line a trick.
std::string play_record_text(const std::vector<trick_record>& tricks, int last, int declarer,
                             int width_class);

// The auction of the current deal up to the call index.
record_auction record_auction_from_game(int last_index, int width_class);

// The monitor's trace buffer: 256,000 bytes, the newest text last; when a
// text does not fit, the oldest 64,000 bytes go, or everything when that
// is not enough.
class monitor_buffer {
 public:
  static constexpr size_t SIZE = 256000;
  static constexpr size_t DROP = 64000;

  void append(const char* text);
  void clear() { used_ = 0, shown_ = false; if (data_) data_[0] = '\0'; }
  // Only the window that shows the text sets it back.
  void mark_shown() { shown_ = true; }
  bool shown() const { return shown_; }
  size_t used() const { return used_; }
  bool exists() const { return data_ != nullptr; }
  const char* text() const { return data_ ? data_.get() : ""; }

 private:
  std::unique_ptr<char[]> data_;
  size_t used_ = 0;
  bool shown_ = false;
};
