// Drawing cards from the loaded card sets: faces in the colours of their
// state with a frame, backs, and the printed form while a print job runs.
#pragma once

#include <windows.h>

#include <cstdint>

#include "graphics/card_draw_plan.h"

class CardSet;

// A shown card (card code in the low half, mark in the high half) at (x, y)
// from the hand set, the smaller set or the fixed set; a low half that is no
// card code 0-51 draws nothing.
void SelectCardColors(HDC dc, uint32_t shown, int x, int y, int kind, bool whole);
void SelectSmallCardColors(HDC dc, uint32_t shown, int x, int y, int kind, bool whole);
void SelectFixedCardColors(HDC dc, uint32_t shown, int x, int y, int kind, bool whole);
// The back of the hand set, as a strip or whole.
void DrawHiddenCard(HDC dc, int x, int y, int kind, bool whole);
void SelectCardColorsInSet(CardSet* set, HDC dc, uint32_t shown, int x, int y, int kind, bool whole);
// The common step: the part src of picture at (x, y), tinted with face and
// framed in frame unless face is plain black; card 255 is a back. While a
// print job runs the whole picture is copied as it stands.
void DrawCardImage(CardSet* set, HDC dc, int card, int x, int y, int kind, const RECT& src, HBITMAP picture,
                   COLORREF face, COLORREF frame);
void DrawCardImage(CardSet* set, HDC dc, int card, int x, int y, int kind, const RECT& src, HBITMAP picture,
                   COLORREF face, COLORREF frame, bool printing);
