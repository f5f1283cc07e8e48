// Lookup in chained response tables and the dispatch of commands and
// enablers.
#include "classlib/eventhandler.h"

namespace {
// Resolves ids against response tables chained from a class to its bases, then runs the thunk of
// the entry found. Both dispatchers start at the table the virtual GetResponseTable returns, so a
// derived class's entry hides a matching one in its base. The observer is a single pointer shared
// by all handlers, and it hears of a command before the handler runs.
command_observer g_observer = nullptr;
}  // namespace

void set_command_observer(command_observer observer) { g_observer = observer; }

const TResponseEntry* find_response(const TResponseTable& table, entry_kind kind, UINT id,
                                    const TResponseTable** owner) {
  for (const TResponseTable* t = &table; t; t = t->base) {
    for (const TResponseEntry& e : t->entries) {
      const bool kind_matches =
          e.kind == kind || (kind == entry_kind::command && e.kind == entry_kind::command_range);
      if (kind_matches && id >= e.lo && id <= e.hi) {
        if (owner) *owner = t;
        return &e;
      }
    }
  }
  return nullptr;
}

const TResponseTable& TEventHandler::Table() {
  static const TResponseTable table{"TEventHandler", nullptr, {}};
  return table;
}

const TResponseTable& TEventHandler::GetResponseTable() const { return Table(); }

bool TEventHandler::DispatchCommand(UINT id) {
  const TResponseTable* owner = nullptr;
  const TResponseEntry* e = find_response(GetResponseTable(), entry_kind::command, id, &owner);
  if (!e) return false;
  if (g_observer) g_observer(id, owner->name);
  e->thunk(this, id, 0, 0, nullptr);
  return true;
}

bool TEventHandler::DispatchEnabler(TCommandEnabler& ce) {
  if (const TResponseEntry* e = find_response(GetResponseTable(), entry_kind::enabler, ce.GetId())) {
    e->thunk(this, ce.GetId(), 0, 0, &ce);
    return true;
  }
  // Without an enabler, a command that has a handler still counts as known: ce keeps its initial
  // enabled state, and the handler is not run.
  return find_response(GetResponseTable(), entry_kind::command, ce.GetId()) != nullptr;
}
