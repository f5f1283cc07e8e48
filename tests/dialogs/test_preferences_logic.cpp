// The preferences sheet's logic: the start-page request, the caption, and
// each page's set-up and apply against the real engine state.
#include <cstdint>
#include <string>

#include "core/config.h"
#include "dialogs/preferences_logic.h"
#include "tests/support/engine_fixture.h"

namespace {

class Preferences : public EngineTest {
 protected:
  void TearDown() override {
    set_preferences_start_page(-1);
    EngineTest::TearDown();
  }
};

TEST_F(Preferences, StartPageRequestIsConsumedOnce) {
  EXPECT_EQ(take_preferences_start_page(), -1);
  set_preferences_start_page(2);
  EXPECT_EQ(take_preferences_start_page(), 2);
  EXPECT_EQ(preferences_start_page(), -1);
  EXPECT_EQ(take_preferences_start_page(), -1);
}

TEST_F(Preferences, CaptionLosesItsFirstAmpersandAndIsCutTo79) {
  char caption[PREF_CAPTION_SIZE];
  preferences_caption("&Preferences", caption);
  EXPECT_STREQ(caption, "Preferences");
  preferences_caption("A&&b&c", caption);
  EXPECT_STREQ(caption, "A&b&c");
  const std::string long_text = "&" + std::string(100, 'x');
  preferences_caption(long_text.c_str(), caption);
  EXPECT_EQ(std::string(caption), std::string(79, 'x'));
  preferences_caption(nullptr, caption);
  EXPECT_STREQ(caption, "");
}

TEST_F(Preferences, MouseBoxesFollowTheirBitsAndTouchNoOther) {
  control_states c;
  mouse_setup(0x15 | 0x80, c);
  EXPECT_TRUE(c.checked(105) && c.checked(103) && c.checked(101));
  EXPECT_FALSE(c.checked(104) || c.checked(102));

  set_preference_flags(0xFFFFFFE0u | 0x15);
  c.check(105, false);
  c.check(102, true);
  mouse_apply(c);
  EXPECT_EQ(get_preference_flags(), 0xFFFFFFE0u | 0x1C);
}

TEST_F(Preferences, BiddingStartButtonsShowAndKeepBothBits) {
  struct row {
    uint32_t flags;
    bool west, south, none;
  };
  const row rows[] = {{0x300, true, true, false}, {0x100, true, false, false}, {0x000, false, false, true}};
  for (const row& r : rows) {
    control_states c;
    bdisplay_setup(r.flags, 0, 'D', 0, c);
    EXPECT_EQ(c.checked(108), r.west) << r.flags;
    EXPECT_EQ(c.checked(107), r.south) << r.flags;
    EXPECT_EQ(c.checked(109), r.none) << r.flags;
    set_preference_flags(r.flags);
    bdisplay_apply(c, 0);
    EXPECT_EQ(get_preference_flags() & 0x300, r.flags) << r.flags;
  }
  // 109 picked alone clears both.
  control_states c;
  c.check(109, true);
  set_preference_flags(0x300);
  bdisplay_apply(c, 0);
  EXPECT_EQ(get_preference_flags() & 0x300, 0u);
}

TEST_F(Preferences, BidboxSizeButtonsAndAnUnknownLetter) {
  const struct {
    char letter;
    int checked;  // 0: none
    char stored;
  } rows[] = {{'D', 120, 'D'}, {'S', 121, 'S'}, {'L', 122, 'L'}, {'X', 0, 'D'}};
  for (const auto& r : rows) {
    control_states c;
    bdisplay_setup(0, 0, r.letter, 0, c);
    for (int id : {120, 121, 122}) EXPECT_EQ(c.checked(id), id == r.checked) << r.letter << id;
    set_bidbox_size('S');
    bdisplay_apply(c, 0);
    EXPECT_EQ(get_bidbox_size(), r.stored) << r.letter;
  }
}

TEST_F(Preferences, FrenchNeitherShowsNorWritesTheZeroBidsBox) {
  control_states c;
  bdisplay_setup(0, PREF2_DISABLE_UNHANDLED_ZERO_BIDS | PREF2_DISABLE_UNHANDLED_BIDS, 'D', 2, c);
  EXPECT_FALSE(c.checked(106));
  EXPECT_TRUE(c.checked(105));
  set_preference_flags2(PREF2_DISABLE_UNHANDLED_ZERO_BIDS);
  bdisplay_apply(c, 2);
  EXPECT_EQ(get_preference_flags2() & 0x3000, 0x3000u);

  // In English the box is read: unchecked clears the bit.
  bdisplay_apply(control_states{}, 0);
  EXPECT_EQ(get_preference_flags2() & 0x3000, 0u);
}

TEST_F(Preferences, ShowStopBox) {
  control_states c;
  bdisplay_setup(PREF_SHOW_STOP, 0, 'D', 0, c);
  EXPECT_TRUE(c.checked(110));
  set_preference_flags(0);
  bdisplay_apply(c, 0);
  EXPECT_EQ(get_preference_flags() & PREF_SHOW_STOP, PREF_SHOW_STOP);
}

}  // namespace
