// The keyword table of lesson scripts and the deal titles.
#include <string>

#include "core/keywords.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "tests/support/engine_fixture.h"

namespace {

class Keywords : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    alloc_pool_fix();  // the table must not take from the second fixed pool
  }
};

// Every keyword of an English lesson script.
TEST_F(Keywords, EnglishKeywords) {
  struct row {
    const char* word;
    int code;
  } rows[] = {
      {"DOCTYPE", 10},      {"SET", 11},           {"DEF", 130},          {"COLLECTION", 13},
      {"SCORING", 25},      {"DEAL", 30},          {"DEAL-TEXT", 32},     {"DEALER", 33},
      {"VULN", 34},         {"CARDS", 36},         {"TABLE", 40},         {"PLAYERS", 41},
      {"BIDS", 50},         {"CONTRACT", 51},      {"TRICK-PREP", 53},    {"TRICKS", 61},
      {"PAIR-RESULT", 65},  {"REMARK", 70},        {"NEXTFILE", 75},      {"IF", 80},
      {"END-IF", 81},       {"SECTION", 100},      {"DIVISION", 101},     {"STEP", 102},
      {"LEVEL", 104},       {"CATEGORY", 106},     {"WAV", 111},          {"PRINTTEXT", 113},
      {"PLAYTEXT", 114},    {"AUCTION", 115},      {"QUIZ", 120},         {"CARD-QUIZ", 121},
      {"CHOICE-QUIZ", 122}, {"QUIZEND", 123},      {"CASE", 124},         {"HINT", 125},
      {"BEFORE", 126},      {"AFTER", 127},        {"EXPLANATION", 132},  {"PRAISE", 133},
      {"LEAD", 134},        {"GOAL", 135},         {"PREP-PLAY", 136},    {"PROG-PLAY", 137},
      {"TRICK", 138},       {"PLAYHINT", 139},     {"END-PLAYHINT", 140}, {"RESULT", 141},
      {"SHOWPLAY", 142},    {"LOAD-PLAY", 143},    {"OVERVIEW", 144},     {"HEADING", 145},
      {"ELEM", 146},        {"OVERVIEW-END", 147},
  };
  for (const row& r : rows) EXPECT_EQ(lookup_keyword(r.word), r.code) << r.word;
  EXPECT_EQ(get_keyword_count(), 3 + KEYWORD_COUNT);
  EXPECT_EQ(sink.monitor_text, "");
}

// The words of other languages, upper-cased in the ASCII letters only, and
// the words that one language uses for two keywords: the lower code wins.
TEST_F(Keywords, KeywordsOfOtherLanguages) {
  struct row {
    int language;
    const char* word;
    int code;
  } rows[] = {
      {LANG_GERMAN, "NAECHSTE-DATEI", 75},     {LANG_GERMAN, "ZEIGESPIEL", 142},
      {LANG_FRENCH, "ENCH\xE8RES", 50},        {LANG_FRENCH, "SECTIONF", 100},
      {LANG_ITALIAN, "CLASSIFICA-COPPIE", 65}, {LANG_ITALIAN, "FINE-RIEPILOGO", 147},
      {LANG_DANISH, "STIK", 61},               {LANG_DANISH, "STIK-HIDTIL", 53},
      {LANG_DANISH, "M\xE5L", 135},            {LANG_POLISH, "PODPOWIED\x9F", 125},
      {LANG_POLISH, "END-PODPOWIED\x9F", 140}, {LANG_POLISH, "ZBI\xF3R", 13},
  };
  for (const row& r : rows) {
    reset_keywords_for_test();
    set_ui_language(r.language);
    EXPECT_EQ(lookup_keyword(r.word), r.code) << r.language << " " << r.word;
  }
  // One word for two codes takes one entry, and the trace says which code won.
  EXPECT_EQ(get_keyword_count(), 3 + KEYWORD_COUNT - 1);
  EXPECT_EQ(sink.monitor_count("unknown word"), 0);
  reset_keywords_for_test();
  set_ui_language(LANG_DANISH);
  set_monitor_entry(CH_DEBUG, 1, true, false, false);
  EXPECT_EQ(lookup_keyword("STIK"), 61);
  EXPECT_EQ(sink.monitor_count("keyword <STIK> is code 61 and 138, 61 kept\n"), 1);
}

TEST_F(Keywords, TableFollowsTheLanguageAndKeepsItsCase) {
  set_ui_language(LANG_GERMAN);
  EXPECT_EQ(lookup_keyword("GEBOTE"), 50);
  EXPECT_EQ(lookup_keyword("BIDS"), KW_UNKNOWN);
  EXPECT_EQ(lookup_keyword("BIDS"), KW_UNKNOWN);
  EXPECT_EQ(sink.monitor_count("... SCAN: unknown word <BIDS>\n"), 1);
  EXPECT_EQ(lookup_keyword("Gebote"), KW_UNKNOWN);  // byte-wise: the case counts

  // A lesson in another language: the table is built anew, in the same
  // storage, as often as the language changes.
  unsigned pool_before = pool_fix2_used();
  for (int i = 0; i < 50; ++i) {
    set_ui_language(LANG_ENGLISH);
    EXPECT_EQ(lookup_keyword("DEAL"), 30);
    EXPECT_EQ(lookup_keyword("SPIEL"), KW_UNKNOWN);
    set_ui_language(LANG_GERMAN);
    EXPECT_EQ(lookup_keyword("SPIEL"), 30);
  }
  EXPECT_EQ(get_keyword_count(), 3 + KEYWORD_COUNT);
  EXPECT_EQ(pool_fix2_used(), pool_before);
}

TEST_F(Keywords, CommentsAndDashWordsAreNoKeywords) {
  struct row {
    const char* word;
    int code;
  } rows[] = {{"**", KW_UNKNOWN}, {"** note", KW_UNKNOWN}, {"% x", KW_UNKNOWN},
              {".x", KW_UNKNOWN}, {"-x", KW_DASH_WORD},    {"-", KW_DASH_WORD},
              {nullptr, KW_UNKNOWN}};
  for (const row& r : rows) EXPECT_EQ(lookup_keyword(r.word), r.code) << (r.word ? r.word : "null");
  EXPECT_EQ(sink.monitor_text, "");  // none is reported
  EXPECT_EQ(lookup_keyword("*"), KW_UNKNOWN);  // a single star is an unknown word
  EXPECT_EQ(sink.monitor_count("unknown word <*>"), 1);
}

TEST_F(Keywords, QueryWordsAreReportedEachTimeAndNeverKept) {
  EXPECT_EQ(lookup_keyword("DEAL"), 30);
  int before = get_keyword_count();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lookup_keyword("?DEAL"), KW_UNKNOWN);
  EXPECT_EQ(sink.monitor_count("unknown word <?DEAL>"), 3);
  EXPECT_EQ(get_keyword_count(), before);
}

// A lesson full of junk cannot use up the fixed pool: unknown words are kept
// cut to 63 characters, and at most 80 entries are kept.
TEST_F(Keywords, JunkWordsAreBoundedAndAFullTableReportsAgain) {
  std::string long_word(300, 'X');
  EXPECT_EQ(lookup_keyword(long_word.c_str()), KW_UNKNOWN);
  EXPECT_EQ(lookup_keyword(long_word.c_str()), KW_UNKNOWN);
  EXPECT_EQ(sink.monitor_count("unknown word <" + std::string(63, 'X') + ">\n"), 1);

  unsigned pool_before = pool_fix2_used();
  // Words alike in their first 63 characters count as one.
  lookup_keyword((std::string(63, 'J') + "1").c_str());
  lookup_keyword((std::string(63, 'J') + "2").c_str());
  EXPECT_EQ(sink.monitor_count("unknown word <" + std::string(63, 'J') + ">\n"), 1);
  for (int i = 0; i < 100 && get_keyword_count() < KEYWORD_TABLE_MAX; ++i)
    lookup_keyword((std::to_string(i) + std::string(200, 'J')).c_str());
  EXPECT_LE(pool_fix2_used() - pool_before, unsigned(KEYWORD_TABLE_MAX * 64));

  sink.clear();
  EXPECT_EQ(lookup_keyword("ZZZ"), KW_UNKNOWN);
  EXPECT_EQ(lookup_keyword("ZZZ"), KW_UNKNOWN);
  EXPECT_EQ(sink.monitor_count("unknown word <ZZZ>"), 2);
  EXPECT_EQ(lookup_keyword("CARDS"), 36);  // the keywords still work
  EXPECT_EQ(get_keyword_count(), KEYWORD_TABLE_MAX);

  add_keyword(12, "EXTRA");
  EXPECT_EQ(sink.monitor_count("filein: too many keywords!\n"), 1);
  // The whole table, one line an entry.
  EXPECT_EQ(sink.monitor_count("00: k=211 0JJJ"), 1);
  EXPECT_EQ(sink.monitor_count(": k=127 AFTER\n"), 1);
  EXPECT_EQ(sink.monitor_count(": k=10 DOCTYPE\n"), 1);
  EXPECT_EQ(sink.monitor_count("79: k=211 " + std::string(63, 'X') + "\n"), 1);
  EXPECT_EQ(sink.monitor_count("EXTRA"), 0);
  EXPECT_EQ(get_keyword_count(), KEYWORD_TABLE_MAX);
}

TEST_F(Keywords, DealTitleAndSubtitle) {
  EXPECT_STREQ(get_deal_title(), "");
  EXPECT_STREQ(get_deal_subtitle(), "");

  std::string seventy;
  for (int i = 0; i < 70; ++i) seventy += static_cast<char>('a' + i % 26);
  set_deal_title(seventy.c_str(), 1);
  EXPECT_EQ(std::string(get_deal_title()), seventy.substr(0, 63));

  set_deal_subtitle(("  " + std::string(90, 's') + "  ").c_str());
  EXPECT_EQ(std::string(get_deal_subtitle()), std::string(79, 's'));

  set_deal_title("   Deal 7: the squeeze   ", 0);  // clears the subtitle
  EXPECT_STREQ(get_deal_title(), "Deal 7: the squeeze");
  EXPECT_STREQ(get_deal_subtitle(), "");

  set_deal_subtitle("  East leads  ");
  EXPECT_STREQ(get_deal_subtitle(), "East leads");
  set_deal_title(nullptr, 0);
  EXPECT_STREQ(get_deal_title(), "");
  set_deal_title("    ", 0);
  EXPECT_STREQ(get_deal_title(), "");
}

}  // namespace
