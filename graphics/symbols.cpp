// Suit symbols, drawn as the Unicode suit characters in a face that holds
// them, at the height of the symbol kind, in the suit's colour; and lines of
// text with colour and suit escapes.
// The language header comes before <windows.h>, whose language macros share
// its constants' names.
#include "core/language.h"

#include <windows.h>

#include <cstdio>
#include <initializer_list>

#include "dialogs/dialog_services.h"
#include "graphics/font_table.h"
#include "graphics/graphics_services.h"
#include "lessons/lesson_items.h"
#include "shell/screen_metrics.h"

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
  // A print job draws every symbol in the printer's symbol kind.
  const int kind = is_printing() ? 26 : (size >= 0 && size <= 5) ? kSymbolKind[size] : 2;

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

// ---- a call: level and strain, or the text of a pass, double, redouble,
// point announcement or no call; then its mark ----

namespace {

int text_width(HDC dc, const char* text) {
  SIZE extent = {};
  GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
  return extent.cx;
}

// Puts the caller's kind back after another was selected; with no kind
// assumed (255), kind 0's font object stays.
void restore_kind(HDC dc, int kind, int current_kind) {
  if (current_kind == 255)
    SelectObject(dc, GetFont(0));
  else
    SelectTextFont(dc, current_kind, kind);
}

}  // namespace

int DrawCall(HDC dc, int call, int x, int y, int current_kind, int current_code, char style) {
  const int s = g_screen.screen_mode, e = g_screen.expl_position;
  const int w = g_screen.char_width, xl = g_screen.font_step;
  const bool big = style == 'L' || style == 'B';
  const char mark = big ? ' ' : style;
  const bool boxed = mark == 'a' || mark == 's';
  const int h = big ? 0 : xl / 2;
  const int kind = big ? 0 : 3;
  if (kind != current_kind) SelectTextFont(dc, kind, current_kind);

  const bool points = is_points_call_code(call);
  const bool as_text = call == CALL_PASS || call == CALL_DOUBLE || call == CALL_REDOUBLE || call == NO_CALL || points;
  const bool notrump = !as_text && (call & 15) == NOTRUMP;
  int width = 0;
  if (as_text) {
    char text[48];
    if (call == NO_CALL)
      std::snprintf(text, sizeof text, " ? ");
    else
      std::snprintf(text, sizeof text, " %s%s", call_text(call, style == 'L' ? 'Q' : ' '), points ? " P" : "");
    int o = 2 * s + 1 - h;
    if (points) {
      o = s - h;
      if (e == 1) ++o;
      if (call > 201) o -= s + 1;
    }
    if (o < 0) o = 0;
    TextOutA(dc, x + o, y, text, lstrlenA(text));
    width = o + text_width(dc, text);
  } else {
    const int strain = call & 15, level = call >> 4;
    int p = s;
    if (!is_display_trump_only()) {
      int o = notrump ? s : 2 * s - h;
      if (o < 0) o = 0;
      const char digit = static_cast<char>('0' + level);
      TextOutA(dc, x + o, y, &digit, 1);
      p = o;
    }
    int sp = p + w + s;
    if (notrump) {
      if (boxed && w >= 10) sp -= 4;
      if (current_code != 3) SetTextColorForType(dc, 3, current_code);
      const char* abbrev = strain_abbrev(NOTRUMP);
      TextOutA(dc, x + sp, y, abbrev, lstrlenA(abbrev));
      SetTextColorForType(dc, current_code, 3);
      width = sp + text_width(dc, abbrev);
    } else {
      width = sp + DrawSuitSymbol(dc, strain, x + sp, y, kind, current_code, false, big ? 0 : 5, false);
    }
  }

  char text[4] = {mark, '\0', '\0', '\0'};
  int m = width + s + 2;
  if (boxed) {
    if (current_code != 7) SetTextColorForType(dc, 7, current_code);
    SetBkColor(dc, RGB(0, 0, 255));
    y += 2;
    text[0] = ' ';
    text[1] = mark;
    text[2] = ' ';
    m = s + width;
    if (notrump && w > 9)
      m -= 2;
    else if (!notrump && w < 10 && s > 1)
      m += 1;
  }
  TextOutA(dc, x + m, y, text, lstrlenA(text));
  const int result = m + text_width(dc, text);
  if (boxed) SetTextColorForType(dc, current_code, 7);
  if (kind != current_kind) restore_kind(dc, kind, current_kind);
  return result;
}

// ---- one line with the colour escape "\c" and the suit escape "\s" ----

namespace {

int escape_colour(char c) {
  switch (c) {
    case 'B': case 'b': return 3;
    case 'G': case 'g': return 2;
    case 'R': case 'r': return 1;
    case 'Y': case 'y': return 8;
    default: return 0;
  }
}

// Walks the text (at most 127 characters), measuring or drawing from x; an
// escape cut at the end of the text is dropped. Gives x after the text.
int walk_formatted(HDC dc, const char* text, int x, int y, int current_kind, int* code, bool draw) {
  size_t length = 0;
  while (length < 127 && text[length]) ++length;
  size_t i = 0;
  while (i < length) {
    size_t run = i;
    while (run < length && text[run] != '\\') ++run;
    if (run > i) {
      SIZE extent = {};
      GetTextExtentPoint32A(dc, text + i, static_cast<int>(run - i), &extent);
      if (draw) TextOutA(dc, x, y, text + i, static_cast<int>(run - i));
      x += extent.cx;
      i = run;
      continue;
    }
    // A backslash: an escape takes it and the next one or two characters.
    const char kind = i + 1 < length ? text[i + 1] : '\0';
    if ((kind == 'c' || kind == 's') && i + 2 < length) {
      const char value = text[i + 2];
      if (kind == 'c') {
        if (draw) SetTextColorForType(dc, escape_colour(value), *code);
        if (draw) *code = escape_colour(value);
      } else {
        int strain = strain_from_letter(value);
        if (strain != 255) x += DrawSuitSymbol(dc, strain, x, y, current_kind, *code, false, 0, !draw);
      }
      i += 3;
    } else {
      i += (kind == 'c' || kind == 's') ? 3 : 2;  // a cut escape or an unknown one: dropped
    }
  }
  return x;
}

}  // namespace

int DrawFormattedText(HDC dc, int alignment, const char* text, int current_kind, int current_code, int left,
                      int right, int y) {
  if (!text) text = "";
  int code = current_code;
  const int total = walk_formatted(dc, text, 0, y, current_kind, &code, false);
  int x = alignment == 1 ? left : (alignment == 2 ? right - total : (left + right - total) / 2);
  x = walk_formatted(dc, text, x, y, current_kind, &code, true);
  SetTextColorForType(dc, current_code, code);
  return x;
}
