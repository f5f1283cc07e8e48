// The card-picture generator: writes the pictures and resource scripts of
// the card-set libraries (52 faces each, in every size, variant and
// language) and the role icons. Everything is drawn here from shapes and a
// small stroke font, at four times the size and reduced with a few tones
// for smooth edges. The same bytes on every run.
//
//   cardgen <output folder>
//
// writes <output>/cards/<set>.rc with <output>/cards/<set>/<n>.bmp, and
// <output>/LIB/BITMAPS/ROLE-<size>/r-*.BMP.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A pixel thus holds 16 subsamples, and the tone formulas further down divide by SS * SS. A change
// here alters how edges are rounded, not the size of the pictures.
constexpr int SS = 4;  // subsamples per pixel side
constexpr double PI = 3.14159265358979323846;

struct pt {
  double x, y;
};
using polyline = std::vector<pt>;

// ---- the raster ----------------------------------------------------------

// A picture at SS times its size, one ink per subsample (0 none).
struct canvas {
  int w, h;  // pixels
  // Rows of w * SS subsamples, top row first. The drawing code stores 0, 1 or 2, and a later shape
  // simply overwrites an earlier one, so the order of the drawing calls matters.
  std::vector<uint8_t> ink;
  canvas(int width, int height) : w(width), h(height), ink(static_cast<size_t>(width * SS) * (height * SS), 0) {}

  // Every subsample whose centre lies inside the closed polygon (even-odd).
  void polygon(const polyline& p, uint8_t colour) {
    if (p.size() < 3) return;
    std::vector<double> xs;
    for (int sy = 0; sy < h * SS; ++sy) {
      // Samples at the middle of the subsample row: row 0 lies at y = 0.125, row 1 at 0.375.
      const double y = (sy + 0.5) / SS;
      xs.clear();
      for (size_t i = 0; i < p.size(); ++i) {
        const pt a = p[i], b = p[(i + 1) % p.size()];
        // The test is half open: one end may lie on the scan line, the other must lie strictly
        // below it. A corner on the line is therefore not counted twice by an outline that passes
        // through it, the crossings come in pairs, and horizontal edges never match, so b.y - a.y
        // is not zero in the division.
        if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        // Rounds to the subsamples whose centres lie within the span. A span from 1.0 to 2.0 gives
        // ceil(3.5) = 4 to floor(7.5) = 7, exactly the four subsamples of pixel 1. The limits crop
        // shapes that reach beyond the picture.
        const int from = std::max(0, static_cast<int>(std::ceil(xs[i] * SS - 0.5)));
        const int to = std::min(w * SS - 1, static_cast<int>(std::floor(xs[i + 1] * SS - 0.5)));
        for (int sx = from; sx <= to; ++sx) ink[static_cast<size_t>(sy) * (w * SS) + sx] = colour;
      }
    }
  }
  void circle(pt c, double r, uint8_t colour) {
    // The box is one subsample wider than the circle on each side to make up for the truncating
    // casts; the distance test below decides what is really inked.
    const int y0 = std::max(0, static_cast<int>((c.y - r) * SS) - 1);
    const int y1 = std::min(h * SS - 1, static_cast<int>((c.y + r) * SS) + 1);
    const int x0 = std::max(0, static_cast<int>((c.x - r) * SS) - 1);
    const int x1 = std::min(w * SS - 1, static_cast<int>((c.x + r) * SS) + 1);
    for (int sy = y0; sy <= y1; ++sy)
      for (int sx = x0; sx <= x1; ++sx) {
        const double dx = (sx + 0.5) / SS - c.x, dy = (sy + 0.5) / SS - c.y;
        if (dx * dx + dy * dy <= r * r) ink[static_cast<size_t>(sy) * (w * SS) + sx] = colour;
      }
  }
  void rect(double x0, double y0, double x1, double y1, uint8_t colour) {
    polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, colour);
  }
  // A line of the given width with round ends.
  void segment(pt a, pt b, double width, uint8_t colour) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    const double r = width / 2;
    // Two equal points have no direction to build a rectangle on, so only the round ends are drawn
    // and the result is a dot.
    if (len > 1e-9) {
      const double nx = -dy / len * r, ny = dx / len * r;
      polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, colour);
    }
    circle(a, r, colour);
    circle(b, r, colour);
  }
  // The round ends of neighbouring segments overlap and fill the corners. Nothing closes the line
  // by itself: a closed outline has to repeat its first point at the end.
  void stroke(const polyline& p, double width, uint8_t colour) {
    for (size_t i = 0; i + 1 < p.size(); ++i) segment(p[i], p[i + 1], width, colour);
  }
  // The share of each ink in a pixel, out of SS * SS.
  void coverage(int x, int y, int counts[3]) const {
    counts[0] = counts[1] = counts[2] = 0;
    for (int sy = 0; sy < SS; ++sy)
      for (int sx = 0; sx < SS; ++sx) ++counts[ink[static_cast<size_t>(y * SS + sy) * (w * SS) + x * SS + sx] % 3];
  }
};

// A place on the picture: the shapes are drawn in a box of their own and
// placed by an origin, a scale per axis and an optional half turn.
struct place {
  pt origin;  // where the box's (0, 0) goes
  double sx, sy;
  bool turned = false;  // half turn about the box's centre
  pt at(pt p) const {
    // The turn is made in the unit box, before scaling, so the shape stays in the same area of the
    // picture: the tip of the heart at (0.5, 0.98) moves to (0.5, 0.02).
    if (turned) p = {1 - p.x, 1 - p.y};
    return {origin.x + p.x * sx, origin.y + p.y * sy};
  }
  polyline at(const polyline& p) const {
    polyline out;
    for (pt q : p) out.push_back(at(q));
    return out;
  }
};

// Gives steps + 1 points, both ends included. As y grows downwards, 90 degrees is the bottom and
// rising angles run clockwise on the picture; a from_deg above to_deg runs the other way. Angles
// beyond 360 are fine, so 200 to 450 passes through 0 without a break.
polyline arc(pt c, double rx, double ry, double from_deg, double to_deg, int steps = 24) {
  polyline p;
  for (int i = 0; i <= steps; ++i) {
    const double t = (from_deg + (to_deg - from_deg) * i / steps) * PI / 180;
    p.push_back({c.x + rx * std::cos(t), c.y + ry * std::sin(t)});
  }
  return p;
}
// Leaves the ends as they are, so stroking the result draws a straight line from the last point of
// a to the first of b. The J relies on this: its stem is the line from (1, 0) to the start of the
// arc at (1, 0.7).
polyline join(polyline a, const polyline& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---- suits ---------------------------------------------------------------

enum suit { CLUBS, DIAMONDS, HEARTS, SPADES };

// A suit in the unit box of the place (circles take the smaller scale).
void draw_suit(canvas& c, int s, const place& p, uint8_t colour) {
  const double r = std::min(p.sx, p.sy);
  // The centre follows the place, half turn included, but the radius takes only the scale, so the
  // discs stay round in a box that is not square. Each suit is painted as separate overlapping
  // shapes: in a single even-odd outline the overlaps would cancel out.
  auto disc = [&](double x, double y, double radius) { c.circle(p.at(pt{x, y}), radius * r, colour); };
  switch (s) {
    case HEARTS:
      disc(0.28, 0.31, 0.25);
      disc(0.72, 0.31, 0.25);
      c.polygon(p.at(polyline{{0.05, 0.40}, {0.95, 0.40}, {0.5, 0.98}}), colour);
      break;
    case DIAMONDS:
      c.polygon(p.at(polyline{{0.5, 0.0}, {0.9, 0.5}, {0.5, 1.0}, {0.1, 0.5}}), colour);
      break;
    case SPADES:
      disc(0.28, 0.58, 0.23);
      disc(0.72, 0.58, 0.23);
      c.polygon(p.at(polyline{{0.07, 0.52}, {0.93, 0.52}, {0.5, 0.0}}), colour);
      c.polygon(p.at(polyline{{0.5, 0.55}, {0.32, 1.0}, {0.68, 1.0}}), colour);
      break;
    default:  // clubs
      disc(0.5, 0.26, 0.22);
      disc(0.26, 0.58, 0.22);
      disc(0.74, 0.58, 0.22);
      disc(0.5, 0.5, 0.13);
      c.polygon(p.at(polyline{{0.5, 0.5}, {0.32, 1.0}, {0.68, 1.0}}), colour);
      break;
  }
}

// ---- the stroke font -----------------------------------------------------

struct glyph {
  double aspect;  // width over height
  std::vector<polyline> strokes;  // in the unit box, y down
};

// Strokes are centre lines without a width, which draw_text adds. A character that is not listed
// gets no strokes but an aspect of 0.5, so it takes up room as a blank.
glyph glyph_of(char ch) {
  const pt mid{0.5, 0.5};
  switch (ch) {
    case 'A': return {0.7, {{{0, 1}, {0.5, 0}, {1, 1}}, {{0.2, 0.64}, {0.8, 0.64}}}};
    case 'K': return {0.62, {{{0, 0}, {0, 1}}, {{1, 0}, {0, 0.62}}, {{0.32, 0.4}, {1, 1}}}};
    case 'Q': return {0.72, {arc(mid, 0.5, 0.5, 0, 360, 40), {{0.58, 0.68}, {1.0, 1.05}}}};
    case 'J': return {0.55, {join({{1, 0}}, arc({0.5, 0.7}, 0.5, 0.3, 0, 180))}};
    case 'D': return {0.62, {join(join({{0, 0}, {0, 1}, {0.4, 1}}, arc({0.4, 0.5}, 0.6, 0.5, 90, -90)), {{0, 0}})}};
    case 'B':
      return {0.6,
              {join(join({{0, 0.5}, {0, 0}, {0.5, 0}}, arc({0.5, 0.25}, 0.42, 0.25, -90, 90)), {{0, 0.5}}),
               join(join({{0, 0.5}, {0, 1}, {0.52, 1}}, arc({0.52, 0.75}, 0.48, 0.25, 90, -90)), {{0, 0.5}})}};
    case 'R':
      return {0.62,
              {join(join({{0, 1}, {0, 0}, {0.5, 0}}, arc({0.5, 0.26}, 0.48, 0.26, -90, 90)), {{0, 0.52}}),
               {{0.42, 0.52}, {1, 1}}}};
    case 'V': return {0.7, {{{0, 0}, {0.5, 1}, {1, 0}}}};
    case 'E': return {0.55, {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {{0, 0.5}, {0.8, 0.5}}}};
    case 'W': return {0.95, {{{0, 0}, {0.24, 1}, {0.5, 0.3}, {0.76, 1}, {1, 0}}}};
    case '0': return {0.6, {arc(mid, 0.5, 0.5, 0, 360, 40)}};
    case '1': return {0.4, {{{0, 0.22}, {0.75, 0}, {0.75, 1}}}};
    // The arc ends at 390, that is 30 degrees, near (0.93, 0.42); the joined points add the
    // slanting line down to (0, 1) and the foot.
    case '2': return {0.6, {join(arc({0.5, 0.28}, 0.5, 0.28, 200, 390), {{0, 1}, {1, 1}})}};
    case '3':
      return {0.58, {arc({0.5, 0.25}, 0.46, 0.25, 200, 450), arc({0.5, 0.74}, 0.5, 0.26, 270, 520)}};
    case '4': return {0.65, {{{0.78, 1}, {0.78, 0}, {0, 0.68}, {1, 0.68}}}};
    case '5': return {0.58, {join({{0.95, 0}, {0.18, 0}, {0.1, 0.46}}, arc({0.5, 0.68}, 0.5, 0.32, 220, 520))}};
    // The second arc is the stem: it starts near (0.55, 0.06) and curves down to (0.05, 0.69),
    // where it meets the left side of the bowl.
    case '6': return {0.6, {arc({0.5, 0.69}, 0.5, 0.31, 0, 360, 40), arc({0.92, 0.69}, 0.87, 0.69, 245, 180)}};
    case '7': return {0.6, {{{0, 0}, {1, 0}, {0.35, 1}}}};
    case '8': return {0.6, {arc({0.5, 0.25}, 0.42, 0.25, 0, 360, 40), arc({0.5, 0.73}, 0.5, 0.27, 0, 360, 40)}};
    case '9': {
      // The nine is the six after a half turn in the unit box, so a change to the six changes both
      // and their widths stay equal.
      glyph g = glyph_of('6');
      for (polyline& s : g.strokes)
        for (pt& q : s) q = {1 - q.x, 1 - q.y};
      return g;
    }
    default: return {0.5, {}};
  }
}

// Draws a text of the font with its top-left at (x, y), the height given,
// condensed to at most max_width; gives the width drawn.
double draw_text(canvas& c, const std::string& text, double x, double y, double height, double max_width,
                 double weight, uint8_t colour, bool turned = false, pt pivot = {0, 0}) {
  const double gap = 0.14 * height;
  double natural = 0;
  // The width before condensing, with a gap in front of each glyph but the first. For "10" it is
  // 0.4 + 0.6 + 0.14 = 1.14 times the height.
  for (size_t i = 0; i < text.size(); ++i) natural += glyph_of(text[i]).aspect * height + (i ? gap : 0);
  // Only widths shrink, never the height. On the C-60B faces the index is 16 high, so "10" would
  // be 18.24 wide with about 14.58 allowed, and the factor becomes about 0.80.
  const double squeeze = natural > max_width ? max_width / natural : 1.0;
  // Strokes stay inside the box: the glyph box is inset by half a stroke.
  const double inset = weight / 2;
  double at = x;
  for (size_t i = 0; i < text.size(); ++i) {
    const glyph g = glyph_of(text[i]);
    const double gw = g.aspect * height * squeeze;
    place p{{at + inset, y + inset}, gw - 2 * inset, height - 2 * inset};
    for (const polyline& s : g.strokes) {
      polyline q = p.at(s);
      if (turned)
        for (pt& r : q) r = {2 * pivot.x - r.x, 2 * pivot.y - r.y};
      c.stroke(q, weight, colour);
    }
    at += gw + gap * squeeze;
  }
  // The loop adds a gap after the last glyph as well, which is taken off again here.
  return at - x - gap * squeeze;
}

// ---- card faces ----------------------------------------------------------

struct language {
  char letter;
  const char* courts;        // the letters of the jack, queen, king and ace
  const char* suit_letters;  // of hearts, clubs, diamonds and spades: string 1
};
const language LANGUAGES[] = {
    {'E', "JQKA", "H-C-D-S"}, {'D', "BDKA", "C-T-K-P"}, {'F', "VDRA", "C-T-K-P"},
    {'I', "JQKA", "C-F-Q-P"}, {'A', "BDKE", "H-K-R-S"}, {'P', "WDKA", "C-T-K-P"},
};

struct card_size {
  // The last letter is more than a name: write_card_set reads it to choose the layout, and a B
  // there selects variant_b in draw_face.
  const char* base;  // the name without the language
  int w, h;
};
const card_size SIZES[] = {
    {"C-54A", 54, 72},   {"C-60A", 60, 80},   {"C-60B", 60, 80},    {"C-72A", 72, 96},
    {"C-72B", 72, 96},   {"C-84B", 84, 112},  {"C-119B", 119, 159}, {"C-141B", 141, 188},
};

// These values are also the positions in the counts of coverage, where face_indexes looks them up,
// so they must stay 1 and 2.
constexpr uint8_t BLACK = 1, RED = 2;

std::string rank_text(int rank, const language& lang) {  // rank 0 the two .. 12 the ace
  // Rank 0 gives '2' and rank 7 gives '9'. Ranks 9 to 12 pick letters 0 to 3 of courts, so the
  // rank must stay within 0 to 12.
  if (rank <= 7) return std::string(1, static_cast<char>('2' + rank));
  if (rank == 8) return "10";
  return std::string(1, lang.courts[rank - 9]);
}

// The pips of the two to the ten: column (0 left, 1 middle, 2 right) and
// row (0 top .. 1 bottom).
struct pip {
  int column;
  double row;
};
// Rows are fractions of the free height, which draw_face turns into centres, so one table serves
// all sizes. Counts outside 2 to 9 get the layout of the ten.
std::vector<pip> pips_of(int count) {
  const double third = 1.0 / 3, sixth = 1.0 / 6;
  switch (count) {
    case 2: return {{1, 0}, {1, 1}};
    case 3: return {{1, 0}, {1, 0.5}, {1, 1}};
    case 4: return {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
    case 5: return {{0, 0}, {2, 0}, {1, 0.5}, {0, 1}, {2, 1}};
    case 6: return {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
    case 7: return {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
    case 8: return {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {1, 0.75}, {0, 1}, {2, 1}};
    case 9: return {{0, 0}, {2, 0}, {0, third}, {2, third}, {1, 0.5}, {0, 2 * third}, {2, 2 * third}, {0, 1}, {2, 1}};
    default:
      return {{0, 0},     {2, 0},         {1, sixth},     {0, third}, {2, third},
              {0, 2 * third}, {2, 2 * third}, {1, 5 * sixth}, {0, 1},     {2, 1}};
  }
}

// One face: white ground in a one-pixel black outline (a printed card is
// copied without a drawn frame, so the picture carries its own edge), the
// index at the top left (and, on the A pictures, turned at the bottom
// right), then the pips, the one large suit or the court's framed letter.
canvas draw_face(int w, int h, bool variant_b, int suit, int rank, const language& lang) {
  canvas c(w, h);
  const double W = w, H = h;
  // The four strips lie on whole pixels and cover all 16 subsamples of each, so the outline comes
  // out in full black without soft edges.
  c.polygon({{0, 0}, {W, 0}, {W, 1}, {0, 1}}, BLACK);
  c.polygon({{0, H - 1}, {W, H - 1}, {W, H}, {0, H}}, BLACK);
  c.polygon({{0, 0}, {1, 0}, {1, H}, {0, H}}, BLACK);
  c.polygon({{W - 1, 0}, {W, 0}, {W, H}, {W - 1, H}}, BLACK);
  const uint8_t colour = (suit == HEARTS || suit == DIAMONDS) ? RED : BLACK;
  // Scales the 16 pixels of the 54 wide card to the other widths: 72 gives about 21.3. The index
  // has to fit into this strip, and the middle of the card starts where it ends.
  const double strip = 16.0 * w / 54;  // what an overlapped hand shows
  const double margin = 0.09 * strip;
  const double rank_h = (variant_b ? 0.20 : 0.16) * h;
  const double weight = std::max(1.2, 0.13 * rank_h);
  const double index_w = strip - 2 * margin;
  const double top = 0.035 * h;
  const std::string text = rank_text(rank, lang);

  auto index = [&](bool turned) {
    const pt pivot{w / 2.0, h / 2.0};
    draw_text(c, text, margin, top, rank_h, index_w, weight, colour, turned, pivot);
    const double suit_size = std::min(index_w, (variant_b ? 0.17 : 0.12) * h);
    place p{{margin + (index_w - suit_size) / 2, top + rank_h + 0.025 * h}, suit_size, suit_size};
    // Moves the box to the mirrored corner, then turns the suit inside it. The size is subtracted
    // because an origin is a top-left corner: on C-54A a box 8.64 wide at x = 3.68 goes to 54 -
    // 3.68 - 8.64 = 41.68.
    if (turned) p.origin = {w - p.origin.x - suit_size, h - p.origin.y - suit_size}, p.turned = true;
    draw_suit(c, suit, p, colour);
  };
  index(false);
  if (!variant_b) index(true);

  // Without a second index at the bottom right, the B pictures need only a narrow margin there and
  // gain room in the middle.
  const double right_strip = variant_b ? 0.06 * w : strip;
  const double area_x0 = strip, area_x1 = w - right_strip;
  const bool court = rank >= 9 && rank <= 11;
  // Aces take this branch in both variants; on the B pictures the two to the ten do so as well and
  // show their number only in the index.
  if (rank == 12 || (variant_b && !court)) {
    // One large suit, the ace's a little larger.
    const double size = std::min(area_x1 - area_x0, 0.6 * h) * (rank == 12 ? 0.82 : 0.74);
    const double cx = (area_x0 + area_x1) / 2, cy = variant_b ? h * 0.56 : h / 2.0;
    draw_suit(c, suit, place{{cx - size / 2, cy - size / 2}, size, size}, colour);
  } else if (court) {
    const double x0 = area_x0 + 0.03 * w, x1 = area_x1 - 0.03 * w;
    const double y0 = variant_b ? 0.08 * h : 0.07 * h, y1 = h - y0;
    const double line = std::max(1.0, 0.018 * w);
    // The first corner is repeated at the end to close the frame.
    c.stroke({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}, line, colour);
    const double letter_h = 0.36 * (y1 - y0);
    const double letter_w = glyph_of(text[0]).aspect * letter_h;
    draw_text(c, text, (x0 + x1 - letter_w) / 2, (y0 + y1 - letter_h) / 2, letter_h, x1 - x0 - 4 * line,
              std::max(1.5, 0.12 * letter_h), colour);
    const double small = std::min(0.26 * (x1 - x0), 0.14 * (y1 - y0));
    // Keeps the two small suits clear of the frame line, which reaches half its width inwards.
    const double pad = 2.5 * line;
    draw_suit(c, suit, place{{x0 + pad, y0 + pad}, small, small}, colour);
    draw_suit(c, suit, place{{x1 - pad - small, y1 - pad - small}, small, small, true}, colour);
  } else {
    const double y0 = 0.08 * h, y1 = 0.92 * h;
    // The narrower limit wins, which leaves gaps between the columns and rows. On C-54A the middle
    // is 22 wide and 60.48 high, so the size is min(8.15, 12.1) = 8.15.
    const double size = std::min((area_x1 - area_x0) / 2.7, (y1 - y0) / 5.0);
    const double columns[3] = {area_x0 + size / 2, (area_x0 + area_x1) / 2, area_x1 - size / 2};
    for (const pip& q : pips_of(rank + 2)) {
      // Row 0 puts the top edge of the pip on y0 and row 1 its bottom edge on y1, so no pip leaves
      // the area.
      const double cx = columns[q.column], cy = y0 + size / 2 + q.row * (y1 - y0 - size);
      // Pips below the middle stand on their heads; one exactly at 0.5 stays upright.
      draw_suit(c, suit, place{{cx - size / 2, cy - size / 2}, size, size, q.row > 0.5}, colour);
    }
  }
  return c;
}

// ---- picture files -------------------------------------------------------

struct rgb {
  uint8_t r, g, b;
};

// Writes the low byte first, as the BMP format wants it, whatever the byte order of the machine;
// put32 does the same.
void put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A 4-bit picture file: 16 colours and an index per pixel.
std::vector<uint8_t> bmp4(int w, int h, const rgb (&palette)[16], const std::vector<uint8_t>& index) {
  // Rows are padded to whole groups of four bytes: 54 pixels need 27 bytes and get (216 + 31) / 32
  // * 4 = 28.
  const uint32_t row = static_cast<uint32_t>((w * 4 + 31) / 32 * 4);
  // File header, info header and 16 palette entries of four bytes: the pixels start at byte 118.
  // The headers below are written field by field, so their order and widths must not change.
  const uint32_t offset = 14 + 40 + 16 * 4;
  std::vector<uint8_t> b;
  b.push_back('B');
  b.push_back('M');
  put32(b, offset + row * static_cast<uint32_t>(h));
  put32(b, 0);
  put32(b, offset);
  put32(b, 40);
  put32(b, static_cast<uint32_t>(w));
  // A positive height declares the rows as stored from the bottom up, which the pixel loop has to
  // match.
  put32(b, static_cast<uint32_t>(h));
  put16(b, 1);
  put16(b, 4);
  put32(b, 0);
  put32(b, row * static_cast<uint32_t>(h));
  put32(b, 2835);
  put32(b, 2835);
  put32(b, 16);
  put32(b, 16);
  for (const rgb& c : palette) {
    // Palette entries are stored as blue, green, red and a zero byte.
    b.push_back(c.b);
    b.push_back(c.g);
    b.push_back(c.r);
    b.push_back(0);
  }
  for (int y = h - 1; y >= 0; --y) {  // bottom row first
    std::vector<uint8_t> line(row, 0);
    for (int x = 0; x < w; ++x) {
      const uint8_t v = index[static_cast<size_t>(y) * w + x] & 15;
      // The left pixel of each pair goes into the high half of the byte.
      line[x / 2] |= (x % 2 == 0) ? static_cast<uint8_t>(v << 4) : v;
    }
    b.insert(b.end(), line.begin(), line.end());
  }
  return b;
}

// Card faces: white, seven tones towards black and seven towards red.
constexpr int TONES = 7;
void card_palette(rgb (&palette)[16]) {
  palette[0] = {255, 255, 255};
  for (int t = 1; t <= TONES; ++t) {
    // Tone 1 gives 255 * 6 / 7 = 218, a light grey, and tone 7 gives 0. The red tones in entries 8
    // to 14 run from (246, 218, 218) to (192, 0, 0).
    const int k = 255 * (TONES - t) / TONES;
    palette[t] = {static_cast<uint8_t>(k), static_cast<uint8_t>(k), static_cast<uint8_t>(k)};
    palette[TONES + t] = {static_cast<uint8_t>(192 + (63 * (TONES - t)) / TONES), static_cast<uint8_t>(k),
                          static_cast<uint8_t>(k)};
  }
  // Tones reach at most entry 14, so no face pixel uses this one; it only fills up the 16 colours.
  palette[15] = {255, 255, 255};
}

std::vector<uint8_t> face_indexes(const canvas& c) {
  std::vector<uint8_t> index(static_cast<size_t>(c.w) * c.h);
  int counts[3];
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      c.coverage(x, y, counts);
      const int inked = counts[1] + counts[2];
      // Rounds to the nearest tone: 16 inked subsamples give 7, 8 give (56 + 8) / 16 = 4, and a
      // single one gives 0 and stays white.
      int tone = (inked * TONES + SS * SS / 2) / (SS * SS);
      uint8_t v = 0;
      // A pixel has one colour only. Where black and red meet, both count towards the tone but the
      // larger share picks the colour, and a tie goes to black.
      if (tone > 0) v = static_cast<uint8_t>((counts[2] > counts[1] ? TONES : 0) + tone);
      index[static_cast<size_t>(y) * c.w + x] = v;
    }
  return index;
}

// Role icons: sixteen greys; a dimmed figure reaches only the sixth.
void grey_palette(rgb (&palette)[16]) {
  // Entry 0 is black and 15 is white (17 * 15 = 255), so the index itself is the brightness and
  // the figures are light on a black ground.
  for (int i = 0; i < 16; ++i) palette[i] = {static_cast<uint8_t>(17 * i), static_cast<uint8_t>(17 * i),
                                             static_cast<uint8_t>(17 * i)};
}

std::vector<uint8_t> icon_indexes(const canvas& c, int top) {
  std::vector<uint8_t> index(static_cast<size_t>(c.w) * c.h);
  int counts[3];
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      c.coverage(x, y, counts);
      // Only ink 1 counts. A fully covered pixel gets the index top itself: with 6 that is (96 +
      // 8) / 16 = 6, the grey 102. It must not exceed 15, as bmp4 keeps only four bits.
      index[static_cast<size_t>(y) * c.w + x] = static_cast<uint8_t>((counts[1] * top + SS * SS / 2) / (SS * SS));
    }
  return index;
}

// ---- role icons ----------------------------------------------------------

enum figure { PERSON, SCREEN, PLUG, BOOK, INFO };

void draw_figure(canvas& c, figure f, const place& p) {
  const double r = std::min(p.sx, p.sy);
  switch (f) {
    case PERSON:
      c.circle(p.at(pt{0.5, 0.28}), 0.17 * r, 1);
      // The upper half of an ellipse, with its top at 0.92 - 0.42 = 0.50; the polygon closes
      // itself along the bottom.
      c.polygon(p.at(join(arc({0.5, 0.92}, 0.34, 0.42, 180, 360), {{0.84, 0.92}})), 1);
      break;
    case SCREEN:
      c.polygon(p.at(polyline{{0.08, 0.14}, {0.92, 0.14}, {0.92, 0.7}, {0.08, 0.7}}), 1);
      // Ink 0 cuts the hole for the screen out of the shape just drawn, so it has to come second.
      // The lines on the pages of the book are made in the same way.
      c.polygon(p.at(polyline{{0.18, 0.24}, {0.82, 0.24}, {0.82, 0.6}, {0.18, 0.6}}), 0);
      c.polygon(p.at(polyline{{0.42, 0.7}, {0.58, 0.7}, {0.6, 0.82}, {0.4, 0.82}}), 1);
      c.polygon(p.at(polyline{{0.24, 0.82}, {0.76, 0.82}, {0.76, 0.9}, {0.24, 0.9}}), 1);
      break;
    case PLUG:
      c.polygon(p.at(polyline{{0.3, 0.1}, {0.4, 0.1}, {0.4, 0.34}, {0.3, 0.34}}), 1);
      c.polygon(p.at(polyline{{0.6, 0.1}, {0.7, 0.1}, {0.7, 0.34}, {0.6, 0.34}}), 1);
      c.polygon(p.at(polyline{{0.18, 0.32}, {0.82, 0.32}, {0.82, 0.5}, {0.66, 0.66}, {0.34, 0.66}, {0.18, 0.5}}), 1);
      c.stroke(p.at(polyline{{0.5, 0.64}, {0.5, 0.78}, {0.62, 0.92}}), 0.12 * r, 1);
      break;
    case BOOK:
      c.polygon(p.at(polyline{{0.05, 0.22}, {0.46, 0.3}, {0.46, 0.86}, {0.05, 0.78}}), 1);
      c.polygon(p.at(polyline{{0.54, 0.3}, {0.95, 0.22}, {0.95, 0.78}, {0.54, 0.86}}), 1);
      c.stroke(p.at(polyline{{0.13, 0.42}, {0.38, 0.47}}), 0.05 * r, 0);
      c.stroke(p.at(polyline{{0.62, 0.47}, {0.87, 0.42}}), 0.05 * r, 0);
      break;
    case INFO:
      c.circle(p.at(pt{0.52, 0.17}), 0.11 * r, 1);
      c.polygon(p.at(polyline{{0.32, 0.36}, {0.6, 0.36}, {0.6, 0.82}, {0.7, 0.82}, {0.7, 0.92}, {0.3, 0.92},
                              {0.3, 0.82}, {0.42, 0.82}, {0.42, 0.46}, {0.32, 0.46}}),
                1);
      break;
  }
}

struct role_icon {
  const char* name;
  figure f;
  // Only framed changes the drawing. The value of dimmed is used in main, which passes a lower top
  // tone to icon_indexes.
  bool framed, dimmed;
};
const role_icon ROLE_ICONS[13] = {
    {"r-hum", PERSON, false, false},  {"r-hum-d", PERSON, false, true},  {"r-cmp", SCREEN, false, false},
    {"r-cmp-d", SCREEN, false, true}, {"r-ext", PLUG, false, false},     {"r-ext-d", PLUG, false, true},
    {"r-c-hum", PERSON, true, false}, {"r-c-hum-d", PERSON, true, true}, {"r-c-cmp", SCREEN, true, false},
    {"r-c-cmp-d", SCREEN, true, true}, {"r-book", BOOK, false, false},   {"r-book-d", BOOK, false, true},
    {"r-info", INFO, false, false},
};

canvas draw_role_icon(const role_icon& icon, int size) {
  canvas c(size, size);
  if (icon.framed) {
    const double line = std::max(1.0, size / 14.0);
    c.rect(0, 0, size, size, 1);
    // Clears the inside of the full square and leaves a frame of the width line. It must come
    // before the figure, which it would otherwise wipe out.
    c.rect(line, line, size - line, size - line, 0);
    // Smaller than the 0.9 of the plain icons to stay clear of the frame: at size 28 the box
    // starts at 3.92 and the frame ends at 2.
    const double inner = size * 0.72;
    draw_figure(c, icon.f, place{{(size - inner) / 2, (size - inner) / 2}, inner, inner});
  } else {
    const double inner = size * 0.9;
    draw_figure(c, icon.f, place{{(size - inner) / 2, (size - inner) / 2}, inner, inner});
  }
  return c;
}

// ---- output --------------------------------------------------------------

bool write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the condition so that the file is closed even after a short write. Its
  // result counts too, because buffered bytes may fail only then.
  return std::fclose(f) == 0 && ok;
}
bool write_text(const std::filesystem::path& path, const std::string& text) {
  return write_file(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// The block order of the pictures: hearts, clubs, diamonds, spades.
const int BLOCK_SUITS[4] = {HEARTS, CLUBS, DIAMONDS, SPADES};

bool write_card_set(const std::filesystem::path& cards, const card_size& size, const language& lang) {
  const std::string name = std::string(size.base) + "-" + lang.letter;
  const bool variant_b = size.base[std::string(size.base).size() - 1] == 'B';
  std::filesystem::create_directories(cards / name);
  rgb palette[16];
  card_palette(palette);
  std::string rc = "// The card pictures of " + name + ", generated: bitmaps 1-52 in blocks of 13\n"
                   "// (ace first) and string 1 naming the blocks' suits.\n";
  for (int block = 0; block < 4; ++block)
    for (int n = 1; n <= 13; ++n) {
      // The pictures start with the ace, the ranks with the two: n = 1 gives 12, n = 2 gives 0 and
      // n = 13 gives 11, the king.
      const int rank = n == 1 ? 12 : n - 2;
      const canvas face = draw_face(size.w, size.h, variant_b, BLOCK_SUITS[block], rank, lang);
      char file[16];
      std::snprintf(file, sizeof file, "%02d.bmp", block * 13 + n);
      if (!write_file(cards / name / file, bmp4(size.w, size.h, palette, face_indexes(face)))) return false;
      // The bitmap's number is written without the leading zero of the file name. The path is
      // relative to the folder of the script, which lies beside the folder of the pictures.
      rc += std::to_string(block * 13 + n) + " BITMAP \"" + name + "/" + file + "\"\n";
    }
  rc += "STRINGTABLE\nBEGIN\n  1 \"" + std::string(lang.suit_letters) + "\"\nEND\n";
  return write_text(cards / (name + ".rc"), rc);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cardgen <output folder>\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code error;
  std::filesystem::create_directories(out / "cards", error);
  // Six languages in eight sizes make 48 sets. The first set that cannot be written ends the run,
  // and files already written stay.
  for (const language& lang : LANGUAGES)
    for (const card_size& size : SIZES)
      if (!write_card_set(out / "cards", size, lang)) {
        std::fprintf(stderr, "cardgen: cannot write %s-%c\n", size.base, lang.letter);
        return 1;
      }
  rgb greys[16];
  grey_palette(greys);
  for (int side : {20, 24, 28}) {
    const std::filesystem::path folder = out / "LIB" / "BITMAPS" / ("ROLE-" + std::to_string(side));
    // The result is not tested here: if the folder is missing, the first write_file into it fails
    // and ends the run with 1.
    std::filesystem::create_directories(folder, error);
    for (const role_icon& icon : ROLE_ICONS) {
      const canvas c = draw_role_icon(icon, side);
      if (!write_file(folder / (std::string(icon.name) + ".BMP"), bmp4(side, side, greys, icon_indexes(c, icon.dimmed ? 6 : 15)))) {
        std::fprintf(stderr, "cardgen: cannot write %s\n", icon.name);
        return 1;
      }
    }
  }
  return 0;
}
