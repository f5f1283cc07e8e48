// Scoring of deals and the score sheet.
#pragma once

inline constexpr int SCORING_RUBBER = 0, SCORING_TEAMS = 1, SCORING_PAIRS = 2;

// Letters: 'I' first configuration pass (also the configured method), 'U'
// second pass, 'P' dialog and lessons. Returns false when the method was
// refused.
bool set_scoring_method(int method, char letter);
int get_scoring_method();
// Vulnerability from the rubber: 1 when North-South have a game, + 2 when
// East-West have one.
int rubber_vulnerability();
// Forgets that the current deal was scored.
void clear_deal_scored();
bool get_score_for_ew();
void set_score_for_ew(bool flag);

void reset_scoring_for_test();
