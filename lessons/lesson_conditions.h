// Conditions of if items, switch commands, quiz cases and result items,
// decided at run time.
#pragma once

#include "lessons/lesson_model.h"

// False for a null condition.
bool eval_if(const lesson_cond* c);
// Alternatives of conditions that must all hold: true when one alternative
// holds; a null chain is false, an alternative without conditions true.
bool eval_cond_chain(const cond_alternative* chain);
