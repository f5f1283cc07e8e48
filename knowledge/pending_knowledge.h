// Functions of the hand and play knowledge that the game core calls.
// Pending: their definitions in pending_knowledge.cpp only trace.
#pragma once

void change_cards_know(int seat1, int card1, int seat2, int card2);
