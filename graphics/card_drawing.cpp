// Card drawing: the visible part of a card picture copied onto the target,
// tinted and framed in the colours of the card's state, with the large index
// of card style 'C' painted onto the picture first.
// The language header comes before <windows.h>, whose language macros share
// its constants' names.
#include "core/language.h"

#include "graphics/card_drawing.h"

#include <vector>

#include "core/config.h"
#include "core/types.h"
#include "dialogs/dialog_services.h"
#include "graphics/card_sets.h"
#include "graphics/graphics_services.h"
#include "shell/screen_metrics.h"

namespace {

// The index fonts (hand set, smaller set) of whole and North-South cards
// and of East-West strips, and the suit symbol sizes that go with them.
constexpr int kIndexFont[2] = {14, 16}, kStripIndexFont[2] = {13, 15};
constexpr int kIndexSuitSize[2] = {2, 4}, kStripIndexSuitSize[2] = {1, 3};

// The whole picture at (x, y) in logical units from its device-independent
// form, as a printer takes it.
void print_picture(HDC dc, HBITMAP picture, int x, int y) {
  BITMAP b = {};
  if (!GetObjectA(picture, sizeof(b), &b) || b.bmWidth <= 0 || b.bmHeight <= 0) return;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = b.bmWidth;
  info.bmiHeader.biHeight = -b.bmHeight;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<uint32_t> bits(static_cast<size_t>(b.bmWidth) * static_cast<size_t>(b.bmHeight));
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, picture, 0, static_cast<UINT>(b.bmHeight), bits.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != b.bmHeight) return;
  StretchDIBits(dc, x, y, b.bmWidth, b.bmHeight, 0, 0, b.bmWidth, b.bmHeight, bits.data(), &info, DIB_RGB_COLORS,
                SRCCOPY);
}

// The face fill under a tinted copy: a checker of white and the face colour.
void fill_checker(HDC dc, const RECT& r, COLORREF face) {
  static const uint8_t kChecker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  HBRUSH brush = MakePatternBrush(kChecker);
  if (!brush) return;
  SetBkMode(dc, OPAQUE);
  SetTextColor(dc, RGB(255, 255, 255));  // clear bits
  SetBkColor(dc, face);                  // set bits
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// The large rank and suit index of card style 'C', painted onto the picture
// selected into mem.
void paint_index(HDC mem, const CardSet& set, int card, int kind, const RECT& src) {
  const card_metrics& m = *set.metrics;
  const int usage = set.usage;
  const int saved = SaveDC(mem);
  SelectObject(mem, GetStockObject(BLACK_PEN));
  SelectObject(mem, GetStockObject(WHITE_BRUSH));
  Rectangle(mem, src.left, src.top, src.right, src.bottom);
  SetBkMode(mem, TRANSPARENT);
  const int suit = card_suit(card);
  SetTextColorForType(mem, (suit == DIAMONDS || suit == HEARTS) ? 1 : 0, 255);
  char rank[3] = "10";
  if (card_rank(card) != RANK_TEN) rank[0] = rank_letter(card_rank(card)), rank[1] = 0;
  const int length = static_cast<int>(rank[1] ? 2 : 1);
  SIZE w = {};
  if (kind == CARD_KIND_EW_HAND) {
    const int font = kStripIndexFont[usage];
    SelectTextFont(mem, font, 255);
    TextOutA(mem, 3, m.rank_top, rank, length);
    GetTextExtentPoint32A(mem, rank, length, &w);
    DrawSuitSymbol(mem, suit, w.cx + 4, 1, font, 255, false, kStripIndexSuitSize[usage], false);
  } else {
    const int font = kIndexFont[usage];
    SelectTextFont(mem, font, 255);
    const int x = index_rank_x(kind, m.rank_height);
    TextOutA(mem, x, m.rank_top, rank, length);
    SIZE q = {};
    GetTextExtentPoint32A(mem, rank, length, &w);
    GetTextExtentPoint32A(mem, "Q", 1, &q);
    DrawSuitSymbol(mem, suit, index_suit_x(x, w.cx, q.cx), m.rank_height, font, 255, false, kIndexSuitSize[usage],
                   false);
  }
  RestoreDC(mem, saved);
}

}  // namespace

void DrawCardImage(CardSet* set, HDC dc, int card, int x, int y, int kind, const RECT& src, HBITMAP picture,
                   COLORREF face, COLORREF frame, bool printing) {
  if (!set || !picture) return;
  if (printing) {
    print_picture(dc, picture, x, y);
    return;
  }
  RECT dest = src;
  OffsetRect(&dest, x, y);
  DWORD rop = SRCCOPY;
  if ((get_preference_flags() & PREF_ENHANCE_COLOR) && face != PLAIN_BLACK && face != PLAIN_WHITE) {
    const COLORREF text = GetTextColor(dc), back = GetBkColor(dc);
    const int mode = GetBkMode(dc);
    fill_checker(dc, dest, face);
    SetTextColor(dc, text);
    SetBkColor(dc, back);
    SetBkMode(dc, mode);
    rop = SRCAND;
  }
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, picture);
  if (get_cards_pref() == 'C' && card != 255 && (set->usage == 0 || set->usage == 1) && kind >= 0 && kind <= 2)
    paint_index(mem, *set, card, kind, src);
  BitBlt(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, mem, src.left, src.top, rop);
  SelectObject(mem, old);
  DeleteDC(mem);
  if (face == PLAIN_BLACK) return;
  HPEN pen = CreatePen(PS_SOLID, 1, frame);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, dest.left, dest.top, dest.right, dest.bottom);
  RoundRect(dc, dest.left, dest.top, dest.right, dest.bottom, 6, 6);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(pen);
}

void DrawCardImage(CardSet* set, HDC dc, int card, int x, int y, int kind, const RECT& src, HBITMAP picture,
                   COLORREF face, COLORREF frame) {
  DrawCardImage(set, dc, card, x, y, kind, src, picture, face, frame, is_printing());
}

void SelectCardColorsInSet(CardSet* set, HDC dc, uint32_t shown, int x, int y, int kind, bool whole) {
  const int card = shown_card_code(shown);
  if (!set || card < 0 || card > 51) return;
  const int width = card_draw_width(kind, whole, set->metrics->width, g_layout.ns_card_step, g_layout.ew_card_step);
  const card_colors colors = choose_card_colors(card, shown_card_mark(shown), kind, get_preference_flags());
  const RECT src = {0, 0, width, set->metrics->height};
  DrawCardImage(set, dc, card, x, y, kind, src, set->pictures[card], colors.face, colors.frame);
}

void SelectCardColors(HDC dc, uint32_t shown, int x, int y, int kind, bool whole) {
  SelectCardColorsInSet(hand_card_set, dc, shown, x, y, kind, whole);
}
void SelectSmallCardColors(HDC dc, uint32_t shown, int x, int y, int kind, bool whole) {
  SelectCardColorsInSet(small_card_set, dc, shown, x, y, kind, whole);
}
void SelectFixedCardColors(HDC dc, uint32_t shown, int x, int y, int kind, bool whole) {
  SelectCardColorsInSet(fixed_card_set, dc, shown, x, y, kind, whole);
}

void DrawHiddenCard(HDC dc, int x, int y, int kind, bool whole) {
  CardSet* set = hand_card_set;
  if (!set) return;
  const int width = card_draw_width(kind, whole, set->metrics->width, g_layout.ns_card_step, g_layout.ew_card_step);
  const RECT src = {0, 0, width, set->metrics->height};
  DrawCardImage(set, dc, 255, x, y, kind, src, set->BkCard, PLAIN_BLACK, PLAIN_BLACK);
}
