// The loaded card sets: 52 card pictures from a card-set library, the card
// back painted in the colour table's colours and the 13 role icons, each
// converted for the screen once per load so that drawing never decodes a
// picture.
#pragma once

#include <windows.h>

#include <cstdint>

#include "graphics/card_metrics.h"
#include "graphics/card_set_plan.h"

class CardSet {
 public:
  // Loads the library at path (ends the program when it is missing or no
  // library) for a usage: 0 the hand set, 1 the smaller set, 2 the fixed set.
  CardSet(const char* path, int usage, int size_index);
  ~CardSet();
  CardSet(const CardSet&) = delete;
  CardSet& operator=(const CardSet&) = delete;

  int32_t usage;
  HBITMAP BkCard = nullptr;
  HBITMAP pictures[52] = {};  // by card code
  HBITMAP role_icons[ROLE_ICONS] = {};
  int32_t role_icon_sizes[ROLE_ICONS][2] = {};  // width, height
  card_metrics* metrics = nullptr;  // the record of its usage, not owned
};

extern CardSet* hand_card_set;
extern CardSet* small_card_set;
extern CardSet* fixed_card_set;

// Chooses and loads the sets of the screen mode, card style and language
// (the fixed set only once), writes the printed page's sizes and probes the
// timer.
void LoadCardSets();
void FreeCardSets();
// Repaints the backs of the hand set and the smaller set in the current
// colours.
void RebuildCardBacks();
void PaintCardBack(CardSet* set);
// An 8 by 8 pattern (first byte the bottom row, the high bit leftmost);
// null when it cannot be made. The caller deletes it.
HBRUSH MakePatternBrush(const uint8_t pattern[8]);

// A role icon (0-12) of the smaller set or the hand set ORed onto the
// target at (x, y); any other role draws nothing.
void DrawRoleIcon(HDC dc, int role, int x, int y);
void DrawHandRoleIcon(HDC dc, int role, int x, int y);
// 20 by 20 for a role outside 0-12 or before a set is loaded.
void GetRoleIconSize(SIZE* size, int role);
void GetHandRoleIconSize(SIZE* size, int role);
