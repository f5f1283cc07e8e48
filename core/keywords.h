// Lesson keywords and the title of the current deal.
#pragma once

// The deal's title (at most 63 characters) and subtitle (at most 79),
// blanks around them removed; null gives the empty text. Setting the title
// clears the subtitle.
void set_deal_title(const char* title, int count);
void set_deal_subtitle(const char* subtitle);
const char* get_deal_title();
const char* get_deal_subtitle();
