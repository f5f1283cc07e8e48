// Scoring of deals and the score sheet.
#pragma once

inline constexpr int SCORING_RUBBER = 0, SCORING_TEAMS = 1, SCORING_PAIRS = 2;

int get_scoring_method();
// Vulnerability from the rubber: 1 when North-South have a game, + 2 when
// East-West have one.
int rubber_vulnerability();
// Forgets that the current deal was scored.
void clear_deal_scored();
