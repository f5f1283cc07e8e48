#include "core/keywords.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/gamelog.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/monitor.h"

namespace {

struct keyword_entry {
  int code;
  const char* word;
};

// The keywords taken from the word table: code and row.
struct keyword_row {
  int code;
  int row;
};

constexpr keyword_row KEYWORD_ROWS[KEYWORD_COUNT] = {
    {13, 26},   {25, 13},   {30, 0},    {32, 4},    {33, 5},    {34, 6},    {36, 21},   {40, 3},
    {41, 30},   {50, 23},   {51, 8},    {53, 9},    {61, 10},   {65, 15},   {70, 25},   {75, 17},
    {80, 161},  {81, 162},  {100, 170}, {101, 171}, {102, 172}, {104, 212}, {106, 177}, {111, 176},
    {113, 174}, {114, 175}, {115, 192}, {120, 182}, {121, 183}, {122, 184}, {123, 186}, {124, 163},
    {125, 185}, {126, 168}, {127, 169}, {132, 190}, {133, 191}, {134, 44},  {135, 193}, {136, 197},
    {137, 198}, {138, 194}, {139, 195}, {140, 196}, {141, 14},  {142, 210}, {143, 211}, {144, 199},
    {145, 200}, {146, 201}, {147, 202}};

constexpr keyword_entry BUILT_IN[] = {{10, "DOCTYPE"}, {11, "SET"}, {130, "DEF"}};
constexpr int BUILT_IN_COUNT = sizeof BUILT_IN / sizeof BUILT_IN[0];

struct keyword_state {
  keyword_entry entries[KEYWORD_TABLE_MAX];
  // The words of the entries after the built-in ones, by the count at which
  // they were added: a rebuilt table reuses the same storage.
  char words[KEYWORD_TABLE_MAX][KEYWORD_WORD_MAX + 1];
  int count;
  bool filled;
  int language;  // the language whose words the table holds
};

keyword_state g_kw = {{BUILT_IN[0], BUILT_IN[1], BUILT_IN[2]}, {}, BUILT_IN_COUNT, false, 0};

struct title_state {
  char title[DEAL_TITLE_MAX + 1];
  char subtitle[DEAL_SUBTITLE_MAX + 1];
};

title_state g_titles;

// Byte-wise order of the words; equal words in the order of their codes,
// so that a search finds the lowest code.
bool compare_keywords(const keyword_entry& a, const keyword_entry& b) {
  int c = std::strcmp(a.word, b.word);
  return c != 0 ? c < 0 : a.code < b.code;
}

void sort_keywords() { std::sort(g_kw.entries, g_kw.entries + g_kw.count, compare_keywords); }

void start_table() {
  for (int i = 0; i < BUILT_IN_COUNT; ++i) g_kw.entries[i] = BUILT_IN[i];
  g_kw.count = BUILT_IN_COUNT;
  g_kw.filled = false;
}

const keyword_entry* find_entry(const char* word) {
  keyword_entry key{-1, word};
  const keyword_entry* end = g_kw.entries + g_kw.count;
  const keyword_entry* it =
      std::lower_bound(static_cast<const keyword_entry*>(g_kw.entries), end, key, compare_keywords);
  return (it != end && std::strcmp(it->word, word) == 0) ? it : nullptr;
}

// Adds the keywords of the word table in the current language. Some
// languages use one word for two keywords (Danish "STIK" for tricks and
// trick, Polish "PODPOWIEDz" for hint and play hint): the lower code keeps
// the word.
void fill_table() {
  g_kw.filled = true;
  g_kw.language = get_ui_language();
  for (const keyword_row& k : KEYWORD_ROWS) {
    const char* word = get_word_upper(k.row);
    keyword_entry* same = nullptr;
    for (int i = 0; i < g_kw.count; ++i)
      if (std::strcmp(g_kw.entries[i].word, word) == 0) same = &g_kw.entries[i];
    if (same) {
      int kept = std::min(same->code, k.code);
      monitor_print(CH_DEBUG, "keyword <%s> is code %d and %d, %d kept\n", word, same->code, k.code,
                    kept);
      same->code = kept;
      continue;
    }
    add_keyword(k.code, word);
  }
  sort_keywords();
}

void report_unknown(const char* word) {
  char text[KEYWORD_WORD_MAX + 40];
  std::snprintf(text, sizeof text, "... SCAN: unknown word <%s>\n", word);
  if (!(is_logging_enabled() && write_log_note(text))) monitor_print(CH_SYSERR, "%s", text);
}

void set_trimmed(char* target, size_t size, const char* text) {
  if (!text) text = "";
  while (*text == ' ') ++text;
  copy_text_bounded(target, size, text);
  trim_blanks(target);
}

}  // namespace

void add_keyword(int code, const char* word) {
  if (!word) return;
  if (g_kw.count >= KEYWORD_TABLE_MAX) {
    monitor_print(CH_SYSERR, "filein: too many keywords!\n");
    for (int i = 0; i < g_kw.count; ++i)
      monitor_print(CH_SYSERR, "%02d: k=%d %s\n", i, g_kw.entries[i].code, g_kw.entries[i].word);
    return;
  }
  char* copy = g_kw.words[g_kw.count];
  copy_text_bounded(copy, KEYWORD_WORD_MAX + 1, word);
  g_kw.entries[g_kw.count++] = {code, copy};
}

int lookup_keyword(const char* word) {
  if (!word) return KW_UNKNOWN;
  if (std::strncmp(word, "**", 2) == 0 || word[0] == '%' || word[0] == '.') return KW_UNKNOWN;
  if (word[0] == '-') return KW_DASH_WORD;
  // A lesson in another language than the table's gets a table of its own.
  if (g_kw.filled && g_kw.language != get_ui_language()) start_table();
  if (!g_kw.filled) fill_table();

  // Unknown words are kept cut, so every word is looked up in its cut form.
  char key[KEYWORD_WORD_MAX + 1];
  copy_text_bounded(key, sizeof key, word);
  if (const keyword_entry* e = find_entry(key)) return e->code;

  report_unknown(key);
  if (key[0] != '?' && g_kw.count < KEYWORD_TABLE_MAX) {
    add_keyword(KW_UNKNOWN, key);
    sort_keywords();
  }
  return KW_UNKNOWN;
}

int get_keyword_count() { return g_kw.count; }

void set_deal_title(const char* title, int /*count*/) {
  set_trimmed(g_titles.title, sizeof g_titles.title, title);
  g_titles.subtitle[0] = '\0';
}

void set_deal_subtitle(const char* subtitle) {
  set_trimmed(g_titles.subtitle, sizeof g_titles.subtitle, subtitle);
}

const char* get_deal_title() { return g_titles.title; }
const char* get_deal_subtitle() { return g_titles.subtitle; }

void reset_keywords_for_test() {
  start_table();
  g_titles = title_state{};
}
