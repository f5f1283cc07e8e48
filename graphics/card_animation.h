// A played card gliding across the play window from its hand to its place
// on the table, with a save-under picture so that nothing is repainted.
#pragma once

#include <windows.h>

// Moves the hand set's picture of card from start to target (screen points
// of the card's top-left corner) over the play window; returns once it has
// arrived. The card stays drawn at the target. A start on the target, no
// play window or no card set: nothing is drawn.
void AnimateCardMove(int card, POINT start, POINT target);
// The same over any window, the points in its client coordinates.
void AnimateCardMoveIn(HWND window, int card, POINT start, POINT target);
