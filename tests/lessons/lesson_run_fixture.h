// Lessons run through the headless lesson windows: a fixture that reads
// the steps of section A and starts the first one.
#pragma once

#include <string>

#include "lessons/lesson_settings.h"
#include "lessons/lesson_walk.h"
#include "tests/lessons/lesson_fixture.h"
#include "tests/support/lesson_driver.h"

inline const char* const FOUR_HANDS =
    "Cards N S:AKQJ H:AKQ D:AKQ C:AKQ\n"
    "Cards E S:T987 H:JT9 D:JT9 C:JT9\n"
    "Cards S S:6543 H:876 D:876 C:876\n"
    "Cards W S:2 H:5432 D:5432 C:5432\n";

class LessonRunTest : public LessonTest {
 protected:
  lesson_driver ui;
  void SetUp() override {
    LessonTest::SetUp();
    set_explain_mode(2, 'U');
    dir.write("DATA/keep", "");  // the progress file's folder
  }
  // Reads the steps (each a block of item lines) into section A and starts
  // the first one.
  bool start(const std::string& first, const std::string& second = "TEXT \"next step\"") {
    read("section [A] 1 = A\nstep 1\n" + first + "\nstep 2\n" + second + "\n");
    EXPECT_EQ(errors(), "");
    return ui.start_step(step(section(0), 0));
  }
  lesson_step* step1() { return step(section(0), 0); }
  bool errors_have(const std::string& text) const { return errors().find(text) != std::string::npos; }
};

