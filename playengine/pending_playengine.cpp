// Pending: parts of the card-play engine that are not built yet. Each stub
// keeps the least state its callers need and is deleted when its module lands.
#include "playengine/choice_records.h"
#include "playengine/pending_playengine.h"

// Trace helpers.
const char* trace_indent() { return ""; }

// Card-choice records: there is no stored analysis yet to invalidate.
void invalidate_user_play_info() {}
