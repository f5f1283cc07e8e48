// Pending: services of the card-play engine that are not built yet.
#pragma once

// The indentation text of engine traces: one blank per trace depth level.
const char* trace_indent();
