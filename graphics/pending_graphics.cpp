// Pending: the text drawing of the card graphics and the card sets' index
// heights are not built yet.
#include "core/monitor.h"
#include "graphics/font_table.h"
#include "graphics/graphics_services.h"

// The card sets are not loaded yet: the index fonts take the default size.
void read_card_index_heights(font_inputs*) { monitor_print(CH_DEBUG, "pending: read_card_index_heights\n"); }
