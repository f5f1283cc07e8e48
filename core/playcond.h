// Lesson play conditions and prepared plays.
#pragma once

struct play_cond;
struct card_pattern;

bool check_play_cond(const play_cond* cond, int move);
int match_play_pattern(const card_pattern* pattern, int a, int b);
