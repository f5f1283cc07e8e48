// Playing strength: the text form, the derived values, the initial and
// current records and the maximum number of sample deals.
#include <string>

#include "playengine/strength.h"
#include "tests/support/engine_fixture.h"

namespace {

class Strength : public EngineTest {};

std::string text_of(const strength_rec& r, int form) {
  char buffer[STRENGTH_TEXT_MAX];
  return strength_text(buffer, sizeof buffer, r, form, ',');
}

// strength, c, q, r, t, is_default
std::string fields(const strength_rec& r) {
  return std::to_string(r.strength) + " c" + std::to_string(r.c) + " q" + std::to_string(r.q) +
         " r" + std::to_string(r.r) + " t" + std::to_string(r.t) + " d" +
         std::to_string(r.is_default);
}

TEST_F(Strength, StartValues) {
  for (int side : {0, 1})
    for (char mode : {'I', 'U'}) EXPECT_EQ(fields(*get_strength(side, mode)), "36 c14 q0 r0 t1 d1");
  EXPECT_EQ(get_max_deals(0), 108);
  EXPECT_EQ(get_max_deals(1), 108);
  EXPECT_EQ(get_max_deals_combined(), 108);
  // set_strength_changed returns the flag's previous value while storing the new one: it starts
  // true, the first call lowers it, and the second reads that false and raises it again.
  EXPECT_TRUE(set_strength_changed(false));
  EXPECT_FALSE(set_strength_changed(true));
}

TEST_F(Strength, TextForm) {
  // Where the text gives no c, it is strength / 3 + 2 up to a band's cap: 36 gives 14, while 75
  // would give 27 and stops at 18. A default_t of 9 leaves t as it was, which is 1 after the
  // reset. The flag d turns 0 once a value differs from the derived one, so C20 cut to 16 still
  // counts as default.
  struct row {
    const char* text;
    int default_t;
    const char* expected;
  } rows[] = {
      {"101", 9, "100 c18 q8 r1 t1 d1"},
      {"10", 9, "15 c7 q0 r0 t1 d1"},
      {"  50", 9, "50 c16 q4 r0 t1 d1"},  // 50 / 3 + 2 = 18, capped at the band 16
      {"75", 9, "75 c18 q7 r0 t1 d1"},
      {"47", 9, "47 c14 q3 r0 t1 d1"},
      {"36,q5", 9, "36 c1 q0 r0 t1 d0"},  // q5 is read as the value of c: 0, then 1
      {"50.C20", 9, "50 c16 q4 r0 t1 d1"},
      {"90,c,q20", 9, "90 c1 q12 r0 t1 d0"},
      {"36,c14,q0,r0,t0", 9, "36 c14 q0 r0 t0 d0"},
      {"36,C10.Q3,R2,T1", 0, "36 c10 q3 r2 t1 d0"},
      {"36", 0, "36 c14 q0 r0 t0 d0"},  // the default t applies when the text has none
      {"60,12,4,0,1", 9, "60 c12 q4 r0 t1 d0"},
      {"x", 9, "36 c14 q0 r0 t1 d1"},  // no strength: the current one stays
      {"36,c99999999999999999999,q1", 9, "36 c14 q1 r0 t1 d0"},
      {"", 9, "36 c14 q0 r0 t1 d1"},
  };
  for (const row& r : rows) {
    reset_strength_for_test();
    parse_strength(0, r.text, r.default_t, 'U');
    EXPECT_EQ(fields(*get_strength(0, 'U')), r.expected) << r.text;
    EXPECT_EQ(fields(*get_strength(1, 'U')), "36 c14 q0 r0 t1 d1") << r.text;
  }
}

TEST_F(Strength, ZeroKeepsTheStrengthButRecomputes) {
  parse_strength(1, "70,c3,q2,r5", 9, 'U');
  parse_strength(1, "0", 9, 'U');
  EXPECT_EQ(fields(*get_strength(1, 'U')), "70 c18 q6 r0 t1 d1");
  // Strength 0 and STRENGTH_KEEP leave the stored values alone, as does 9 for t; unlike the text
  // "0", this record keeps c3 instead of deriving 18 again.
  strength_rec keep = {0, STRENGTH_KEEP, STRENGTH_KEEP, STRENGTH_KEEP, 9, 0};
  parse_strength(1, "70,c3,q2,r5,t0", 9, 'U');
  set_strength(1, keep, 'U');
  EXPECT_EQ(fields(*get_strength(1, 'U')), "70 c3 q2 r5 t0 d0");
}

TEST_F(Strength, WrittenForms) {
  strength_rec r = *get_strength(0, 'U');
  EXPECT_EQ(text_of(r, 1), "36");
  EXPECT_EQ(text_of(r, 2), "36,c14,q0,r0,t1");
  parse_strength(0, "36", 0, 'U');
  r = *get_strength(0, 'U');
  // Form 1 is short only while the record is default; t0 makes it write every field. Form 0 leaves
  // t out.
  EXPECT_EQ(text_of(r, 1), "36,c14,q0,r0,t0");
  EXPECT_EQ(text_of(r, 0), "36,c14,q0,r0");
  char small[6];
  EXPECT_STREQ(strength_text(small, sizeof small, r, 2, ','), "36,c1");  // cut, never past the end
}

TEST_F(Strength, InitialAndCurrentRecords) {
  parse_strength(1, "80", 9, 'I');
  parse_strength(1, "40,c5", 9, 'U');
  EXPECT_EQ(fields(*get_strength(1, 'I')), "80 c18 q7 r0 t1 d1");
  EXPECT_EQ(fields(*get_strength(1, 'U')), "40 c5 q0 r0 t1 d0");

  // The flag is lowered first so that the next call shows what mode P did: it changes the current
  // record only, without raising the flag.
  set_strength_changed(false);
  parse_strength(0, "50", 9, 'P');
  EXPECT_FALSE(set_strength_changed(false));
  EXPECT_EQ(get_strength(0, 'U')->strength, 50);
  EXPECT_EQ(get_strength(0, 'I')->strength, 36);
  // The strength is already 50 here, so the flag comes from the mode, not from a changed value.
  parse_strength(0, "50", 9, 'U');
  EXPECT_TRUE(set_strength_changed(false));
  parse_strength(0, "50", 9, 'I');
  EXPECT_TRUE(set_strength_changed(false));
}

TEST_F(Strength, MaximumDeals) {
  parse_strength(1, "80", 9, 'U');
  // Three deals per point of strength: 80 gives 240.
  EXPECT_EQ(get_max_deals(1), 240);
  EXPECT_EQ(get_max_deals_combined(), 240);
  EXPECT_EQ(get_max_deals(0), 108);
  parse_strength(0, "20", 9, 'U');  // the larger side still sizes the combined maximum
  EXPECT_EQ(get_max_deals(0), 60);
  EXPECT_EQ(get_max_deals_combined(), 240);
  // Side 1 falls to 45 deals, below side 0 with 60, so the combined maximum must be worked out
  // again and not stay at 240.
  parse_strength(1, "15", 9, 'U');
  EXPECT_EQ(get_max_deals_combined(), 60);
}

TEST_F(Strength, SouthAndWestCountForTheirSide) {
  parse_strength(2, "60", 9, 'U');
  parse_strength(3, "70", 9, 'I');
  EXPECT_EQ(get_strength(0, 'U')->strength, 60);
  EXPECT_EQ(get_strength(1, 'I')->strength, 70);
  EXPECT_EQ(get_strength(3, 'U'), get_strength(1, 'U'));

  sink.clear();
  parse_strength(255, "90", 9, 'U');
  parse_strength(-1, "90", 9, 'U');
  EXPECT_EQ(get_strength(0, 'U')->strength, 60);
  // Seat 3 was set in mode I, yet the current record shows 70 too: setting the initial record also
  // sets the current one.
  EXPECT_EQ(get_strength(1, 'U')->strength, 70);
  EXPECT_EQ(sink.monitor_text, "set_strength: side 255 invalid\nset_strength: side -1 invalid\n");
}

}  // namespace
