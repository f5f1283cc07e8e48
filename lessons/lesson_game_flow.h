// What the game flow of the main window tells the lesson: the bidding
// starts or is skipped, the auction is over and the play begins, the play
// has ended.
#pragma once

// The bidding starts (skip false) or the user skips it: the step's sounds
// are made ready.
void prepare_train_bidding(bool skip);
// The auction is over: the items of the play part are taken over in one
// pass, without texts or stops.
void run_post_bid_steps();
// The play has ended (skip: the user asked for the solution): the result is
// recorded and the play explanations are shown again from their start.
void run_play_end_steps(bool skip);
// Whether the after-play question applies; with the outs the dialog is shown
// and tells whether to repeat the deal and whether the solution was asked for.
bool is_repeat_query(bool* repeat, bool* solution);
