// Pending: the fonts and text colours of the card graphics and the
// bidding-system dialog are not built yet.
#include "core/monitor.h"
#include "graphics/graphics_services.h"

HFONT GetFont(int) { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

void SelectTextFont(HDC dc, int kind, bool) { SelectObject(dc, GetFont(kind)); }

void SetTextColorForType(HDC dc, int, bool) { SetTextColor(dc, RGB(0, 0, 0)); }

int run_bidding_system_dialog(TWindow*) {
  monitor_print(CH_DEBUG, "pending: run_bidding_system_dialog\n");
  return IDCANCEL;
}
