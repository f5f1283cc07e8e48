// The item scanners of the step scanner: quizzes, overviews and the items
// of prepared, programmed and shown plays. Each reads from the current line
// (and the lines that belong to the item) and pushes back the first line
// that does not.
#pragma once

#include "core/playcond.h"
#include "lessons/lesson_model.h"
#include "playengine/prog_play.h"

// A sound name after the wav word ("=" or ":" passed over).
lesson_sound* scan_wav();
// A nested item list owned by a quiz case, a choice or a playhint.
lesson_step* new_nested_list(int owner_kind, void* owner);

bquiz_item* scan_bquiz(int quiz_number);
pquiz_item* scan_pquiz(int quiz_number);
gquiz_item* scan_gquiz(int quiz_number);
overview_item* scan_overview();

trick_item* scan_trick();
prepared_play* scan_prep_play();
prog_play* scan_prog_play();
loadplay_item* scan_loadplay();
showplay_item* scan_showplay();
