// Entry of every engine test binary: the fatal exit throws instead of
// ending the process, so tests can check exit codes in one process.
#include <gtest/gtest.h>

#include "core/monitor.h"
#include "tests/support/engine_fixture.h"

namespace {
void throwing_fatal_exit(int code) { throw fatal_exit_called{code}; }
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  set_fatal_exit_hook(throwing_fatal_exit);
  return RUN_ALL_TESTS();
}
