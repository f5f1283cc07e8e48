// The updater's language table: selection by exact code, the row past the
// end, and the code pages of the columns.
#include <gtest/gtest.h>

#include <string>

#include "src/update/langtext.h"
#include "src/update/trace.h"

namespace {

// Updater traces stay out of the test output.
const bool quiet_traces = (SetTraceStream(nullptr), true);

// The chosen language outlives a test, so it is put back to English both before and after each
// one; otherwise results would depend on the order of the tests.
class LangTextTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCurrentLanguage("eng"); }
  void TearDown() override { SetCurrentLanguage("eng"); }
};

TEST_F(LangTextTest, SelectsOnlyTheExactLowerCaseCodes) {
  EXPECT_STREQ(GetLangText(LT_EXIT), "E&xit");
  // None of these codes is known, so each leaves the index at 0, the English that SetUp chose.
  // Case, length and a trailing space all count.
  for (const char* code : {"ENG", "en", "de", "DEU", "deu ", "", "xyz"}) {
    SetCurrentLanguage(code);
    EXPECT_EQ(GetCurrentLanguage(), 0) << code;
  }
  SetCurrentLanguage(nullptr);
  EXPECT_EQ(GetCurrentLanguage(), 0);

  // The order is that of the table's columns, as the position here is compared with the language
  // index. A new language needs its code here too, since the loop runs to LANGUAGE_COUNT.
  const char* codes[] = {"eng", "deu", "fra", "ita", "dan", "pol"};
  for (int l = 0; l < LANGUAGE_COUNT; ++l) {
    SetCurrentLanguage(codes[l]);
    EXPECT_EQ(GetCurrentLanguage(), l);
    EXPECT_STREQ(GetLangText(LT_LANGUAGE_CODE), codes[l]);
  }
  // An unknown code keeps the language chosen before.
  SetCurrentLanguage("ENG");
  // The loop above ended on Polish. Still finding "pol" shows that the choice is kept, which the
  // checks made in English could not tell from a fallback to column 0.
  EXPECT_STREQ(GetLangText(LT_LANGUAGE_CODE), "pol");
}

TEST_F(LangTextTest, RowPastTheEndGivesMissingInTheCurrentLanguage) {
  EXPECT_STREQ(GetLangText(LT_ROW_COUNT), "Missing!");
  EXPECT_STREQ(GetLangText(1000), "Missing!");
  EXPECT_STREQ(GetLangText(-1), "Missing!");
  SetCurrentLanguage("deu");
  EXPECT_STREQ(GetLangText(LT_ROW_COUNT), "Fehlt!");
  SetCurrentLanguage("pol");
  // Row 17 has to stay past the end of the table for this to hold. The literal is split because
  // "c" is a hex digit and would be read as part of the escape.
  EXPECT_STREQ(GetLangText(17), "Brakuj\xB9" "cy!");
}

TEST_F(LangTextTest, ColumnsAreInTheirWindowsCodePages) {
  SetCurrentLanguage("deu");
  EXPECT_STREQ(GetLangText(LT_EXIT), "&Ende");
  // Split after \xFC for the same reason: "f" and "g" follow, and "f" would extend the escape.
  EXPECT_STREQ(GetLangText(LT_LOOK), "&Pr\xFC" "fen auf verf\xFC" "gbare Updates");
  SetCurrentLanguage("fra");
  EXPECT_STREQ(GetLangText(LT_ABORT_QUESTION), "La mise \xE0 jour est en cours. Souhaitez-vous l\x92interrompre ?");
  SetCurrentLanguage("dan");
  EXPECT_STREQ(GetLangText(LT_QUESTION), "Sp\xF8rgsm\xE5l");
  SetCurrentLanguage("pol");
  EXPECT_STREQ(GetLangText(LT_EXIT), "Wyjd\x9F");
  EXPECT_STREQ(GetLangText(LT_COPYING), "Skopiowa\xE6 pliku %s");
}

TEST_F(LangTextTest, EveryCellIsSetAndMultiLineTextsUseCrLf) {
  const char* codes[] = {"eng", "deu", "fra", "ita", "dan", "pol"};
  for (const char* code : codes) {
    SetCurrentLanguage(code);
    for (int row = 0; row < LT_ROW_COUNT; ++row) {
      // This has to stop the test on null, because the next line builds a std::string from the
      // pointer.
      ASSERT_NE(GetLangText(row), nullptr);
      EXPECT_GT(std::string(GetLangText(row)).size(), 0u) << code << " row " << row;
    }
    // These two rows must hold at least one line break, and each LF in them must follow a CR.
    for (int row : {LT_INTRODUCTION, LT_FINISHED_RESTART}) {
      std::string text = GetLangText(row);
      EXPECT_NE(text.find("\r\n"), std::string::npos);
      for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
          EXPECT_EQ(text[i - 1], '\r') << code << " row " << row;
        }
      }
    }
    // A translation that drops the %s would have no place for its argument.
    EXPECT_NE(std::string(GetLangText(LT_DOWNLOADING)).find("%s"), std::string::npos);
    EXPECT_NE(std::string(GetLangText(LT_COPYING)).find("%s"), std::string::npos);
  }
}

}  // namespace
