// Card-choice records: the analysis record that the check, hint and claim
// modes of the card choice leave for the user's play.
#pragma once

// Marks the stored analysis of the user's play as out of date (a setting it
// depends on changed).
void invalidate_user_play_info();
