// Pending: the text drawing of the card graphics, the card sets' index
// heights and role icons, and the bidding-system dialog are not built yet.
#include "core/monitor.h"
#include "graphics/font_table.h"
#include "graphics/graphics_services.h"

// The card sets are not loaded yet: the index fonts take the default size.
void read_card_index_heights(font_inputs*) { monitor_print(CH_DEBUG, "pending: read_card_index_heights\n"); }

void GetRoleIconSize(SIZE* out, int) {
  monitor_print(CH_DEBUG, "pending: GetRoleIconSize\n");
  *out = SIZE{20, 20};
}
void DrawRoleIcon(HDC, int, int, int) { monitor_print(CH_DEBUG, "pending: DrawRoleIcon\n"); }

int run_bidding_system_dialog(TWindow*) {
  monitor_print(CH_DEBUG, "pending: run_bidding_system_dialog\n");
  return IDCANCEL;
}
