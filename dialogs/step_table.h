// The step table of the statistics dialog, filled from the lesson's steps.
#pragma once

// Empties the table; its storage stays.
void clear_step_table();
