// Pending: parts of the card-play engine that are not built yet. Each stub
// keeps the least state its callers need and is deleted when its module lands.
#include "playengine/pending_playengine.h"

// Trace helpers.
const char* trace_indent() { return ""; }
