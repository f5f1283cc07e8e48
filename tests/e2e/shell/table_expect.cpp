// Prints the table centre's geometry, card places and arrow corners for the
// inputs of a dump ("input" of the table: W H max_w max_h card_w card_h mx
// my mode cw fh tall xl px py), as JSON, so that the shell scenarios check
// the window against the native computation.
#include <cstdio>
#include <cstdlib>

#include "shell/table_centre_plan.h"

int main(int argc, char** argv) {
  if (argc != 16) {
    std::fprintf(stderr, "usage: table_centre_expect W H MAXW MAXH CW CH MX MY MODE CHARW CHARH TALL XL PX PY\n");
    return 2;
  }
  int v[15];
  for (int i = 0; i < 15; ++i) v[i] = std::atoi(argv[i + 1]);
  table_input in;
  in.width = v[0], in.height = v[1], in.max_width = v[2], in.max_height = v[3];
  in.card_width = v[4], in.card_height = v[5], in.margin_x = v[6], in.margin_y = v[7];
  in.screen_mode = v[8], in.char_width = v[9], in.char_height = v[10], in.tall = v[11] != 0;
  in.extra_line = v[12], in.box_indent = v[13], in.box_line_unit = v[14];
  const table_geometry_values g = compute_table_geometry(in);
  std::printf("{\"row_height\": %d, \"header_top\": %d, \"separator_y\": %d, \"first_row_top\": %d, ", g.row_height,
              g.header_top, g.separator_y, g.first_row_top);
  std::printf("\"columns\": [%d, %d, %d, %d], \"rows\": %d, \"card_places\": [", g.column_left[0], g.column_left[1],
              g.column_left[2], g.column_left[3], g.rows);
  for (int p = 0; p < 4; ++p) std::printf("%s[%d, %d]", p ? ", " : "", g.card_places[p].x, g.card_places[p].y);
  std::printf("], \"arrows\": [");
  for (int p = 0; p < 4; ++p) {
    const auto c = turn_arrow_corners({0, 0, in.width, in.height}, in.max_width, in.max_height, p);
    std::printf("%s[[%d, %d], [%d, %d]]", p ? ", " : "", c[0].x, c[0].y, c[1].x, c[1].y);
  }
  std::printf("]}\n");
  return 0;
}
