// The common fixture of engine tests: every module back to its state at
// load, the test clock on, and a recording window sink registered.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/recording_sink.h"

// Thrown by the fatal-exit hook of the test binaries in place of the exit.
struct fatal_exit_called {
  int code;
};

void reset_engine_for_test();

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  recording_sink sink;
};

// Expects the statement to end the program with the code.
#define EXPECT_FATAL_EXIT(statement, expected_code)           \
  do {                                                        \
    int fatal_code_ = -1;                                     \
    try {                                                     \
      statement;                                              \
    } catch (const fatal_exit_called& e) {                    \
      fatal_code_ = e.code;                                   \
    }                                                         \
    EXPECT_EQ(fatal_code_, (expected_code)) << #statement;    \
  } while (0)
