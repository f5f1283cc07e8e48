// The printed deal page's layout from the game core.
#include "dialogs/print_page.h"

#include <cstdio>
#include <cstring>

#include "core/auction.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/keywords.h"
#include "core/language.h"
#include "core/scoring.h"
#include "core/tricks.h"
#include "core/types.h"
#include "lessons/lesson_shell.h"

namespace {

// Lays out the deal page as a flat list of draw items; nothing is drawn here, and widths come from
// the measurer. lay_out_print_page computes the shared print_layout afresh, then runs the header,
// the hands, the auction and the tricks in that order, because later sections read what earlier
// ones store there: the hands set block_top and the auction sets second_column_x. This struct
// carries the form, the measurer and the output list through the sections. Its symbol method
// returns the symbol's width so that the caller can place text right after it.
struct page {
  int form;
  print_measurer& m;
  std::vector<print_item>* items;

  void text(int x, int y, const char* t) { items->push_back({PI_TEXT, x, y, t, 0}); }
  int symbol(int x, int y, int suit) {
    items->push_back({PI_SYMBOL, x, y, {}, suit});
    return m.symbol_width(suit);
  }
  int width(const char* t) { return m.text_width(t); }
};

constexpr int LINE = PRINT_LINE_HEIGHT;
constexpr int SUIT_ORDER[4] = {SPADES, HEARTS, DIAMONDS, CLUBS};

// The level sits above the low four bits and the strain in them: 35 splits into level 2 and strain
// 3. Strains above SPADES have no symbol, so they fail the test and are written as text.
bool is_suit_bid(int call) { return call >= 16 && call < POINTS_CALL_FIRST && (call & 15) <= SPADES; }

// A contract text whose first character is the level: the level, the suit
// symbol a blank to its right, then the text from its third character on.
// Returns the x where the drawn text ends.
int draw_contract(page& p, int x, int y, const char* t, bool suit, int bw) {
  // A text shorter than two characters also goes out whole, because t + 2 would point past its
  // end.
  if (!suit || p.form == PRINT_PLAIN_TEXT || std::strlen(t) < 2) {
    p.text(x, y, t);
    return x + p.width(t);
  }
  const char level[2] = {t[0], '\0'};
  p.text(x, y, level);
  // The symbol takes the place of the character at index 1. With x = 100, bw = 16 and a symbol 20
  // wide, the symbol stands at 116 and the rest of the text at 136.
  const int after = x + bw + p.symbol(x + bw, y, get_contract_strain());
  p.text(after, y, t + 2);
  return after + p.width(t + 2);
}

void header(page& p, int hand_count) {
  const print_layout_record& l = print_layout;
  char line[256];
  std::snprintf(line, sizeof line, "%s:   %s", step_kind_name(get_step_kind()), get_deal_title());
  p.text(l.left_margin, l.top_margin, line);
  // Without hands the header is the title line alone.
  if (hand_count <= 0) return;
  std::snprintf(line, sizeof line, "%s:   %s", get_word_padded(5, 13), seat_name(get_dealer()));
  p.text(l.left_margin, l.top_margin + LINE, line);
  std::snprintf(line, sizeof line, "%s:   %-5s", get_word_padded(6, 13), vulnerability_name(get_vulnerability(), false));
  p.text(l.left_margin, l.top_margin + 2 * LINE, line);
}

void picture_hands(page& p, const print_hand_extents& e, bool one_hand) {
  print_layout_record& l = print_layout;
  const int w6 = e.card_w / 6;
  struct place {
    int seat, x, y;
  };
  const place all[4] = {{NORTH, e.card_w + l.left_margin, l.hands_top},
                        {EAST, l.east_x, l.middle_row_top},
                        {SOUTH, e.card_w + l.left_margin, l.south_top},
                        {WEST, l.left_margin, l.middle_row_top}};
  for (const place& h : all) {
    if (one_hand && h.seat != SOUTH) continue;
    const char* name = seat_name(h.seat);
    const bool row = h.seat == NORTH || h.seat == SOUTH;
    // The name's whole width is subtracted, so it ends at the middle of the row plus about half a
    // card. With h.x = 200, a row of 600, a name of 80 and w6 = 20, x is 200 + 300 - 80 + 60 =
    // 480.
    const int x = row ? h.x + e.row_width[h.seat] / 2 - p.width(name) + 3 * w6
                      : h.x + e.widest_suit[h.seat] / 2 - p.width(name);
    p.text(x, h.y - LINE, name);
    p.items->push_back({PI_HAND, h.x, h.y, {}, h.seat});
  }
  // The auction and the tricks both start at block_top, side by side; next_y holds the same place
  // in case neither is printed.
  l.block_top = l.next_y = l.south_top + e.card_h + 2 * LINE;
}

void text_hands(page& p, bool one_hand) {
  print_layout_record& l = print_layout;
  // A single hand moves up to North's row, as North is not printed then.
  const int south_y = one_hand ? l.hands_top : l.text_row_3;
  struct place {
    int seat, x, y;
  };
  const place all[4] = {{NORTH, l.text_column_1, l.hands_top},
                        {EAST, l.text_column_2, l.text_row_2},
                        {SOUTH, l.text_column_1, south_y},
                        {WEST, l.left_margin, l.text_row_2}};
  for (const place& h : all) {
    if (one_hand && h.seat != SOUTH) continue;
    p.text(h.x, h.y, seat_name(h.seat));
    p.text(h.x, h.y + LINE, "-------------");
    for (int i = 0; i < 4; ++i) {
      const int suit = SUIT_ORDER[i];
      // Rows 0 and 1 hold the name and the dashes, so the suits take rows 2 to 5.
      const int y = h.y + (2 + i) * LINE;
      // The cards the seat was dealt, played or not, from the ace down.
      char ranks[13];
      int n = 0;
      for (int r = RANK_ACE; r >= RANK_TWO; --r)
        if (card_owner(make_card(r, suit)) == h.seat) ranks[n++] = rank_letter(r);
      if (p.form == PRINT_PLAIN_TEXT) {
        char line[64];
        // len is the running end of the text. A full suit adds 13 * 2 = 26 characters, which
        // leaves 37 for the suit's prefix and one for the terminator.
        int len = std::snprintf(line, sizeof line, "%s: ", strain_abbrev(suit));
        for (int k = 0; k < n; ++k) len += std::snprintf(line + len, sizeof line - len, "%c ", ranks[k]);
        if (n == 0) std::snprintf(line + len, sizeof line - len, "- ");
        p.text(h.x, y, line);
        continue;
      }
      // Each card carries its own symbol, and the next one starts 16 past the symbol's width: a
      // symbol 20 wide gives a step of 36. A void leaves its row empty in this form.
      int x = h.x;
      for (int k = 0; k < n; ++k) {
        const int sw = p.symbol(x, y, suit);
        const char card[3] = {ranks[k], ' ', '\0'};
        p.text(x + sw, y, card);
        x += sw + 16;
      }
    }
  }
  // Six rows of hand and two empty ones.
  l.block_top = l.next_y = south_y + 8 * LINE;
}

void auction(page& p) {
  print_layout_record& l = print_layout;
  const int bw = p.width(" ");
  int y = l.block_top;
  char line[64];
  std::snprintf(line, sizeof line, "%s :", get_word_padded(23, 10));
  p.text(l.left_margin, y, line);
  // Columns are four blanks apart and begin with the dealer, so call i stands under its caller in
  // column i % 4.
  const int x1 = l.left_margin + 13 * bw;
  int seat = get_dealer();
  for (int i = 0; i < 4; ++i, seat = next_seat(seat)) {
    std::snprintf(line, sizeof line, " %c", seat_letter(seat));
    p.text(x1 + i * 4 * bw, y, line);
  }
  y += LINE;
  p.text(x1, y, "---------------");
  y += LINE;
  int last = get_last_call_index();
  // In this mode only the first round of calls is printed.
  if (get_gmode() == GM_MINI && last > 3) last = 3;
  for (int i = 0; i <= last; ++i) {
    // Call 4 opens the second row; the test on i keeps call 0 on the first.
    if (i > 0 && i % 4 == 0) y += LINE;
    const int x = x1 + (i % 4) * 4 * bw;
    const int call = get_call(i);
    if (is_suit_bid(call) && p.form != PRINT_PLAIN_TEXT) {
      std::snprintf(line, sizeof line, "%d", call >> 4);
      p.text(x, y, line);
      const int sw = p.symbol(x + bw, y, call & 15);
      if (call_has_alert(i)) p.text(x + bw + sw, y, "~");
    } else {
      std::snprintf(line, sizeof line, "%s%s", call_text(call, 'q'), call_has_alert(i) ? "~" : "");
      p.text(x, y, line);
    }
  }
  y += LINE;
  p.text(x1, y, "===============");
  y += LINE;
  std::snprintf(line, sizeof line, "%s : ", get_word_padded(8, 10));
  p.text(l.left_margin, y, line);
  const int strain = get_contract_strain();
  draw_contract(p, l.left_margin + static_cast<int>(std::strlen(line)) * bw, y, get_contract_text(1, nullptr),
                strain >= CLUBS && strain <= SPADES, bw);
  // The tricks take their left edge from here. When the auction is not printed, they use the value
  // that compute_print_layout gave.
  l.second_column_x = l.left_margin + 32 * bw;
  l.next_y = y + 2 * LINE;
}

void tricks(page& p) {
  print_layout_record& l = print_layout;
  const int bw = p.width(" ");
  const int declarer = get_declarer();
  const int score = score_deal(is_vulnerable(declarer), get_declarer_tricks(), false);
  const int x0 = l.second_column_x;
  int y = l.block_top;
  char line[128];
  std::snprintf(line, sizeof line, "%s: ", get_word_padded(10, 10));
  p.text(x0, y, line);
  const int x2 = x0 + 13 * bw;
  // All thirteen rows are printed, with placeholders for tricks or cards that were not played.
  for (int n = 0; n < 13; ++n, y += LINE) {
    const trick_record* t = get_trick(n);
    const int leader = t ? t->leader : NO_SEAT;
    std::snprintf(line, sizeof line, "%2d  %c    ", n + 1, seat_letter(leader));
    p.text(x2, y, line);
    int x = x2 + p.width(line);
    const bool begun = t && leader != NO_SEAT;
    const int winner = begun ? t->winner : NO_SEAT;
    // Partners sit two seats apart and so share the lowest bit: seats 1 and 3 are one side.
    const bool declarers_won = winner != NO_SEAT && declarer != NO_SEAT && (winner & 1) == (declarer & 1);
    for (int k = 0; k < 4; ++k, x += 6 * bw) {
      // Cards appear in the order of play, wrapping after seat 3: leader 2 gives seats 2, 3, 0, 1.
      const int seat = begun ? (leader + k) & 3 : NO_SEAT;
      const int card = begun ? t->card[seat] : NO_CARD;
      if (!is_card(card)) {
        p.text(x, y, "  :  ");
        // The loop's step still moves x on, so later cards keep their columns.
        continue;
      }
      const char mark = seat != winner ? ' ' : declarers_won ? '+' : '-';
      if (p.form == PRINT_PLAIN_TEXT) {
        std::snprintf(line, sizeof line, "%s%c  ", card_text(card), mark);
        p.text(x, y, line);
      } else {
        const int sw = p.symbol(x, y, card_suit(card));
        std::snprintf(line, sizeof line, "%c%c", rank_letter(card_rank(card)), mark);
        p.text(x + sw, y, line);
      }
    }
    // x now stands past the fourth card. A trick won by the declarer's side shows the winning suit
    // there; one won by the defenders shows it four characters further right.
    if (!begun) {
      p.text(x, y, "+");
    } else if (winner != NO_SEAT && is_card(t->card[winner])) {
      std::snprintf(line, sizeof line, "%s%s", declarers_won ? "" : "    ", strain_abbrev(card_suit(t->card[winner])));
      p.text(x, y, line);
    }
  }
  y += LINE;
  std::snprintf(line, sizeof line, "%s:  ", get_word_padded(14, 10));
  p.text(x0, y, line);
  char result[128];
  // The score is joined to the contract text so that draw_contract places both after the symbol.
  // The sign is always written: 420 becomes " +420".
  std::snprintf(result, sizeof result, "%s    %+5d", get_contract_text(2, nullptr), score);
  const int strain = get_contract_strain();
  const int end = draw_contract(p, x0 + static_cast<int>(std::strlen(line)) * bw, y, result,
                                strain >= CLUBS && strain <= SPADES, bw);
  p.text(end + 6 * bw, y, get_deal_title());
  l.next_y = y + 2 * LINE;
}

}  // namespace

void lay_out_print_page(int form, int options, int hand_count, const print_hand_extents& e, print_measurer& m,
                        std::vector<print_item>* items) {
  print_layout = compute_print_layout(e.card_w, e.card_h, e.row_width[NORTH], e.widest_suit[EAST]);
  const bool one_hand = hand_count == 1;
  // This has to follow the computation above, which would overwrite it. picture_hands reads
  // south_top, while text_hands makes its own choice.
  if (one_hand) print_layout.south_top = print_layout.hands_top;
  page p{form, m, items};
  header(p, hand_count);
  if (hand_count > 0) {
    if (form == PRINT_PICTURES) picture_hands(p, e, one_hand);
    else text_hands(p, one_hand);
  } else {
    // No hand section runs here to set next_y, so it is placed two lines below the title;
    // block_top stays as computed.
    print_layout.next_y = print_layout.top_margin + 2 * LINE;
  }
  if (options & PRINT_AUCTION) auction(p);
  // The tricks come last, so their next_y is the one that stands when both sections are printed.
  if (options & PRINT_TRICKS) tricks(p);
}
