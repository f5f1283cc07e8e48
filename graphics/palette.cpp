// The program palette: one logical palette of the colour table's entries,
// rebuilt at start and after every colour scheme, and the fills through it.
#include "graphics/palette.h"

#include <cstddef>
#include <cstdlib>

#include "graphics/color_table.h"
#include "graphics/graphics_services.h"
#include "shell/mdi_client.h"
#include "shell/play_access.h"

namespace {
HPALETTE g_palette = nullptr;
}  // namespace

void GetColorRef(COLORREF* out, int index) { *out = color_ref(index); }

HBRUSH MakeColorBrush(int colour_index) { return CreateSolidBrush(color_ref(colour_index)); }

HPALETTE program_palette() { return g_palette; }

void RebuildPalette() {
  // LOGPALETTE holds one entry; the rest follow it in the same block.
  const size_t size = offsetof(LOGPALETTE, palPalEntry) + sizeof(PALETTEENTRY) * COLOR_TABLE_SIZE;
  auto* description = static_cast<LOGPALETTE*>(std::calloc(1, size));
  if (!description) return;
  description->palVersion = 0x300;
  description->palNumEntries = COLOR_TABLE_SIZE;
  for (int i = 0; i < COLOR_TABLE_SIZE; ++i) {
    const color_entry& e = color_table_entry(i);
    description->palPalEntry[i] = {static_cast<BYTE>(e.red & 0xFF), static_cast<BYTE>(e.green & 0xFF),
                                   static_cast<BYTE>(e.blue & 0xFF), 0};
  }
  if (g_palette) DeleteObject(g_palette);
  g_palette = CreatePalette(description);
  std::free(description);

  invalidate_play_window(true);
  // The boxes and hands are child windows the play window clips: they
  // repaint in the new colours too.
  if (HWND play = static_cast<HWND>(get_play_window_handle()))
    RedrawWindow(play, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  if (mdi_client && mdi_client->GetHandle()) mdi_client->Invalidate(true);
}

void LoadColorScheme(const char* name) {
  if (read_color_scheme(name)) RebuildPalette();
}

void SelectProgramPalette(HDC dc) {
  if (!g_palette) return;
  SelectPalette(dc, g_palette, FALSE);
  RealizePalette(dc);
}

HPALETTE RestoreDefaultPalette(HDC dc) {
  return SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
}

void PaintPaletteBackground(HDC dc, const RECT& rect, int colour_index) {
  HBRUSH brush = MakeColorBrush(colour_index);
  SelectProgramPalette(dc);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  PatBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATCOPY);
  SelectObject(dc, old_brush);
  RestoreDefaultPalette(dc);
  DeleteObject(brush);
}
