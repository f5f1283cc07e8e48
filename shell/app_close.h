// The application's close test and fast exit: what is saved when the
// program closes. Only the first two close tests save; the user may refuse
// the closing once in the save question.
#pragma once

// Traces the test, saves the configuration (when autosave is on and it
// changed, after asking when the preference says so), the preferences and
// the user's progress. A save that fails asks whether to try again or to
// quit without that file. False only when the user cancelled the question.
bool app_close_test();
// The fast exit saves the user's progress only; a failed save asks as above.
void app_fast_exit_saves();

void reset_app_close_for_test();
