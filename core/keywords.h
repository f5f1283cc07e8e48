// Lesson keywords and the title of the current deal.
#pragma once

// The deal's title: at most 63 characters, blanks around it removed; null
// gives the empty title. Setting the title clears the subtitle.
void set_deal_title(const char* title, int count);
const char* get_deal_title();
