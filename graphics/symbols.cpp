// Suit symbols: drawn as the Unicode suit characters in a face that holds
// them, at the height of the symbol kind, in the suit's colour.
#include <windows.h>

#include <initializer_list>

#include "graphics/font_table.h"
#include "graphics/graphics_services.h"

namespace {

constexpr int kSymbolKind[6] = {2, 17, 18, 19, 20, 4};
const wchar_t kSuitChar[4] = {0x2663, 0x2666, 0x2665, 0x2660};  // clubs, diamonds, hearts, spades
HFONT g_suit_fonts[FONT_KINDS] = {};

bool has_glyph(HDC dc, HFONT font, wchar_t c) {
  HGDIOBJ old = SelectObject(dc, font);
  WORD index = 0xFFFF;
  DWORD got = GetGlyphIndicesW(dc, &c, 1, &index, GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  return got == 1 && index != 0xFFFF;
}

// The font that shows the suit characters at the height of a symbol kind:
// the first face of the list that holds them; the kind's own font if none.
HFONT suit_font(HDC dc, int kind) {
  if (g_suit_fonts[kind]) return g_suit_fonts[kind];
  LOGFONTW lf = {};
  GetObjectW(GetFont(kind), sizeof(lf), &lf);
  lf.lfCharSet = DEFAULT_CHARSET;
  for (const wchar_t* face : {L"Arial", L"DejaVu Sans", L"Segoe UI Symbol", L"Lucida Sans Unicode"}) {
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&lf);
    if (!font) continue;
    if (has_glyph(dc, font, kSuitChar[2])) return g_suit_fonts[kind] = font;
    DeleteObject(font);
  }
  return g_suit_fonts[kind] = GetFont(kind);
}

}  // namespace

int DrawSuitSymbol(HDC dc, int suit, int x, int y, int current_kind, int current_code, bool grey, int size,
                   bool measure_only) {
  const bool is_suit = suit >= 0 && suit <= 3;
  const wchar_t c = is_suit ? kSuitChar[suit] : L'0';
  const int kind = (size >= 0 && size <= 5) ? kSymbolKind[size] : 2;

  int text_height = 0;
  if (!measure_only && current_kind != 255 && (size == 0 || size == 5)) {
    SIZE one = {};
    if (GetTextExtentPoint32A(dc, "1", 1, &one)) text_height = one.cy;
  }
  HGDIOBJ old_font = SelectObject(dc, is_suit ? suit_font(dc, kind) : GetFont(kind));
  const int code = grey ? 4 : ((suit == 1 || suit == 2) ? 1 : 6);
  if (!measure_only) SetTextColorForType(dc, code, current_code);
  SIZE extent = {};
  GetTextExtentPoint32W(dc, &c, 1, &extent);
  if (!measure_only) {
    const int d = text_height ? (text_height - extent.cy) / 2 - 1 : 0;
    TextOutW(dc, x, y + d, &c, 1);
    SetTextColorForType(dc, current_code, code);
  }
  // The caller's font goes back; with none assumed, kind 0's font stays.
  if (current_kind == 255)
    SelectObject(dc, GetFont(0));
  else
    SelectObject(dc, old_font);
  return extent.cx;
}
