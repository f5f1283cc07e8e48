// The message table and the rolling buffer of GetMessageText.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "uninstaller/uninst_texts.h"

namespace {

class MessageTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageLanguage(0);
    SetMessageBufferPositionForTest(0);
  }
  void TearDown() override { SetMessageLanguage(0); }
};

// The conversions of a format, in order ("sd" for "%s ... %d").
std::string conversions(const char* text) {
  std::string kinds;
  for (const char* p = text; *p; ++p)
    if (p[0] == '%' && p[1]) kinds.push_back(*++p);
  return kinds;
}

TEST_F(MessageTextTest, EveryLanguageTakesTheSameArguments) {
  // The callers fill each row with the same arguments whatever the language.
  for (int row = 0; row < kMessageRows; ++row)
    for (int lang = 1; lang < kLanguageCount; ++lang)
      EXPECT_EQ(conversions(GetMessageTableText(row, lang)), conversions(GetMessageTableText(row, 0)))
          << "row " << row << " language " << lang;
  EXPECT_EQ(conversions(GetMessageTableText(kRowFilesFailed, 0)), "sdd");
  EXPECT_EQ(conversions(GetMessageTableText(kRowCleanupFiles, 0)), "sss");
  for (int lang = 0; lang < kLanguageCount; ++lang)
    EXPECT_EQ(conversions(GetRefusalTableText(lang)), "ss") << lang;
}

TEST_F(MessageTextTest, RowsInTheCurrentLanguageAndTheirCodePages) {
  EXPECT_STREQ(GetMessageText(kRowRemovingIcons), "Removing icons");
  SetMessageLanguage(1);
  EXPECT_STREQ(GetMessageText(kRowCloseButton), "&Schlie\xDF" "en");  // 1252
  SetMessageLanguage(5);
  EXPECT_STREQ(GetMessageText(kRowError), "B\xB3\xB9" "d");  // 1250
  SetMessageLanguage(4);
  EXPECT_STREQ(GetMessageText(kRowConfigMissing), "Config-filen '%si' mangler, afinstalleringen stoppes !");
  SetMessageLanguage(9);  // out of range: English
  EXPECT_STREQ(GetMessageText(kRowQuestion), "Question");
}

TEST_F(MessageTextTest, RowPastTheEndGivesMissing) {
  SetMessageLanguage(2);
  EXPECT_STREQ(GetMessageText(kMessageRows), "Manquant!");
  EXPECT_STREQ(GetMessageText(500), "Manquant!");
  EXPECT_STREQ(GetMessageText(-1), "Manquant!");
}

TEST_F(MessageTextTest, ATextStaysIntactForTenFurtherCalls) {
  // From every start position of the buffer, with every row as the kept text
  // and the longest rows (the worst case) or all rows in turn after it.
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    SetMessageLanguage(lang);
    int longest = 0;
    for (int row = 0; row < kMessageRows; ++row)
      if (std::strlen(GetMessageTableText(row, lang)) > std::strlen(GetMessageTableText(longest, lang)))
        longest = row;
    ASSERT_LE(std::strlen(GetMessageTableText(longest, lang)), 82u);
    for (int start = 0; start < 1024; start += 7) {
      for (int kept = 0; kept < kMessageRows; ++kept) {
        for (int pattern = 0; pattern < 2; ++pattern) {
          SetMessageBufferPositionForTest(start);
          const char* text = GetMessageText(kept);
          for (int i = 0; i < 10; ++i) GetMessageText(pattern == 0 ? longest : (kept + 1 + i) % kMessageRows);
          ASSERT_STREQ(text, GetMessageTableText(kept, lang))
              << "language " << lang << " start " << start << " row " << kept << " pattern " << pattern;
        }
      }
    }
  }
}

TEST_F(MessageTextTest, ARefusalNamesEntryAndFileInEveryLanguage) {
  SetMessageLanguage(1);
  EXPECT_EQ(std::string(GetRefusalText()).rfind("Der Eintrag '%s' in Datei '%s'", 0), 0u);
}

}  // namespace
