// Lead and signal conventions: the code texts, their parsers and writers,
// the configuration lines and the changed flags.
#include <string>

#include "core/language.h"
#include "knowledge/conventions.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks how lead and signal conventions travel between stored fields, code strings, log texts and
// configuration lines. Most tests set a side from a code, then read it back both as numbers and as
// the code written again, so parser and writer are checked against each other. Leads are stored
// per side and contract kind, signals per side only. Both have a changed flag that setting a
// convention raises, and reading that flag also overwrites it.
class Conventions : public EngineTest {};

// Joins the five numbers in the order hi, lo, ln, lw, 3c, so a row can state them as one string.
// Each must be a single digit for the result to stay readable by position.
std::string lead_fields(const lead_conv& r) {
  return std::to_string(r.hi) + std::to_string(r.lo) + std::to_string(r.ln) +
         std::to_string(r.lw) + std::to_string(r.three_c);
}

std::string signal_code_of(int side) { return signal_conv_code(*get_signal_conv(side)); }
std::string lead_code_of(int side, int kind) { return lead_conv_code(*get_lead_conv(side, kind)); }

TEST_F(Conventions, Defaults) {
  EXPECT_EQ(lead_code_of(0, CONTRACT_SUIT), "-hiA-lo2-ln5-lwN-3cL-");
  EXPECT_EQ(lead_code_of(1, CONTRACT_NOTRUMP), "-hiA-lo2-ln4-lwN-3cH-");
  EXPECT_EQ(signal_code_of(1), "-ldA-lwN-paA-pwN-dcC-maH-mcH-pcY-dsN-dnN-");
  EXPECT_EQ(lead_code_of(0, CONTRACT_SUIT).size(), static_cast<size_t>(LEAD_CODE_LENGTH));
  EXPECT_EQ(signal_code_of(0).size(), static_cast<size_t>(SIGNAL_CODE_LENGTH));
  // The setter returns the flag's former value. Both flags are already up here, although the test
  // has only read conventions.
  EXPECT_TRUE(set_lead_conv_changed(false));
  EXPECT_TRUE(set_signal_conv_changed(false));
}

// An element that is missing, misspelt or has an unknown letter takes the default of its contract
// kind. So ln3 becomes ln5 for a suit, and LO7 leaves lo at 1, written lo2.
TEST_F(Conventions, LeadCodes) {
  struct row {
    int kind;
    const char* code;
    const char* fields;  // hi lo ln lw 3c
    const char* written;
  } rows[] = {
      {CONTRACT_SUIT, "-hiK-ln4-lwY-3cM-", "21112", "-hiK-lo2-ln4-lwY-3cM-"},  // older form
      {CONTRACT_SUIT, "", "11303", "-hiA-lo2-ln5-lwN-3cL-"},
      {CONTRACT_NOTRUMP, "", "11101", "-hiA-lo2-ln4-lwN-3cH-"},
      {CONTRACT_SUIT, "-hiA-lo1-ln3-lwN-3cH-", "10301", "-hiA-lo1-ln5-lwN-3cH-"},
      {CONTRACT_SUIT, "-hiC-LO7-lnX-lwY-3cH-", "31011", "-hiC-lo2-lnX-lwY-3cH-"},
      {CONTRACT_NOTRUMP, "-hiQ-lo1-ln2-lw?-3c", "10201", "-hiA-lo1-ln2-lwN-3cH-"},  // cut short
      {CONTRACT_SUIT, "-hik-lo1-", "10303", "-hiA-lo1-ln5-lwN-3cL-"},  // letters are upper case
  };
  for (const row& r : rows) {
    // Even an empty or cut code returns true, as it simply yields defaults.
    EXPECT_TRUE(set_lead_conv_from_code(1, r.kind, r.code));
    EXPECT_EQ(lead_fields(*get_lead_conv(1, r.kind)), r.fields) << r.code;
    EXPECT_EQ(lead_code_of(1, r.kind), r.written) << r.code;
  }
  EXPECT_EQ(lead_code_of(0, CONTRACT_SUIT), "-hiA-lo2-ln5-lwN-3cL-") << "side 0 untouched";
}

TEST_F(Conventions, ParsingStartsFromTheDefaultsNotTheSide) {
  set_lead_conv_from_code(1, CONTRACT_SUIT, "-hiK-lo1-lnX-lwY-3cM-");
  // The first code changed all five elements, so a parser that kept the side's old values would
  // still show lo1, lnX, lwY and 3cM here.
  set_lead_conv_from_code(1, CONTRACT_SUIT, "-hiC-");
  EXPECT_EQ(lead_code_of(1, CONTRACT_SUIT), "-hiC-lo2-ln5-lwN-3cL-");
  set_signal_conv_from_code(1, "-ldC-lwY-paC-pwY-dcS-maL-mcL-pcN-dsV-dnH-");
  set_signal_conv_from_code(1, "-ldN-");
  EXPECT_EQ(signal_code_of(1), "-ldN-lwN-paA-pwN-dcC-maH-mcH-pcY-dsN-dnN-");
}

// Numbers belong to their element, not to the letter: L is 2 for mc but 3 for ds.
TEST_F(Conventions, SignalCodes) {
  const char* all = "-ldC-lwY-paN-pwY-dcS-maO-mcL-pcN-dsL-dnV-";
  set_signal_conv_from_code(0, all);
  const signal_conv& r = *get_signal_conv(0);
  EXPECT_EQ(r.ld, 2);
  EXPECT_EQ(r.lw, 1);
  EXPECT_EQ(r.pa, 0);
  EXPECT_EQ(r.pw, 1);
  EXPECT_EQ(r.dc, 3);
  EXPECT_EQ(r.ma, 3);
  EXPECT_EQ(r.mc, 2);
  EXPECT_EQ(r.ds, 3);
  EXPECT_EQ(r.dn, 1);
  EXPECT_EQ(r.pc, 0);  // stored last, written before ds and dn
  EXPECT_EQ(signal_code_of(0), all);

  // Seven elements of four characters fill positions 0 to 27, so the letter after "-pc" stands at
  // 31.
  set_signal_conv_from_code(0, "-ldA-lwN-paA-pwN-dcC-maH-mcH-pcQ-dsN-dnN-");
  EXPECT_EQ(get_signal_conv(0)->pc, 1) << "only N at position 31 gives 0";
}

// Values without a letter of their own keep their element, so what is
// written reads back the same.
TEST_F(Conventions, ValuesWithoutALetterKeepTheirPlace) {
  signal_conv s = *get_signal_conv_default();
  // The value 1 of dc has no letter and is written as a question mark, which the parser reads as
  // the default 2.
  s.dc = 1;
  s.ma = 2;
  s.mc = 2;
  s.pc = 0;
  s.dn = 3;
  set_signal_conv(0, s);
  std::string code = signal_code_of(0);
  EXPECT_EQ(code, "-ldA-lwN-paA-pwN-dc?-maL-mcL-pcN-dsN-dnL-");
  // Reading into the other side makes sure the result comes from the code, not from what side 0
  // still holds.
  set_signal_conv_from_code(1, code.c_str());
  signal_conv back = *get_signal_conv(1);
  EXPECT_EQ(back.dc, 2) << "the unused value reads as the default";
  back.dc = 1;
  EXPECT_EQ(signal_conv_code(back), code);
  // Comparing the raw bytes also covers the members this test never names.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&back), sizeof back),
            std::string(reinterpret_cast<const char*>(&s), sizeof s));

  lead_conv l = *get_lead_conv_default(CONTRACT_SUIT);
  l.hi = 0;
  l.lo = 0;
  l.ln = 2;
  set_lead_conv(0, CONTRACT_SUIT, l);
  EXPECT_EQ(lead_code_of(0, CONTRACT_SUIT), "-hi?-lo1-ln2-lwN-3cL-");
  set_lead_conv_from_code(1, CONTRACT_SUIT, lead_code_of(0, CONTRACT_SUIT).c_str());
  EXPECT_EQ(lead_fields(*get_lead_conv(1, CONTRACT_SUIT)), "10203");
}

TEST_F(Conventions, TextsForTheGameLog) {
  char buffer[CONV_TEXT_MAX];
  EXPECT_STREQ(lead_conv_text(0, CONTRACT_SUIT, buffer, sizeof buffer),
               "N/S.Suit   : -hiA-lo2-ln5-lwN-3cL-");
  EXPECT_STREQ(lead_conv_text(1, CONTRACT_NOTRUMP, buffer, sizeof buffer),
               "E/W.Notrump: -hiA-lo2-ln4-lwN-3cH-");
  EXPECT_STREQ(signal_conv_text(1, buffer, sizeof buffer),
               "E/W: -ldA-lwN-paA-pwN-dcC-maH-mcH-pcY-dsN-dnN-");
  // Eight bytes hold seven characters and the terminator, so the text is cut in the middle of an
  // element.
  char small[8];
  EXPECT_STREQ(signal_conv_text(0, small, sizeof small), "N/S: -l");
}

TEST_F(Conventions, ConfigurationLines) {
  std::string out;
  // With false, only conventions that differ from the defaults are written, so an untouched engine
  // gives no lines.
  write_lead_conv_config("conv.lead", out, false);
  write_signal_conv_config("conv.signals", out, false);
  EXPECT_EQ(out, "");

  write_lead_conv_config("conv.lead", out, true);
  write_signal_conv_config("conv.signals", out, true);
  EXPECT_EQ(out,
            "conv.lead.N/S.Suit = -hiA-lo2-ln5-lwN-3cL-\n"
            "conv.lead.E/W.Suit = -hiA-lo2-ln5-lwN-3cL-\n"
            "conv.lead.N/S.Notrump = -hiA-lo2-ln4-lwN-3cH-\n"
            "conv.lead.E/W.Notrump = -hiA-lo2-ln4-lwN-3cH-\n"
            "conv.signals.N/S = -ldA-lwN-paA-pwN-dcC-maH-mcH-pcY-dsN-dnN-\n"
            "conv.signals.E/W = -ldA-lwN-paA-pwN-dcC-maH-mcH-pcY-dsN-dnN-\n");

  // Only what differs; the English names whatever the interface language.
  set_ui_language(LANG_GERMAN);
  set_lead_conv_from_code(1, CONTRACT_NOTRUMP, "-hiK-lo1-ln4-lwN-3cH-");
  set_signal_conv_from_code(0, "-ldC-");
  // The writers append to the string, so the earlier lines must go first.
  out.clear();
  write_lead_conv_config("conv.lead", out, false);
  write_signal_conv_config("conv.signals", out, false);
  EXPECT_EQ(out,
            "conv.lead.E/W.Notrump = -hiK-lo1-ln4-lwN-3cH-\n"
            "conv.signals.N/S = -ldC-lwN-paA-pwN-dcC-maH-mcH-pcY-dsN-dnN-\n");
  // Writing English names must leave both the chosen language and the English phase as they were.
  EXPECT_EQ(get_ui_language(), LANG_GERMAN);
  EXPECT_FALSE(is_english_phase());

  use_english_texts();  // a caller's English phase stays in force
  write_lead_conv_config("conv.lead", out, false);
  EXPECT_TRUE(is_english_phase());
  restore_ui_language();
}

TEST_F(Conventions, SidesAndChangedFlags) {
  set_lead_conv_changed(false);
  set_signal_conv_changed(false);
  EXPECT_TRUE(set_lead_conv_from_code(3, CONTRACT_SUIT, "-hiK-"));  // West counts for E/W
  EXPECT_EQ(get_lead_conv(1, CONTRACT_SUIT)->hi, 2);
  EXPECT_TRUE(set_lead_conv_changed(false));
  EXPECT_FALSE(set_signal_conv_changed(false));

  sink.clear();
  // 255 is odd like East and West, so it must be refused before seats are mapped to sides, or E/W
  // would get hi 3.
  EXPECT_FALSE(set_lead_conv_from_code(255, CONTRACT_SUIT, "-hiC-"));
  EXPECT_FALSE(set_lead_conv_from_code(0, 2, "-hiC-"));
  EXPECT_FALSE(set_signal_conv_from_code(-1, "-ldC-"));
  // The flags were lowered above, so this shows that a refused call does not raise them.
  EXPECT_FALSE(set_lead_conv_changed(false));
  EXPECT_FALSE(set_signal_conv_changed(false));
  EXPECT_NE(sink.monitor_text.find("side 255 or contract kind 0 invalid"), std::string::npos);
  EXPECT_EQ(get_lead_conv(0, CONTRACT_SUIT)->hi, 1);
  EXPECT_EQ(get_lead_conv(1, CONTRACT_SUIT)->hi, 2);
}

}  // namespace
