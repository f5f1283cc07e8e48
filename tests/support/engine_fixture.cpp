/*
 * Gives each engine test a fresh start by putting the engine's global state back module by module.
 * The fixture runs the same reset before and after a test, so state is cleared even when the test
 * before did not use the fixture. The list is kept by hand: a module with new global state needs
 * its reset added to it. A derived fixture with its own SetUp must call this one first.
 */
#include "tests/support/engine_fixture.h"

#include "core/auction.h"
#include "core/bidsys.h"
#include "core/bridge.h"
#include "core/cards.h"
#include "core/dealflow.h"
#include "core/config.h"
#include "core/dealing.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/help.h"
#include "core/helpers.h"
#include "core/keywords.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/playcond.h"
#include "core/save_failures.h"
#include "core/scoring.h"
#include "core/startup.h"
#include "core/stringstore.h"
#include "core/timing.h"
#include "dialogs/dialog_settings.h"
#include "dialogs/step_table.h"
#include "graphics/graphics_settings.h"
#include "knowledge/conventions.h"
#include "knowledge/hand_know.h"
#include "knowledge/know_texts.h"
#include "knowledge/play_know.h"
#include "knowledge/possible_hands.h"
#include "graphics/color_table.h"
#include "lessons/lesson_reader.h"
#include "lessons/lesson_settings.h"
#include "platform/platform.h"
#include "playengine/engine.h"
#include "shell/shell_settings.h"

void reset_engine_for_test() {
  // TearDown comes through here too, so the test clock is switched on again after a test, not off.
  plat_fake_clock(true);
  reset_bridge_for_test();
  reset_monitor_for_test();
  reset_psuit_tab_for_test();  // gives its trick records back to the pools first
  reset_memory_for_test();
  reset_tokenizer_for_test();
  reset_kept_files_for_test();
  reset_failed_saves_for_test();
  reset_timing_for_test();
  reset_cards_for_test();
  reset_language_for_test();
  reset_strings_for_test();
  reset_playcond_for_test();
  reset_gamestate_for_test();
  reset_auction_for_test();
  reset_dealing_for_test();
  reset_dealflow_for_test();
  reset_playparams_for_test();
  reset_strength_for_test();
  reset_choice_records_for_test();
  reset_plausi_for_test();
  reset_tm_select_for_test();
  reset_engine_trace_for_test();
  reset_conventions_for_test();
  reset_know_texts_for_test();
  reset_hand_know_for_test();
  reset_play_know_for_test();
  reset_phand_for_test();
  reset_gamelog_for_test();
  reset_goals_for_test();
  reset_scoring_for_test();
  reset_config_for_test();
  reset_startup_for_test();
  reset_bidsys_for_test();
  reset_help_for_test();
  reset_lesson_settings_for_test();
  reset_lessons_for_test();
  reset_step_table_for_test();
  reset_shell_settings_for_test();
  reset_graphics_settings_for_test();
  reset_color_table_for_test();
  reset_keywords_for_test();
  reset_dialog_settings_for_test();
}

void EngineTest::SetUp() {
  reset_engine_for_test();
  // Registered after the resets, so the sink records nothing from them. The engine is given the
  // address of a fixture member, which is good for this one test only.
  set_window_sink(&sink);
}

// Runs while the sink member still exists, since the fixture is destroyed only after TearDown.
void EngineTest::TearDown() { reset_engine_for_test(); }
