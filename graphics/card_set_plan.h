// The choices behind the card sets: which libraries a screen mode, card
// style and language take, where the suits lie among a library's pictures,
// the card sizes of a loaded set, the printed page and the role icons'
// folder. Portable: the window side loads what these name.
#pragma once

#include "core/helpers.h"
#include "graphics/card_metrics.h"

inline constexpr int CARD_SET_NAME = 16;
inline constexpr int ROLE_ICONS = 13;

struct card_set_choice {
  char hand[CARD_SET_NAME];
  int hand_index;
  char smaller[CARD_SET_NAME];
  int smaller_index;
  char fixed[CARD_SET_NAME];  // size index 2
};

// The libraries of a screen mode (0-5; others as 0), card style letter and
// language letter: "C-72B-D" and the like.
card_set_choice choose_card_sets(int screen_mode, char card_style, char language_letter);
// ".\LIB\32\<name>.dll"; false, with out empty, when it does not fit.
bool card_set_path(const char* name, char out[PATH_BUFFER]);

// The block (0-3) of each suit among the pictures, by suit (clubs,
// diamonds, hearts, spades). A library's string 1 names the suits in the
// order of their blocks with the suit letters of the interface language
// ("H-C-D-S"); it is taken only when its letters name four different
// suits, otherwise the default order hearts, clubs, diamonds, spades.
void card_suit_blocks(const char* string1, int blocks[4]);
// The resource id of a card's picture: block * 13 + 1 for the ace, 2-13 for
// the two to the king.
int card_picture_id(int card, const int blocks[4]);

// What shapes a set's sizes besides its pictures.
struct card_set_screen {
  int screen_cx, screen_cy;
  int expl_position;  // 1-3
  int char_height;
  char card_style;    // 'A', 'B' or 'C'
};

// Fills the metrics of a set of that usage (0 hand, 1 smaller, 2 fixed)
// and size index (0-5) from the size of its king of clubs. The role icon
// height is left as it is, and so are the index sizes of card style 'C'
// in the other styles and for the fixed set.
void compute_card_metrics(int usage, int size_index, int picture_width, int picture_height,
                          const card_set_screen& screen, card_metrics* m);
print_page_metrics print_metrics_of(const card_metrics& fixed);

// The role icons: their file names by role and the folder by screen height
// (".\LIB\BITMAPS\ROLE-20\" and so on).
extern const char* const ROLE_ICON_NAMES[ROLE_ICONS];
const char* role_icon_folder(int screen_cy);
