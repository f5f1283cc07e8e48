// The path of a card gliding from a hand to the table: its steps, pauses
// and step lengths, and the rectangles that the save-under picture puts back
// and keeps at each step. Pure geometry in double arithmetic; pixel
// positions are truncated toward zero.
#pragma once

#include <vector>

struct card_path_step {
  int old_x, old_y;  // pixel position before the step
  int x, y;          // after it
  bool pause;        // a pause follows (after every fourth step)
  int length;        // the step length in force (chosen afresh after each pause)
};

// The step length at the first step after a pause: the animation step, one
// more for a long move, one less for a short one, shortened over the last
// fifth of the way; at least 1.
int choose_step_length(int animation_step, double distance, double remaining, int screen_width);

// Every step of a move from start to target (client points of the card's
// corner). A start on the target gives no step.
std::vector<card_path_step> plan_card_path(int start_x, int start_y, int target_x, int target_y, int animation_step,
                                           int screen_width);

struct plain_rect {
  int left, top, right, bottom;
  bool operator==(const plain_rect&) const = default;
};

// a less b as at most four rectangles (full-height side strips first, then
// the parts above and below b between them); gives the count written.
int rect_difference(const plain_rect& a, const plain_rect& b, plain_rect out[4]);

// The part of the save-under picture (card-sized, at the old place) that
// still lies under the card once it has moved by (dx, dy), in the picture's
// coordinates after the shift.
plain_rect kept_save_under(int dx, int dy, int width, int height);
