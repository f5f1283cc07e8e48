// The play window's card move: a played card glides from its hand to the
// table before the table shows it.
#include "graphics/card_animation.h"
#include "shell/play_window.h"

void TPlayWindow::AnimateCardMove(screen_point from, screen_point to, int card) {
  ::AnimateCardMove(card, POINT{from.x, from.y}, POINT{to.x, to.y});
}
