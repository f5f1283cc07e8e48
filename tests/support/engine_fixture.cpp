#include "tests/support/engine_fixture.h"

#include "core/bridge.h"
#include "core/cards.h"
#include "core/helpers.h"
#include "core/keywords.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/timing.h"
#include "platform/platform.h"

void reset_engine_for_test() {
  plat_fake_clock(true);
  reset_bridge_for_test();
  reset_monitor_for_test();
  reset_memory_for_test();
  reset_tokenizer_for_test();
  reset_timing_for_test();
  reset_cards_for_test();
  reset_language_for_test();
  reset_keywords_for_test();
}

void EngineTest::SetUp() {
  reset_engine_for_test();
  set_window_sink(&sink);
}

void EngineTest::TearDown() { reset_engine_for_test(); }
