// The program's fonts by kind: created at first use from the kind's
// description and kept for the program's life; selecting them and the text
// colours into a device context.

// The language header comes before <windows.h>, whose language macros share
// its constants' names.
#include "core/language.h"

#include <windows.h>

#include "core/timing.h"
#include "graphics/color_table.h"
#include "graphics/font_table.h"
#include "graphics/graphics_services.h"
#include "shell/screen_metrics.h"

namespace {

HFONT g_fonts[FONT_KINDS] = {};

font_inputs current_font_inputs() {
  font_inputs in;
  in.ui_language = get_ui_language();
  in.windows_family = windows_family;
  in.narrow = g_screen.char_width < 10;
  in.tall = g_screen.tall_text != 0;
  in.xl = g_screen.font_step;
  in.screen_mode = g_screen.screen_mode;
  in.font_size_class = g_screen.width_class;
  read_card_index_heights(&in);
  return in;
}

}  // namespace

HFONT GetFont(int kind) {
  kind = reduce_font_kind(kind);
  if (g_fonts[kind]) return g_fonts[kind];
  const font_description d = describe_font(kind, current_font_inputs());
  HFONT font = CreateFontA(d.height, d.width, 0, 0, d.weight, d.italic ? TRUE : FALSE, FALSE, FALSE,
                           static_cast<DWORD>(d.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, d.fixed_pitch ? FIXED_PITCH : DEFAULT_PITCH,
                           d.face[0] ? d.face : nullptr);
  // A font the system cannot make falls back to the stock system font, which
  // every caller can select.
  g_fonts[kind] = font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  return g_fonts[kind];
}

namespace {

// The kind as it is selected: small screens use the ordinary sizes, and the
// raster system fonts serve the languages of the default character set.
HGDIOBJ font_object_of(int kind) {
  if (g_screen.font_step == 0) {
    if (kind == 3) kind = 0;
    if (kind == 4) kind = 2;
  }
  if (get_ui_language() != POLISH_LANGUAGE) {
    if (kind == 0) return GetStockObject(SYSTEM_FONT);
    if (kind == 1) return GetStockObject(SYSTEM_FIXED_FONT);
  }
  HFONT font = GetFont(kind);
  return font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT);
}

}  // namespace

void SelectTextFont(HDC dc, int kind, int current_kind) {
  if (kind == current_kind) return;
  SelectObject(dc, font_object_of(kind));
}

void SetTextColorForType(HDC dc, int code, int current_code) {
  if (code == current_code) return;
  SetTextColor(dc, text_color(code));
}

void SelectTextFont(HDC dc, int kind, bool) { SelectObject(dc, font_object_of(kind)); }

void SetTextColorForType(HDC dc, int code, bool) { SetTextColor(dc, text_color(code)); }
