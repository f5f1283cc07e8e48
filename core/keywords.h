// The keyword table of lesson scripts, and the current deal's title and
// subtitle.
//
// Lesson scripts are written in their own language: the keywords are the
// upper-cased word-table rows of the current language. The table is built
// at the first lookup and built anew when a lookup finds another language
// current (a lesson in another language is read).
#pragma once

inline constexpr int KEYWORD_TABLE_MAX = 80;
inline constexpr int KEYWORD_COUNT = 51;  // keywords taken from the word table

// Results that are no keyword.
inline constexpr int KW_DASH_WORD = 210;  // a word beginning with '-'
inline constexpr int KW_UNKNOWN = 211;    // a comment or an unknown word

// An unknown word is kept in the table (so that it is reported once) cut to
// this many characters; longer words are looked up by the same cut form.
inline constexpr int KEYWORD_WORD_MAX = 63;

inline constexpr int DEAL_TITLE_MAX = 63;
inline constexpr int DEAL_SUBTITLE_MAX = 79;

// The code of a word of a lesson script: a keyword code, 210 or 211.
int lookup_keyword(const char* word);
// Adds an entry (the word copied) while the table holds fewer than 80;
// a full table prints the whole table on Syserr and adds nothing. The table
// is not sorted again here.
void add_keyword(int code, const char* word);
int get_keyword_count();

// The title is cut to 63 characters and the subtitle to 79, both without
// blanks around them. Setting the title clears the subtitle; `count` has no
// further effect.
void set_deal_title(const char* title, int count);
void set_deal_subtitle(const char* subtitle);
const char* get_deal_title();
const char* get_deal_subtitle();

// An empty table (to be filled at the next lookup) and empty titles.
void reset_keywords_for_test();
