// Pending: the card graphics and the colour table are not built yet. The
// background is filled with the system's window colour.
#include "core/monitor.h"
#include "graphics/palette.h"

void RebuildPalette() { monitor_print(CH_DEBUG, "pending: RebuildPalette\n"); }

void PaintPaletteBackground(HDC dc, const RECT& rect, int) {
  FillRect(dc, &rect, GetSysColorBrush(COLOR_APPWORKSPACE));
}

// ---- colours, fonts and the bidding-system dialog of the text windows ----
#include "graphics/graphics_services.h"

namespace {

// The colour table's defaults for the entries the text windows and the
// control line read.
COLORREF default_colour(int index) {
  switch (index) {
    case 4: return RGB(0, 96, 48);      // control line
    case 11: return RGB(255, 255, 255);  // control-line status text
    case 12: return RGB(255, 255, 225);  // help texts
    case 13: return RGB(240, 248, 255);  // record window
    case 14: return RGB(255, 250, 235);  // panels
    case 19: return RGB(255, 255, 255);  // monitor
    case 21: return RGB(0, 128, 0);      // marked right
    case 22: return RGB(192, 0, 0);      // marked wrong
    case 24: return RGB(0, 0, 160);      // plain choice label
    default: return RGB(0, 0, 0);
  }
}

}  // namespace

void GetColorRef(COLORREF* out, int index) {
  *out = (index >= 0 && index <= 74) ? default_colour(index) : 0;
}

HFONT GetFont(int) { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

void SelectTextFont(HDC dc, int kind, bool) { SelectObject(dc, GetFont(kind)); }

void SetTextColorForType(HDC dc, int, bool) { SetTextColor(dc, RGB(0, 0, 0)); }

int run_bidding_system_dialog(TWindow*) {
  monitor_print(CH_DEBUG, "pending: run_bidding_system_dialog\n");
  return IDCANCEL;
}
