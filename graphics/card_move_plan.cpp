// The steps of a card move and the rectangles of its save-under picture.
#include "graphics/card_move_plan.h"

#include <algorithm>
#include <cmath>

// Plans a card's glide as a list of pixel steps and works out which rectangles of the save-under
// picture each step touches. plan_card_path takes its speed from choose_step_length; the animation
// then feeds the steps' positions to rect_difference and kept_save_under. All of it is computed
// from the arguments alone.
int choose_step_length(int animation_step, double distance, double remaining, int screen_width) {
  int length = animation_step;
  if (distance >= screen_width / 4) {
    ++length;
  } else if (distance < screen_width / 10) {
    --length;
  }
  if (distance > 10) {
    const double percent = 100 * remaining / distance;
    if (percent < 2) {
      length -= 4;
    } else if (percent < 5) {
      length -= 3;
    } else if (percent < 10) {
      length -= 2;
    } else if (percent < 20) {
      length -= 1;
    }
  }
  return std::max(1, length);
}

std::vector<card_path_step> plan_card_path(int start_x, int start_y, int target_x, int target_y, int animation_step,
                                           int screen_width) {
  std::vector<card_path_step> steps;
  const double vx = target_x - start_x, vy = target_y - start_y;
  const double distance = std::hypot(vx, vy);
  // A move of no length has no direction: the card stays where it is.
  if (!(distance > 0)) return steps;
  const double ux = vx / distance, uy = vy / distance;
  double x = start_x, y = start_y, remaining = distance;
  int n = 0, length = 0;
  for (;;) {
    const double r = std::hypot(target_x - x, target_y - y);
    // Ends the loop as soon as the distance to the target would grow.
    if (r > remaining) break;
    remaining = r;
    ++n;
    // Truncated from the same doubles as the previous step's end, so the steps join without a gap;
    // the save-under picture depends on that.
    card_path_step s{static_cast<int>(x), static_cast<int>(y), 0, 0, false, 0};
    if (n == 1) length = choose_step_length(animation_step, distance, remaining, screen_width);
    // Four steps cover one length, which stays fixed until the count n starts again.
    x += ux * length / 4;
    y += uy * length / 4;
    // Within one length of the target the card jumps onto it, so rounding cannot leave it a pixel
    // off.
    const bool done = std::hypot(target_x - x, target_y - y) < length;
    if (done) x = target_x, y = target_y;
    s.x = static_cast<int>(x), s.y = static_cast<int>(y);
    s.pause = n > 3;
    s.length = length;
    if (s.pause) n = 0;
    steps.push_back(s);
    if (done) break;
  }
  return steps;
}

int rect_difference(const plain_rect& a, const plain_rect& b, plain_rect out[4]) {
  const int left = std::max(a.left, b.left), right = std::min(a.right, b.right);
  const int top = std::max(a.top, b.top), bottom = std::min(a.bottom, b.bottom);
  // Must come before the overlap test, which would otherwise return an empty a as one rectangle.
  if (a.left >= a.right || a.top >= a.bottom) return 0;
  if (left >= right || top >= bottom) {
    out[0] = a;
    return 1;
  }
  int count = 0;
  if (a.left < left) out[count++] = {a.left, a.top, left, a.bottom};
  if (right < a.right) out[count++] = {right, a.top, a.right, a.bottom};
  if (a.top < top) out[count++] = {left, a.top, right, top};
  if (bottom < a.bottom) out[count++] = {left, bottom, right, a.bottom};
  return count;
}

// For a 70 by 100 card moved by (3, -2) this gives {0, 2, 67, 100}. A move of a full card width or
// more gives an empty rectangle, so rect_difference then has the whole picture saved afresh.
plain_rect kept_save_under(int dx, int dy, int width, int height) {
  return {dx > 0 ? 0 : -dx, dy > 0 ? 0 : -dy, dx > 0 ? width - dx : width, dy > 0 ? height - dy : height};
}
