/*
 * Pins the exact bytes the language code gives for calls, cards, names, dates and table words, and
 * the codes it reads back from typed text. The current language is shared state: a test switches
 * it, then calls accessors whose results change with it, and does not switch back at the end.
 * Several tests begin by expecting English, so they rely on the fixture for that start. Some
 * results also depend on the game form, the contract, a preference bit or a monitor channel, which
 * the tests set through the engine's setters. The tests near the end cover how a temporary English
 * phase saves and gives back the language, and the layout of a traced deal.
 */
#include <cstring>
#include <ctime>
#include <string>

#include "core/auction.h"
#include "core/config.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/monitor.h"
#include "tests/support/engine_fixture.h"

namespace {

using LanguageTest = EngineTest;

// Copies the text, so that comparisons go by content and not by pointer. A null result becomes
// "(null)" and fails as a readable mismatch; building a std::string from a null pointer is
// undefined.
std::string s(const char* text) { return text ? std::string(text) : std::string("(null)"); }

// Makes a language current for the rest of the test.
void use_language(int language) { set_ui_language(language); }

}  // namespace

// The checks the game relies on, byte for byte.
TEST_F(LanguageTest, KeyTextsByteExact) {
  // A bid is coded as level * 16 + strain, with clubs 0 up to notrump 4: 0x14 is level 1, strain
  // 4. The style letter decides case and padding.
  EXPECT_EQ(s(call_text(0x14, 'P')), "1NT");
  EXPECT_EQ(s(call_text(0x10, 'p')), "1c ");
  // A card is rank * 4 + suit, with the two as rank 0 and clubs as suit 0. The ace of spades is 12
  // * 4 + 3 = 51.
  EXPECT_EQ(s(card_text(51)), "sA");
  EXPECT_EQ(parse_card_text("As"), 51);
  EXPECT_EQ(parse_card_text("sA"), 51);
  // Row 500 lies outside the table and falls back to the text of row 222.
  EXPECT_EQ(s(get_word(500)), s(get_word(222)));

  // The outputs start at -1, a value the parser does not give here, so a skipped write shows.
  // After the bracket A adds 1 and n adds 2, which makes flags 3.
  int level = -1, strain = -1, flags = -1;
  EXPECT_EQ(parse_call_text("2H[An", false, &level, &strain, &flags), 0x22);
  EXPECT_EQ(level, 2);
  EXPECT_EQ(strain, HEARTS);
  EXPECT_EQ(flags, 3);
  // With points asked for, a bare number is an announcement coded from 192 up: 192 + 27 = 219.
  EXPECT_EQ(parse_call_text("27", true), 219);

  // Doubling is 1, 2 or 4, not a count of the X letters. The third X in the text changes nothing:
  // the value stays 4.
  int contract = -1, doubling = -1;
  EXPECT_EQ(parse_contract_text("4 S X X X", &contract, &doubling), 0x43);
  EXPECT_EQ(contract, 0x43);
  EXPECT_EQ(doubling, 4);

  use_language(LANG_GERMAN);
  EXPECT_EQ(s(call_text(5, 'x')), " K ");
  EXPECT_EQ(s(card_text(51)), "pA");

  use_language(LANG_FRENCH);
  EXPECT_EQ(s(call_words(0x21)), "2 Carreaux");
  EXPECT_EQ(s(get_word_colon(14)), "R\xE9sultat :");
}

// Codes outside the bids have their own texts: 5 double, 6 redouble, 7 pass, and 192 to 232 for 0
// to 40 points, so 200 prints 8. 255 prints dashes, and a strain without a name, as in 0x18,
// prints question marks after its level.
TEST_F(LanguageTest, CallTextStyles) {
  struct row {
    int call;
    char style;
    const char* text;
  };
  const row rows[] = {
      {255, 'P', "---"},       {200, 's', " 8 "},       {200, 'P', "8"},
      {232, 'x', "40 "},       {5, 'Q', " X "},         {5, 'g', "double"},
      {5, 'x', " D "},         {5, 'P', " x "},         {6, 'Q', " XX"},
      {6, 'l', "redbl."},      {6, 'x', " RD"},         {6, 'p', " xx"},
      {7, 'Q', " P "},         {7, 'l', "pass"},        {7, 'q', " p "},
      {7, 'x', " P "},         {7, 's', " - "},         {0x10, 'P', "1C "},
      {0x14, 'p', "1nt"},      {0x10, 'f', "1 \\sC "},  {0x34, 'g', "3NT"},
      {0x23, 's', "2 S "},     {0x23, 'x', "2 S "},     {0x14, 's', "1NT"},
      {0x12, 't', "1H "},      {0x71, 'Q', "7D "},      {0x18, 'P', "1??"},
  };
  for (const row& r : rows) EXPECT_EQ(s(call_text(r.call, r.style)), r.text) << r.call << r.style;

  use_language(LANG_GERMAN);
  EXPECT_EQ(s(call_text(0x14, 'p')), "1sa");
  EXPECT_EQ(s(call_text(6, 'g')), "Rektr.");
  // Hearts is written C in German, so this text equals the one for English clubs in the same
  // style. The text alone does not tell the strain; the language must be known too.
  EXPECT_EQ(s(call_text(0x12, 'f')), "1 \\sC ");
  use_language(LANG_POLISH);
  EXPECT_EQ(s(call_text(7, 'l')), "pas");
  EXPECT_EQ(s(call_text(0x44, 'P')), "4BA");
}

// The text is cut to three characters. The mark takes the third place if that is blank or absent,
// otherwise the fourth, and blanks fill up to four: "1nt" gives "1nt~", "1c " gives "1c~ ", and
// "8" gives "8 ~ ".
TEST_F(LanguageTest, CallTextMarkedIsFourCharacters) {
  EXPECT_EQ(s(call_text_marked(0x14, 'p', false)), "1nt ");
  EXPECT_EQ(s(call_text_marked(0x14, 'p', true)), "1nt~");
  EXPECT_EQ(s(call_text_marked(0x10, 'p', true)), "1c~ ");
  EXPECT_EQ(s(call_text_marked(7, 'l', false)), "pas ");  // "pass" cut after three
  EXPECT_EQ(s(call_text_marked(5, 'g', true)), "dou~");
  EXPECT_EQ(s(call_text_marked(200, 'P', true)), "8 ~ ");  // short texts are padded
  EXPECT_EQ(s(call_text_marked(212, 'P', false)), "20  ");
}

TEST_F(LanguageTest, CallWordsAndPlurals) {
  EXPECT_EQ(s(call_words(0x22)), "2 Hearts");
  // The plural follows the level: from 2 up the strain name takes its plural form, while level 1
  // keeps the singular.
  EXPECT_EQ(s(call_words(0x34)), "3 Notrumps");
  EXPECT_EQ(s(call_words(0x11)), "1 Diamond");
  EXPECT_EQ(s(call_words(6)), "Redouble");
  // A points announcement gives its number and a blank, with no noun: 203 - 192 = 11.
  EXPECT_EQ(s(call_words(203)), "11 ");

  use_language(LANG_FRENCH);
  EXPECT_EQ(s(call_words(0x22)), "2 Coeurs");
  EXPECT_EQ(s(call_words(0x11)), "1 Carreau");
  // Plurals come per language and strain, not from an added letter: French notrump stays the same
  // at level 2, while Coeur gains an s and Carreau an x.
  EXPECT_EQ(s(call_words(0x24)), "2 Sans-Atout");
  EXPECT_EQ(s(call_words(7)), "Passe");

  use_language(LANG_GERMAN);
  EXPECT_EQ(s(call_words(0x22)), "2 Coeur");
  // The old flags are kept to be put back at the end, and the switch is added with OR so that the
  // other preference bits stay as they were.
  uint32_t saved = get_preference_flags2();
  set_preference_flags2(saved | PREF2_HERZ_STATT_COEUR);
  EXPECT_EQ(s(call_words(0x22)), "2 Herz");
  EXPECT_EQ(s(call_words(0x23)), "2 Pik");
  use_language(LANG_ENGLISH);
  EXPECT_EQ(s(call_words(0x22)), "2 Hearts");  // only German reads the switch
  set_preference_flags2(saved);
}

TEST_F(LanguageTest, ParseCallText) {
  struct row {
    const char* text;
    bool points;
    int call;
    int flags;
  };
  // With points on, "5H" is still a bid because a strain letter follows the digit, and "-" is
  // still a pass. "55" is limited to 40 points, code 232. "1Z" has a level but no strain, so its
  // code is 1 * 16 + 255 = 271, which is not the same as NO_CALL.
  const row rows[] = {
      {"1NT!", false, 0x14, 1},  {" 1C", false, 0x10, 0},   {"1c(!", false, 0x10, 1},
      {"3S~", false, 0x33, 1},   {"2D[A", false, 0x21, 1},  {"2D[I", false, 0x21, 8},
      {"2D[sN", false, 0x21, 10}, {"XX", false, 6, 0},      {"x!", false, 5, 1},
      {"p", false, 7, 0},        {"-", false, 7, 0},        {"1N", false, 0x14, 0},
      {"27", true, 219, 0},      {"5", true, 197, 0},       {"5 ", true, 197, 0},
      {"55", true, 232, 0},      {"5H", true, 0x52, 0},     {"-", true, 7, 0},
      {"1Z", false, 16 + 255, 0},
  };
  for (const row& r : rows) {
    int flags = -1;
    // Level and strain are passed as null here: an output the caller does not need may be left
    // out.
    EXPECT_EQ(parse_call_text(r.text, r.points, nullptr, nullptr, &flags), r.call) << r.text;
    EXPECT_EQ(flags, r.flags) << r.text;
  }

  // The Mini game form reads numbers as point announcements.
  set_gmode(GM_MINI);
  // The game form overrides the false argument: "12" becomes 192 + 12 = 204. The next call, in
  // another form, reads the same text as a bid again.
  EXPECT_EQ(parse_call_text("12", false), 204);
  set_gmode(GM_PLAY);
  EXPECT_EQ(parse_call_text("12", false), 16 + 255);  // level 1, no strain letter '2'

  use_language(LANG_GERMAN);
  // SA is notrump and P is spades in German, so the strain letters follow the current language.
  EXPECT_EQ(parse_call_text("3SA", false), 0x34);
  EXPECT_EQ(parse_call_text("4P", false), 0x43);
}

// The level digit has to come first: "?1" fails although it holds a digit. The outputs are still
// written on failure, as level 0, strain 255 and flags 0, so a caller does not see its old values.
// A lone "!" sets no flag either.
TEST_F(LanguageTest, ParseCallTextWithoutLevelDigitIsNoCall) {
  for (const char* text : {"ZZ", "AC", "!", "", " ", "?1"}) {
    int level = -1, strain = -1, flags = -1;
    EXPECT_EQ(parse_call_text(text, false, &level, &strain, &flags), NO_CALL) << text;
    EXPECT_EQ(level, 0) << text;
    EXPECT_EQ(strain, 255) << text;
    EXPECT_EQ(flags, 0) << text;
  }
  EXPECT_EQ(parse_call_text(nullptr, false), NO_CALL);
}

// Three outcomes have to be kept apart: a bid code, 7 for a passed-out deal, and 0 for no
// contract. A wrong level or strain letter, as in "8S" or "4Z", counts as passed out, while a
// missing strain, as in "4", gives 0. Doubling is written as 1 in these cases too.
TEST_F(LanguageTest, ParseContractText) {
  struct row {
    const char* text;
    int contract;
    int doubling;
  };
  // Blanks are dropped before the 15 characters are counted. In the row with the long gap the X is
  // the third character kept and doubles. In the last row it is the sixteenth, so it is lost and
  // the doubling stays 1.
  const row rows[] = {
      {"4 S X X X", 0x43, 4}, {"3NT", 0x34, 1},   {"3N\tx", 0x34, 2}, {"7c", 0x70, 1},
      {"PASS", 7, 1},         {"8S", 7, 1},       {"4Z", 7, 1},       {"4", 0, 1},
      {"", 0, 1},             {"  2  h  ", 0x22, 1},
      // Blanks do not count; at most 15 characters are kept.
      {"1S             X", 0x13, 2}, {"1S4567890123456X", 0x13, 1},
  };
  for (const row& r : rows) {
    int contract = -1, doubling = -1;
    EXPECT_EQ(parse_contract_text(r.text, &contract, &doubling), r.contract) << r.text;
    EXPECT_EQ(contract, r.contract) << r.text;
    EXPECT_EQ(doubling, r.doubling) << r.text;
  }
  EXPECT_EQ(parse_contract_text(nullptr), 0);
  use_language(LANG_DANISH);
  EXPECT_EQ(parse_contract_text("3UT"), 0x34);
}

// Output puts the suit letter first, but input is accepted in both orders and in either case.
TEST_F(LanguageTest, CardTexts) {
  EXPECT_EQ(s(card_text(0)), "c2");
  EXPECT_EQ(s(card_text(255)), "??");
  EXPECT_EQ(s(card_text(-1)), "??");
  // Rank 13, one above the ace, has the letter Y: 13 * 4 + 0 = 52. Code 64 would be rank 16, which
  // has no letter, so the whole text becomes question marks.
  EXPECT_EQ(s(card_text(52)), "cY");
  EXPECT_EQ(s(card_text(64)), "??");

  struct row {
    const char* text;
    int card;
  };
  // N is a strain letter but no suit, so "NA" and "AN" are refused. Y is refused here too,
  // although the rank parser knows it: text cannot produce the extra rank.
  const row rows[] = {{"As", 51}, {"sA", 51}, {"c2", 0}, {"Td", 33}, {"HK", 46}, {"Z9", 255},
                      {"NA", 255}, {"AN", 255}, {"Ys", 255}, {"s", 255}, {"", 255}};
  for (const row& r : rows) EXPECT_EQ(parse_card_text(r.text), r.card) << r.text;
  EXPECT_EQ(parse_card_text(nullptr), NO_CARD);

  use_language(LANG_GERMAN);
  EXPECT_EQ(parse_card_text("pA"), 51);
  // K stands for both the king and diamonds in German. One letter of each kind is needed, and "KK"
  // satisfies both.
  EXPECT_EQ(parse_card_text("KK"), make_card(RANK_KING, DIAMONDS));
  // C means clubs in English but hearts in German, so the same letter gives another suit after a
  // language change.
  EXPECT_EQ(parse_card_text("ZC"), make_card(RANK_TEN, HEARTS));
  use_language(LANG_FRENCH);
  EXPECT_EQ(s(card_text(make_card(RANK_JACK, CLUBS))), "tV");
}

// An index outside a table gives question marks instead of reading past its end. Their number
// differs from table to table and is not the padded width, so layout code can count on the width
// only for valid indexes.
TEST_F(LanguageTest, NamesPaddedTrimmedAndFallbacks) {
  EXPECT_EQ(s(strain_name(8)), "?????");
  EXPECT_EQ(s(strain_name_padded(-1)), "????? ");
  EXPECT_EQ(s(strain_name_padded(0)), "Club      ");
  EXPECT_EQ(s(strain_abbrev(4)), "NT");
  EXPECT_EQ(s(strain_abbrev(8)), "??");
  EXPECT_EQ(s(seat_name(3)), "West");
  EXPECT_EQ(s(seat_name(255)), "????");
  EXPECT_EQ(s(view_name(2)), "when needed  ");
  EXPECT_EQ(s(view_name(3)), "?????????");
  // Some accessors have no unpadded form and return their trailing blanks as part of the name, as
  // here and in view_name.
  EXPECT_EQ(s(cheating_name(1)), "Computer_opponent ");
  EXPECT_EQ(s(cheating_name(7)), "???????");
  EXPECT_EQ(s(gmode_name_padded(1)), "Tournament  ");
  EXPECT_EQ(s(gmode_name_padded(3)), "??????????");
  EXPECT_EQ(s(scoring_name(1, false)), "Team (IMP)");
  EXPECT_EQ(s(scoring_name(1, true)), "IMP");
  EXPECT_EQ(s(scoring_name(3, true)), "???????");
  EXPECT_EQ(s(scoring_long_name(2)), "Pair tourn.  ");
  EXPECT_EQ(s(player_kind_name(2)), "Computer");
  EXPECT_EQ(s(player_kind_name_padded(0)), "Human        ");
  EXPECT_EQ(s(vulnerability_name(0, false)), "---  ");
  EXPECT_EQ(s(vulnerability_name(2, false)), "E/W  ");
  // The second argument picks the short form, without slash or padding.
  EXPECT_EQ(s(vulnerability_name(1, true)), "NS");
  EXPECT_EQ(s(vulnerability_name(4, false)), "????");
  EXPECT_EQ(s(side_name(1)), "E/W");
  EXPECT_EQ(s(side_name(2)), "???");
  EXPECT_EQ(s(contract_kind_name(1)), "Notrump");
  EXPECT_EQ(s(contract_kind_name_padded(0)), "Suit   ");
  EXPECT_EQ(s(contract_kind_name(2)), "????");
  EXPECT_EQ(s(step_kind_name(1)), "Guided Play");
  EXPECT_EQ(s(step_kind_plural_name(2)), "Quizzes          ");
  EXPECT_EQ(s(step_kind_name_padded(4)), "???");

  use_language(LANG_FRENCH);
  // The strain names run on past notrump with the call numbers, so index 7 is the pass.
  EXPECT_EQ(s(strain_name(7)), "Passe");
  EXPECT_EQ(s(seat_name_padded(3)), "Ouest   ");
  EXPECT_EQ(s(step_kind_name(0)), "Donne d'exercice");
  use_language(LANG_GERMAN);
  // The literal is split because d is a hex digit: written in one piece, the escape would swallow
  // it. The Polish texts with "cy" are split for the same reason.
  EXPECT_EQ(s(seat_name_padded(2)), "S\xFC" "d     ");
  EXPECT_EQ(s(step_kind_name(1)), "gef\xEChrtes Spiel");
  EXPECT_EQ(s(side_name(1)), "O/W");
  use_language(LANG_ITALIAN);
  EXPECT_EQ(s(step_kind_plural_name(3)), "Tutorials        ");
  use_language(LANG_DANISH);
  EXPECT_EQ(s(seat_name(1)), "\xD8st");
  EXPECT_EQ(s(vulnerability_name(2, false)), "\xD8/V  ");
  use_language(LANG_POLISH);
  EXPECT_EQ(s(seat_name(0)), "North");
  EXPECT_EQ(s(player_kind_name(0)), "Cz\xB3owiek");
  EXPECT_EQ(s(cheating_name(3)), "Rozgrywaj\xB9" "cy ");
}

// Every padded accessor gives exactly its width in every language.
TEST_F(LanguageTest, PaddedEntriesHaveTheirWidthInEveryLanguage) {
  for (int language = 0; language < LANGUAGE_COUNT; ++language) {
    use_language(language);
    // The index runs to 8 and not to 5, since these tables also hold the calls that follow the
    // five strains.
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(std::strlen(strain_abbrev(i)), 2u);
      EXPECT_EQ(std::strlen(strain_name_padded(i)), 10u);
    }
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(std::strlen(seat_name_padded(i)), 8u);
      EXPECT_EQ(std::strlen(step_kind_name_padded(i)), 16u);
      EXPECT_EQ(std::strlen(step_kind_plural_name(i)), 17u);
      EXPECT_EQ(std::strlen(vulnerability_name(i, false)), 5u);
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(std::strlen(view_name(i)), 13u);
      EXPECT_EQ(std::strlen(gmode_name_padded(i)), 12u);
      EXPECT_EQ(std::strlen(scoring_long_name(i)), 13u);
      EXPECT_EQ(std::strlen(player_kind_name_padded(i)), 13u);
    }
    for (int i = 0; i < 2; ++i) EXPECT_EQ(std::strlen(contract_kind_name_padded(i)), 7u);
    // Cheating names have no common width. They must end in exactly one blank, so the last
    // character is a blank and the one before it is not.
    for (int i = 0; i < 7; ++i) {
      const char* name = cheating_name(i);
      // Stops the test on a shorter name, since the check below indexes two characters back from
      // the end.
      ASSERT_GT(std::strlen(name), 1u);
      EXPECT_EQ(name[std::strlen(name) - 1], ' ');
      EXPECT_NE(name[std::strlen(name) - 2], ' ');
    }
  }
}

// Each parser has its own value for an unknown letter: 255 for a strain, 15 for a rank, 99 for a
// view, 9 for scoring without the second argument, and 0 for game form and step kind. That 0 is
// also a valid index, so a caller cannot tell such a letter from the first entry.
TEST_F(LanguageTest, LetterParsersAndAccessors) {
  EXPECT_EQ(strain_from_letter('s'), SPADES);
  EXPECT_EQ(strain_from_letter('-'), CALL_PASS);
  // A zero byte must not count as a letter. A plain strchr search would find it at the end of the
  // letter string.
  EXPECT_EQ(strain_from_letter('\0'), 255);
  EXPECT_EQ(strain_from_letter('Z'), 255);
  EXPECT_EQ(rank_from_letter('t'), RANK_TEN);
  EXPECT_EQ(rank_from_letter('y'), 13);
  EXPECT_EQ(rank_from_letter('1'), 15);
  EXPECT_EQ(seat_from_letter('w'), WEST);
  EXPECT_EQ(view_from_letter('i'), 1);
  EXPECT_EQ(view_from_letter('x'), 99);
  EXPECT_EQ(gmode_from_letter('m'), GM_MINI);
  EXPECT_EQ(gmode_from_letter('x'), 0);
  EXPECT_EQ(player_kind_from_letter('c'), SK_COMPUTER);
  EXPECT_EQ(player_kind_from_letter('x'), 255);
  EXPECT_EQ(side_from_letter('e'), 1);
  EXPECT_EQ(step_kind_from_letter('t'), 3);
  EXPECT_EQ(step_kind_from_letter('x'), 0);
  EXPECT_EQ(cheating_from_letter('a'), 6);
  EXPECT_EQ(cheating_from_letter('x'), 255);
  EXPECT_EQ(lead_kind_from_letter('n'), 1);
  EXPECT_EQ(lead_kind_from_letter('x'), 255);
  EXPECT_EQ(scoring_from_letter('p', false), 2);
  EXPECT_EQ(scoring_from_letter('x', false), 9);
  EXPECT_EQ(scoring_from_letter('m', true), 2);
  EXPECT_EQ(scoring_from_letter('B', true), 2);
  EXPECT_EQ(scoring_from_letter('r', true), 0);
  EXPECT_EQ(scoring_from_letter('Q', true), 1);

  // Rank 13 is the last one with a letter. Values on both sides of the range give a question mark,
  // so the result can always be printed.
  EXPECT_EQ(rank_letter(13), 'Y');
  EXPECT_EQ(rank_letter(14), '?');
  EXPECT_EQ(rank_letter(-1), '?');
  EXPECT_EQ(seat_letter(255), '?');
  EXPECT_EQ(step_kind_letter(1), 'G');
  EXPECT_EQ(language_letter(4), 'A');
  EXPECT_EQ(language_letter(6), '?');
  EXPECT_EQ(language_letter_lower(5), 'p');

  use_language(LANG_GERMAN);
  EXPECT_EQ(seat_from_letter('o'), EAST);
  EXPECT_EQ(seat_letter(EAST), 'O');
  EXPECT_EQ(rank_letter(RANK_JACK), 'B');
  EXPECT_EQ(player_kind_from_letter('m'), SK_HUMAN);
  use_language(LANG_DANISH);
  // The Danish letter for east is a single byte above the ASCII range, and it is matched as that
  // byte.
  EXPECT_EQ(seat_from_letter('\xD8'), EAST);
  EXPECT_EQ(side_from_letter('\xD8'), 1);
  EXPECT_EQ(rank_from_letter('e'), RANK_ACE);
  use_language(LANG_ITALIAN);
  // The second argument selects another set of scoring letters: the same Italian c gives 2 without
  // it and 0 with it.
  EXPECT_EQ(scoring_from_letter('c', false), 2);
  EXPECT_EQ(scoring_from_letter('c', true), 0);
}

TEST_F(LanguageTest, SmallWordsAndCodes) {
  EXPECT_EQ(s(doubling_mark(1)), " ");
  EXPECT_EQ(s(doubling_mark(2)), "x ");
  EXPECT_EQ(s(doubling_mark(4)), "xx");
  // The doubling value is 1, 2 or 4, so 3 is no valid value and gets the fallback text.
  EXPECT_EQ(s(doubling_mark(3)), "??");
  EXPECT_EQ(s(doubled_word(1)), "");
  EXPECT_EQ(s(doubled_word(4)), "redoubled");
  EXPECT_EQ(s(doubled_word(0)), "???");
  EXPECT_EQ(s(text_sound_word(1)), "sound");
  // The value combines bits: 3 names both text and sound, and 0 still reads as text.
  EXPECT_EQ(s(text_sound_word(3)), "text + sound");
  EXPECT_EQ(s(text_sound_word(0)), "text");
  EXPECT_EQ(s(high_low_word()), "high-low");
  EXPECT_EQ(conv_letter_declarer(), 'D');
  EXPECT_EQ(s(language_code()), "ENG");
  // The folder name is the language code with a V in front, as the Polish check below shows again.
  EXPECT_EQ(s(language_dir_name()), "VENG");
  EXPECT_EQ(s(missing_text_marker()), "Missing!");

  use_language(LANG_GERMAN);
  EXPECT_EQ(s(text_sound_word(3)), "Text + Ton");
  EXPECT_EQ(s(doubled_word(2)), "kontriert");
  EXPECT_EQ(conv_letter_count(), 'Z');
  EXPECT_EQ(conv_letter_attitude(), 'V');
  EXPECT_EQ(conv_letter_none(), 'K');
  EXPECT_EQ(conv_letter_high(), 'H');
  EXPECT_EQ(conv_letter_lead(), 'E');
  EXPECT_EQ(conv_letter_partner(), 'P');
  EXPECT_EQ(conv_letter_declarer(), 'A');
  EXPECT_EQ(s(low_high_word()), "niedrig-hoch");
  use_language(LANG_POLISH);
  EXPECT_EQ(s(language_code()), "POL");
  EXPECT_EQ(s(language_code_lower()), "pol");
  EXPECT_EQ(s(language_dir_name()), "VPOL");
  EXPECT_EQ(s(missing_text_marker()), "Brakuj\xB9" "cy!");
}

TEST_F(LanguageTest, ItalianDoubledWordAgreesWithTheContract) {
  use_language(LANG_ITALIAN);
  // The word agrees with the contract held in the game state, so level and strain are set before
  // each call. 1NT takes the singular "contrato", 3NT the masculine plural "contrati", and 3
  // spades the feminine plural "contrate".
  set_contract_level(1);
  set_contract_strain(NOTRUMP);
  EXPECT_EQ(s(doubled_word(2)), "contrato");
  set_contract_level(3);
  EXPECT_EQ(s(doubled_word(2)), "contrati");
  EXPECT_EQ(s(doubled_word(4)), "surcontrati");
  set_contract_strain(SPADES);
  EXPECT_EQ(s(doubled_word(2)), "contrate");
  EXPECT_EQ(s(doubled_word(4)), "surcontrate");
  // Leaves the game state without a contract: level 0 and strain 255.
  set_contract_level(0);
  set_contract_strain(255);
}

// Points are limited to 0 to 40 in both directions: -3 becomes 192 + 0, 41 becomes 192 + 40 = 232,
// code 100 reads as 0 and code 250 as 40. The code test includes both ends of 192 to 232.
TEST_F(LanguageTest, PointAnnouncements) {
  EXPECT_EQ(points_to_call_code(-3), 192);
  EXPECT_EQ(points_to_call_code(27), 219);
  EXPECT_EQ(points_to_call_code(41), 232);
  EXPECT_EQ(call_code_to_points(100), 0);
  EXPECT_EQ(call_code_to_points(219), 27);
  EXPECT_EQ(call_code_to_points(250), 40);
  EXPECT_FALSE(is_points_call_code(191));
  EXPECT_TRUE(is_points_call_code(192));
  EXPECT_TRUE(is_points_call_code(232));
  EXPECT_FALSE(is_points_call_code(233));
}

// The result is 0 for none, 1 for N/S, 2 for E/W and 3 for all; empty, null or unknown text gives
// 0.
TEST_F(LanguageTest, ParseVulnerability) {
  struct row {
    const char* text;
    bool strict;
    int vul;
  };
  // The strict form goes by the seat letter alone, so "None" counts as north and gives 1. The
  // loose form looks further: "N" and "NS" give 1, but "Ne" and "None" give 0.
  const row rows[] = {
      {"None", false, 0}, {"NS", false, 1},  {"N", false, 1},  {"Ne", false, 0},
      {"EW", false, 2},   {"All", false, 3}, {"Both", false, 3}, {"Tous", false, 3},
      {"-", false, 0},    {"Love", false, 0}, {"Obie", false, 3}, {"Ob", true, 0},
      {"None", true, 1},  {"E", true, 2},    {"", false, 0},   {"Q", false, 0},
  };
  for (const row& r : rows) EXPECT_EQ(parse_vulnerability(r.text, r.strict), r.vul) << r.text;
  EXPECT_EQ(parse_vulnerability(nullptr, false), 0);
  use_language(LANG_GERMAN);
  // O is the letter for east in German, which comes before the English reading of "Obie" as all.
  EXPECT_EQ(parse_vulnerability("O", false), 2);
  EXPECT_EQ(parse_vulnerability("ow", true), 2);
}

TEST_F(LanguageTest, DateTexts) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so 103 and 11 mean December 2003.
  t.tm_year = 103;
  t.tm_mon = 11;
  t.tm_mday = 24;
  t.tm_hour = 14;
  t.tm_min = 5;
  t.tm_sec = 9;
  EXPECT_EQ(s(date_text(&t, 'L')), "Dec/24/2003");
  EXPECT_EQ(s(date_text(&t, 'E')), "Dec/24/2003-14:05");
  EXPECT_EQ(s(date_text(&t, 'S')), "Dec/24/2003-14:05,09");
  EXPECT_EQ(s(date_text(&t, 'C')), "03Dec24");
  // An unknown style letter gives an empty text, not a null pointer.
  EXPECT_EQ(s(date_text(&t, 'x')), "");
  use_language(LANG_GERMAN);
  EXPECT_EQ(s(date_text(&t, 'C')), "03Dez24");
  EXPECT_EQ(s(date_text(&t, 'L')), "24.Dez.2003");
  EXPECT_EQ(s(date_text(&t, 'S')), "24.Dez.2003-14:05,09");
  use_language(LANG_POLISH);
  t.tm_mon = 9;
  EXPECT_EQ(s(date_text(&t, 'L')), "24.Pa\x9F.2003");
  t.tm_mon = 12;  // no month: still a text of bounded length
  EXPECT_EQ(s(date_text(&t, 'C')), "03???24");

  // No time: the start of the session.
  use_language(LANG_ENGLISH);
  // Held as a std::string before the second call, so the comparison stays meaningful even if both
  // calls return the same buffer.
  std::string session = date_text(get_session_start_time(), 'L');
  EXPECT_EQ(s(date_text(nullptr, 'L')), session);
}

// Rows outside the table give the "Missing!" text, while an unused row such as 155 gives an empty
// one, so the two cases can be told apart.
TEST_F(LanguageTest, WordTable) {
  EXPECT_EQ(s(get_word(0)), "Deal");
  EXPECT_EQ(s(get_word(7)), "Vul. ");
  EXPECT_EQ(s(get_word(222)), "Missing!");
  EXPECT_EQ(s(get_word(223)), "Missing!");
  EXPECT_EQ(s(get_word(-1)), "Missing!");
  EXPECT_EQ(s(get_word(155)), "");
  EXPECT_EQ(s(get_word_colon(5)), "Dealer:");
  // The width is a minimum: the 6 letters of "Dealer" get 7 blanks to reach 13, and a longer text
  // is returned whole.
  EXPECT_EQ(s(get_word_padded(5, 13)), "Dealer       ");
  EXPECT_EQ(s(get_word_padded(60, 4)), "All players passed.");  // never cut
  EXPECT_EQ(s(get_word_upper(165)), "CARD-SEQUENCE");

  use_language(LANG_GERMAN);
  EXPECT_EQ(s(get_word_colon(5)), "Teiler:");
  EXPECT_EQ(s(get_word_upper(17)), "NAECHSTE-DATEI");
  EXPECT_EQ(s(get_word(218)), "Frage");
  use_language(LANG_ITALIAN);
  EXPECT_EQ(s(get_word(5)), "Mazziere");  // the dealer, not the declarer
  EXPECT_EQ(s(get_word(27)), "Giocante");
  use_language(LANG_DANISH);
  EXPECT_EQ(s(get_word(218)), "Sp\xF8rgsm\xE5l");
  // Upper-casing touches the ASCII letters only, so the byte E5 stays a small letter. The keyword
  // tests expect this same spelling; changing the case rule would stop such words from matching.
  EXPECT_EQ(s(get_word_upper(193)), "M\xE5L");
  use_language(LANG_POLISH);
  EXPECT_EQ(s(get_word_upper(26)), "ZBI\xF3R");
  EXPECT_EQ(s(get_word(27)), "Rozgrywaj\xB9" "cy");
  // Polish has just a blank where French has "de". It may not be empty, because an empty text
  // marks an unused row.
  EXPECT_EQ(s(get_word(118)), " ");
  use_language(LANG_FRENCH);
  EXPECT_EQ(s(get_word_upper(23)), "ENCH\xE8RES");
  EXPECT_EQ(s(get_word(118)), "de");
}

TEST_F(LanguageTest, WordPaddedStaysInsideItsBuffer) {
  const char* text = get_word_padded(0, 100000);
  // A huge width is limited to 255 characters, and a negative one adds no padding.
  EXPECT_EQ(std::strlen(text), 255u);
  EXPECT_EQ(std::string(text, 4), "Deal");
  EXPECT_EQ(s(get_word_padded(0, -5)), "Deal");
}

// Every row has a text in every language; only the unused rows are empty,
// and the scoring format of row 46 keeps exactly one "%s".
TEST_F(LanguageTest, EveryRowHasAWordInEveryLanguage) {
  for (int language = 0; language < LANGUAGE_COUNT; ++language) {
    use_language(language);
    for (int row = 0; row < WORD_COUNT; ++row) {
      const char* w = get_word(row);
      ASSERT_NE(w, nullptr);
      bool unused = (row >= 155 && row <= 160) || row == 173;
      // Compares both ways: a used row left empty fails, and so does an unused row that has been
      // given a text.
      EXPECT_EQ(w[0] == '\0', unused) << "language " << language << " row " << row;
    }
    std::string format = get_word(46);
    size_t at = format.find('%');
    // Has to stop the test when no percent sign is found, because substr throws when it starts
    // past the end of the string.
    ASSERT_NE(at, std::string::npos) << language;
    EXPECT_EQ(format.substr(at, 2), "%s") << language;
    // A second percent sign would make a printf-style call look for an argument that the single
    // "%s" does not announce.
    EXPECT_EQ(format.find('%', at + 1), std::string::npos) << language;
  }
}

// The second call must not save English over Italian as the language to return to. A single
// restore therefore ends the phase, however often it was entered.
TEST_F(LanguageTest, EnglishPhaseDoesNotNest) {
  use_language(LANG_ITALIAN);
  use_english_texts();
  use_english_texts();
  EXPECT_EQ(get_ui_language(), LANG_ENGLISH);
  EXPECT_EQ(s(get_word(0)), "Deal");
  restore_ui_language();
  EXPECT_EQ(get_ui_language(), LANG_ITALIAN);
  EXPECT_FALSE(is_english_phase());
  restore_ui_language();  // nothing in force: nothing changes
  EXPECT_EQ(get_ui_language(), LANG_ITALIAN);
}

// Reading the key does not switch the language at once: it saves German as the language to return
// to and opens an English phase. German becomes current only when that phase ends.
TEST_F(LanguageTest, ConfiguredLanguageIsSavedUntilApplied) {
  set_language_from_code("deu");
  EXPECT_TRUE(is_language_found());
  EXPECT_TRUE(is_english_phase());
  EXPECT_EQ(get_ui_language(), LANG_ENGLISH);  // the rest of the file is read in English
  restore_ui_language();
  EXPECT_EQ(get_ui_language(), LANG_GERMAN);

  // A user file read in its own phase keeps the configured language.
  use_english_texts();
  restore_ui_language();
  EXPECT_EQ(get_ui_language(), LANG_GERMAN);

  // Two letters in mixed case are enough to name a language. Applying the configuration ends the
  // phase that the key opened, so no separate restore is needed.
  set_language_from_code("Po");
  apply_configured_language();
  EXPECT_EQ(get_ui_language(), LANG_POLISH);
  EXPECT_FALSE(is_english_phase());
}

// The key replaces the saved French with Italian and leaves the running phase open, so the restore
// gives the newly configured language and not the one from before.
TEST_F(LanguageTest, LanguageKeyInsideAPhaseBecomesTheSavedLanguage) {
  use_language(LANG_FRENCH);
  use_english_texts();
  set_language_from_code("IT");
  EXPECT_EQ(get_ui_language(), LANG_ENGLISH);
  EXPECT_TRUE(is_english_phase());
  restore_ui_language();
  EXPECT_EQ(get_ui_language(), LANG_ITALIAN);
}

// An unknown key is not the same as no key: it drops the Danish set earlier and runs in English,
// while without a key the language already set stays.
TEST_F(LanguageTest, UnknownLanguageKeyRunsInEnglish) {
  use_language(LANG_DANISH);
  set_language_from_code("xx");
  EXPECT_FALSE(is_language_found());
  apply_configured_language();
  EXPECT_EQ(get_ui_language(), LANG_ENGLISH);
  EXPECT_FALSE(is_english_phase());

  set_language_from_code(nullptr);
  EXPECT_FALSE(is_language_found());
  set_language_from_code("d");  // one letter names no language
  EXPECT_FALSE(is_language_found());

  // Without the key the language set since stays current.
  reset_language_for_test();
  use_language(LANG_FRENCH);
  apply_configured_language();
  EXPECT_EQ(get_ui_language(), LANG_FRENCH);
  set_ui_language(6);  // ignored
  EXPECT_EQ(get_ui_language(), LANG_FRENCH);
}

TEST_F(LanguageTest, TraceDealDiagram) {
  // The last index is the rank, and slot 13 of each suit holds the number of cards. Both have to
  // be filled together, which the helper does. Ranks count from the two, so rank 3 prints as 5.
  hand_block deal{};
  auto give = [&](int seat, int suit, int rank) {
    deal[seat][suit][rank] = 1;
    deal[seat][suit][13]++;
  };
  give(NORTH, SPADES, RANK_ACE);
  give(NORTH, SPADES, RANK_TEN);
  give(NORTH, CLUBS, 0);
  give(WEST, HEARTS, RANK_KING);
  give(EAST, HEARTS, RANK_QUEEN);
  give(EAST, SPADES, RANK_JACK);
  give(SOUTH, DIAMONDS, RANK_KING);
  give(SOUTH, DIAMONDS, 3);

  // Traced once with the channel off, to show that nothing is written. The exact comparison below
  // also needs the text to be empty up to that point.
  trace_deal(CH_PLAY_GENER, deal);  // channel off: nothing
  EXPECT_EQ(sink.monitor_text, "");

  set_monitor_entry(CH_PLAY_GENER, 1, true, false, false);
  trace_deal(CH_PLAY_GENER, deal);
  const std::string north = "  :                  ";
  const std::string we = "\n  :   ";
  const std::string pad24(24, ' '), pad22(22, ' ');
  // North comes first, then west and east side by side, then south, each from spades down to
  // clubs, with a dash for an empty suit. A card takes two characters, so the gap after west's
  // single king is 24 - 2 = 22 blanks, and after a dash the full 24.
  const std::string expected = north + "A T \n" + north + "-\n" + north + "-\n" + north + "2 \n" +
                               we + "-" + pad24 + "    J " + we + "K " + pad22 + "    Q " + we +
                               "-" + pad24 + "    -" + we + "-" + pad24 + "    -" + "\n\n" +
                               north + "-\n" + north + "-\n" + north + "K 5 \n" + north + "-\n";
  EXPECT_EQ(sink.monitor_text, expected);
}
