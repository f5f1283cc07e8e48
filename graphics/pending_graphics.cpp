// Pending: the card graphics and the colour table are not built yet. The
// background is filled with the system's window colour.
#include "core/monitor.h"
#include "graphics/palette.h"

void RebuildPalette() { monitor_print(CH_DEBUG, "pending: RebuildPalette\n"); }

void PaintPaletteBackground(HDC dc, const RECT& rect, int) {
  FillRect(dc, &rect, GetSysColorBrush(COLOR_APPWORKSPACE));
}
