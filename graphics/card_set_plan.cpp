// The choices behind the card sets.
#include "graphics/card_set_plan.h"

#include <cstdio>
#include <cstring>

#include "core/language.h"
#include "core/types.h"

// Decides which card set libraries to load and how their pictures are numbered and measured.
// choose_card_sets turns the screen mode, style and language into set names, and card_set_path
// turns a name into a file path. card_suit_blocks reads the suit order that card_picture_id needs
// to find a card's picture. compute_card_metrics derives the layout sizes from the picture size,
// and print_metrics_of derives the printed page from the fixed set's result.
print_page_metrics print_metrics;

namespace {

// The bases of a size index; those with a variant of their own end in it.
const char* const kBases[6] = {"C-54A", "C-60", "C-72", "C-84B", "C-119B", "C-141B"};
// The size indexes of the hand set and the smaller set by screen mode.
const int kHandIndex[6] = {0, 1, 2, 3, 4, 5};
// Modes 0 and 1 share the smallest size, and mode 5 drops two sizes, to index 3.
const int kSmallerIndex[6] = {0, 0, 1, 2, 3, 3};

// Index 1 with variant B and language E gives "C-60B-E"; index 0 gives "C-54A-E" whatever the
// variant.
void name_set(char out[CARD_SET_NAME], int index, char variant, char language) {
  const char* base = kBases[index];
  const char last = base[std::strlen(base) - 1];
  if (last == 'A' || last == 'B')
    std::snprintf(out, CARD_SET_NAME, "%s-%c", base, language);
  else
    std::snprintf(out, CARD_SET_NAME, "%s%c-%c", base, variant, language);
}

// The index sizes of card style 'C' by size index: position 1, then the
// others.
const int32_t kStyleC[2][6][5] = {
    {{15, 19, 17, 21, 5}, {21, 25, 23, 27, 6}, {23, 29, 25, 31, 8},
     {29, 37, 31, 39, 9}, {35, 45, 37, 47, 10}, {41, 53, 43, 55, 11}},
    {{13, 15, 15, 17, 4}, {15, 19, 17, 21, 5}, {19, 23, 21, 25, 6},
     {23, 29, 25, 31, 8}, {27, 35, 29, 37, 10}, {33, 43, 35, 45, 11}},
};

}  // namespace

card_set_choice choose_card_sets(int screen_mode, char card_style, char language_letter) {
  // An unknown mode counts as mode 0, which keeps the table lookups in range.
  if (screen_mode < 0 || screen_mode > 5) screen_mode = 0;
  // Style 'C' uses the 'A' pictures too; its large index is painted on when a card is drawn.
  const char variant = card_style == 'B' ? 'B' : 'A';
  card_set_choice c{};
  c.hand_index = kHandIndex[screen_mode];
  c.smaller_index = kSmallerIndex[screen_mode];
  name_set(c.hand, c.hand_index, variant, language_letter);
  name_set(c.smaller, c.smaller_index, variant, language_letter);
  // The fixed set keeps size index 2 in every screen mode.
  name_set(c.fixed, 2, variant, language_letter);
  return c;
}

bool card_set_path(const char* name, char out[PATH_BUFFER]) {
  // A refused name leaves an empty string in out as well as returning false.
  if (!is_plain_file_name(name)) {
    out[0] = '\0';
    return false;
  }
  return format_path(out, ".\\LIB\\32\\%s.dll", name);
}

void card_suit_blocks(const char* string1, int blocks[4]) {
  // The default order is set first and overwritten only after all four letters have passed, so
  // every early return leaves a complete order.
  blocks[CLUBS] = 1, blocks[DIAMONDS] = 2, blocks[HEARTS] = 0, blocks[SPADES] = 3;
  // Seven characters are four letters and three dashes.
  if (!string1 || std::strlen(string1) < 7) return;
  char letters[4];
  if (std::sscanf(string1, "%c-%c-%c-%c", &letters[0], &letters[1], &letters[2], &letters[3]) != 4) return;
  int named[4];
  bool seen[4] = {};
  for (int i = 0; i < 4; ++i) {
    named[i] = strain_from_letter(letters[i]);
    // A repeated suit or a letter that names no suit rejects the whole string, since two suits
    // must not share a block.
    if (named[i] < 0 || named[i] > SPADES || seen[named[i]]) return;
    seen[named[i]] = true;
  }
  for (int i = 0; i < 4; ++i) blocks[named[i]] = i;
}

int card_picture_id(int card, const int blocks[4]) {
  const int rank = card_rank(card);
  // Ids count from 1 in blocks of 13 with the ace first: an ace in block 2 is 2 * 13 + 1 = 27.
  return blocks[card_suit(card)] * 13 + (rank == RANK_ACE ? 1 : rank + 2);
}

void compute_card_metrics(int usage, int size_index, int picture_width, int picture_height,
                          const card_set_screen& screen, card_metrics* m) {
  const int32_t w = picture_width < 30 ? 30 : picture_width;
  const int32_t h = picture_height < 40 ? 40 : picture_height;
  m->width = w;
  m->height = h;
  // Taken from the drawn height, before the size index adjusts it: a height of 96 gives 28.
  m->rise = 3 * h / 10;
  switch (size_index) {
    case 1:
      m->max_width = screen.expl_position == 3 ? 70 : 68;
      m->max_height = screen.screen_cy <= 560 ? 84 : screen.screen_cy <= 580 ? 86 : 88;
      if (screen.char_height >= 20) m->rise += 5;
      break;
    case 2:
      m->max_width = screen.expl_position == 3 && screen.screen_cx <= 999 ? 78 : 81;
      if (screen.screen_cy <= 649)
        m->max_height = screen.char_height < 20 ? 100 : 98;
      else
        m->max_height = screen.screen_cy <= 699 ? 102 : screen.screen_cy <= 739 ? 106 : 108;
      break;
    case 3:
      m->max_width = 96;
      m->max_height = screen.screen_cy <= 899 ? 124 : 128;
      if (screen.screen_cy <= 800) m->rise -= 2;
      break;
    case 4:
      m->max_width = 124, m->max_height = 160;
      break;
    case 5:
      m->max_width = 144, m->max_height = 190;
      break;
    default:
      m->max_width = 54, m->max_height = 72;
      break;
  }
  // The same two usages for which the drawing paints the index. Other cards keep their full width,
  // and their index fields are left untouched.
  if (screen.card_style == 'C' && (usage == 0 || usage == 1)) {
    const bool first = screen.expl_position == 1;
    // Only the drawn width shrinks, not max_width: a 72 pixel picture becomes 54 at position 1 and
    // 48 elsewhere.
    m->width = first ? m->width * 3 / 4 : 2 * m->width / 3;
    const int32_t* sizes = kStyleC[first ? 0 : 1][size_index >= 0 && size_index <= 5 ? size_index : 0];
    m->strip_rank_height = sizes[0];
    m->strip_suit_height = sizes[1];
    m->rank_height = sizes[2];
    m->suit_height = sizes[3];
    m->rank_top = sizes[4];
  }
}

print_page_metrics print_metrics_of(const card_metrics& fixed) {
  // The values follow the field order of print_page_metrics. Divisions round down, so a width of
  // 71 gives 23, 11 and 35.
  return {530, 750, fixed.width / 3, fixed.width / 6, fixed.width / 2, fixed.height / 2};
}

const char* const ROLE_ICON_NAMES[ROLE_ICONS] = {"r-hum",   "r-hum-d",   "r-cmp",   "r-cmp-d", "r-ext",
                                                 "r-ext-d", "r-c-hum",   "r-c-hum-d", "r-c-cmp", "r-c-cmp-d",
                                                 "r-book",  "r-book-d",  "r-info"};

const char* role_icon_folder(int screen_cy) {
  // The limits are inclusive: a screen height of 700 still takes ROLE-20, 701 takes ROLE-24. The
  // closing backslash lets a file name be appended directly.
  if (screen_cy <= 700) return ".\\LIB\\BITMAPS\\ROLE-20\\";
  if (screen_cy <= 800) return ".\\LIB\\BITMAPS\\ROLE-24\\";
  return ".\\LIB\\BITMAPS\\ROLE-28\\";
}
