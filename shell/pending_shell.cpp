// Pending: the play-window layout's table edge is not built yet. The
// stand-in traces its name.
#include "core/monitor.h"
#include "shell/screen_metrics.h"
#include "shell/shell_services.h"

// Until the play-window layout lands: the side column's width.
int play_table_left() {
  monitor_print(CH_DEBUG, "pending: play_table_left\n");
  return g_screen.side_width;
}
