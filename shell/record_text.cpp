// Record-window texts, the suit formatter and the monitor's buffer.
#include "shell/record_text.h"

#include <cstring>

#include "core/auction.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/types.h"

namespace {

// Turns auctions, tricks and suit holdings into strings with embedded backslash codes, and keeps a
// bounded trace buffer. The auction is first copied from the game state into a plain record, which
// the formatter then lays out without touching that state. The play text is built trick by trick
// through the line formatter. Both layouts take the width class, which picks the code put before
// each cell.
const char* column_code(int width_class) { return width_class > 0 ? "\\7\\b\\b" : "\\6\\b\\b"; }
const char* cell_code(int width_class) { return width_class > 0 ? "\\7" : "\\6"; }

bool same_side(int a, int b) { return (a & 1) == (b & 1); }

}  // namespace

std::string auction_record_text(const record_auction& a) {
  const char* col = column_code(a.width_class);
  int first = a.dealer, empty = 0;
  // West wins when both flags are set. The blank cells bring the dealer's first call under the
  // dealer's letter: with dealer 1 and a start at 2, empty is 3 and the call lands in the fourth
  // column.
  if (a.start_west) first = 3, empty = (a.dealer + 1) % 4;
  else if (a.start_south) first = 2, empty = (a.dealer + 2) % 4;

  std::string t;
  for (int c = 0; c < 4; ++c) {
    t += col;
    t += seat_letter((first + c) % 4);
    t += "   ";
  }
  t += "\n\\ff\\3";
  t.append(22, '-');
  t += "\\fn\n";
  for (int i = 0; i < empty; ++i) {
    t += col;
    t.append(8, ' ');
  }
  for (size_t i = 0; i < a.calls.size(); ++i) {
    const int call = a.calls[i];
    t += col;
    if (a.mini) {
      if (i == 4) {
        t += "  ";
        t += seat_letter(a.declarer);
        t += ":  ";
      }
      t += call_text(call, 's');
    } else {
      if ((call & 15) <= 4 && call != 255) t += "\\b";
      t += call_text(call, 'f');
      t += (i < a.alerts.size() && a.alerts[i]) ? "~  " : "   ";
    }
    // Blank cells count as columns, so with one blank the first row ends after the third call (i =
    // 2).
    if ((empty + static_cast<int>(i)) % 4 == 3) t += '\n';
  }
  if (t.back() != '\n') t += '\n';
  return t;
}

void format_trick_line(std::string& text, const trick_record& trick, int declarer, int width_class) {
  const bool led = trick.leader != 255;
  // Cells run in playing order, not seat order: leader 2 gives seats 2, 3, 0, 1. Cards are still
  // looked up by seat.
  const int from = led ? trick.leader : NORTH;
  text += led ? seat_letter(trick.leader) : '?';
  for (int k = 0; k < 4; ++k) {
    const int seat = (from + k) % 4;
    const int card = trick.card[seat];
    const char side = same_side(seat, declarer) ? '+' : '-';
    text += cell_code(width_class);
    if (card != 255) {
      text += "\\s";
      text += strain_abbrev(card_suit(card))[0];
      if (seat == trick.winner) {
        text += "\\cb";
        text += rank_letter(card_rank(card));
        text += ' ';
        text += side;
        text += "\\cn";
      } else {
        text += rank_letter(card_rank(card));
        text += "  ";
      }
    } else if (led) {
      // A led trick with a card not known shows '?'. Without a leader, only a known winner gets
      // its side's mark and the other cells show ':'.
      text += "   ?   ";
    } else if (seat == trick.winner) {
      text += "   ";
      text += side;
      text += "   ";
    } else {
      text += "   :   ";
    }
    text += ' ';
  }
}

int append_suit_holding(std::string& text, const uint8_t holding[13], int suit) {
  const bool red = suit == 1 || suit == 2;
  if (red) text += "\\cr";
  int n = 0;
  for (int rank = 12; rank >= 0; --rank) {
    if (!holding[rank]) continue;
    text += rank_letter(rank);
    text += ' ';
    ++n;
  }
  // A void still prints a dash, inside the colour codes, while the returned count stays 0.
  if (n == 0) text += "- ";
  if (red) text += "\\cn";
  return n;
}

std::string play_record_text(const std::vector<trick_record>& tricks, int last, int declarer,
                             int width_class) {
  std::string t = "\n";
  for (int j = 0; j <= last && j < static_cast<int>(tricks.size()); ++j) {
    // A dot marks every fourth trick: j = 3, 7 and 11.
    t += j % 4 == 3 ? '.' : ' ';
    t += "  ";
    format_trick_line(t, tricks[j], declarer, width_class);
    t += '\n';
  }
  return t;
}

record_auction record_auction_from_game(int last_index, int width_class) {
  record_auction a;
  a.dealer = get_dealer();
  const uint32_t prefs = get_preference_flags();
  a.start_west = (prefs & PREF_BIDDING_START_WEST) != 0;
  a.start_south = (prefs & PREF_BIDDING_START_SOUTH) != 0;
  a.mini = get_gmode() == 2;
  a.declarer = get_declarer();
  a.width_class = width_class;
  for (int i = 0; i <= last_index; ++i) {
    a.calls.push_back(get_call(i));
    a.alerts.push_back(call_has_alert(i));
  }
  return a;
}

void monitor_buffer::append(const char* text) {
  if (!data_) {
    data_ = std::make_unique<char[]>(SIZE);
    data_[0] = '\0';
  }
  const size_t n = text ? strnlen(text, SIZE - 1) : 0;
  // The >= keeps one byte for the terminator. With 250,000 used, a text of 10,000 drops the oldest
  // 64,000 and ends at 196,000; a text above 64,000 that does not fit empties the buffer first.
  if (used_ + n >= SIZE) {
    if (used_ >= DROP && n <= DROP) {
      std::memmove(data_.get(), data_.get() + DROP, used_ - DROP);
      used_ -= DROP;
    } else {
      used_ = 0;
    }
  }
  if (n) std::memcpy(data_.get() + used_, text, n);
  used_ += n;
  data_[used_] = '\0';
  shown_ = false;
}
