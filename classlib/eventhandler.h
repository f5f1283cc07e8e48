// Response tables: each window class and the application carry a table of
// messages, commands (by id or id range) and command enablers, chained to
// the table of their base class. A handler is a member function; the
// entry's thunk decodes the message's parameters for it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <type_traits>
#include <vector>

class TEventHandler;

// Asks whether a command is available now; the menu greys the entry of a
// command that no table handles or whose enabler says no.
class TCommandEnabler {
 public:
  explicit TCommandEnabler(UINT id) : id_(id) {}
  UINT GetId() const { return id_; }
  void Enable(bool on = true) {
    enabled_ = on;
    handled_ = true;
  }
  // 0 clear, 1 checked.
  void SetCheck(int state) { check_ = state; }
  bool IsEnabled() const { return enabled_; }
  bool WasHandled() const { return handled_; }
  int GetCheck() const { return check_; }  // -1 when the enabler left it

 private:
  UINT id_;
  bool enabled_ = true;
  bool handled_ = false;
  int check_ = -1;
};

enum class entry_kind { message, command, command_range, enabler };

using entry_thunk = LRESULT (*)(TEventHandler* self, UINT id, WPARAM wp, LPARAM lp, TCommandEnabler* ce);

struct TResponseEntry {
  entry_kind kind;
  UINT lo, hi;  // message, command id, or the range of ids
  entry_thunk thunk;
};

struct TResponseTable {
  const char* name;             // the class that owns the table
  const TResponseTable* base;   // the base class's table, or null
  std::vector<TResponseEntry> entries;
};

// The first entry of the kind for the id in the table or its bases; the
// table that holds it goes to *owner.
const TResponseEntry* find_response(const TResponseTable& table, entry_kind kind, UINT id,
                                    const TResponseTable** owner = nullptr);

class TEventHandler {
 public:
  virtual ~TEventHandler() = default;
  virtual const TResponseTable& GetResponseTable() const;
  static const TResponseTable& Table();

  // Runs the command's handler; false when the tables have none.
  bool DispatchCommand(UINT id);
  // Runs the command's enabler. False when neither an enabler nor a
  // handler of the command is in the tables.
  bool DispatchEnabler(TCommandEnabler& ce);
};

// Called for every command dispatched through a table (the test harness
// records which table took it).
using command_observer = void (*)(UINT id, const char* table_name);
void set_command_observer(command_observer observer);

namespace classlib_detail {
template <typename T>
struct member_of;
template <typename C, typename R, typename... A>
struct member_of<R (C::*)(A...)> {
  using type = C;
};
}  // namespace classlib_detail

// A command handler: void Cm...().
template <auto M>
TResponseEntry ev_command(UINT id) {
  using C = typename classlib_detail::member_of<decltype(M)>::type;
  return {entry_kind::command, id, id, [](TEventHandler* h, UINT, WPARAM, LPARAM, TCommandEnabler*) -> LRESULT {
            (static_cast<C*>(h)->*M)();
            return 0;
          }};
}

// A handler of a range of commands: void Cm...(UINT id).
template <auto M>
TResponseEntry ev_command_range(UINT lo, UINT hi) {
  using C = typename classlib_detail::member_of<decltype(M)>::type;
  return {entry_kind::command_range, lo, hi,
          [](TEventHandler* h, UINT id, WPARAM, LPARAM, TCommandEnabler*) -> LRESULT {
            (static_cast<C*>(h)->*M)(id);
            return 0;
          }};
}

// A command handler that takes its id: void Cm...(UINT id).
template <auto M>
TResponseEntry ev_command_id(UINT id) {
  TResponseEntry e = ev_command_range<M>(id, id);
  e.kind = entry_kind::command;
  return e;
}

// An enabler: void Ce...(TCommandEnabler&).
template <auto M>
TResponseEntry ev_enabler(UINT id) {
  using C = typename classlib_detail::member_of<decltype(M)>::type;
  return {entry_kind::enabler, id, id, [](TEventHandler* h, UINT, WPARAM, LPARAM, TCommandEnabler* ce) -> LRESULT {
            (static_cast<C*>(h)->*M)(*ce);
            return 0;
          }};
}

// A message handler, decoded by its signature:
//   void Ev()                      the message alone
//   void Ev(UINT)                  WPARAM as an id (WM_TIMER)
//   bool Ev(HDC)                   WPARAM as a device context (WM_ERASEBKGND)
//   LRESULT Ev(WPARAM, LPARAM)     both parameters as they come
template <auto M>
TResponseEntry ev_message(UINT msg) {
  using C = typename classlib_detail::member_of<decltype(M)>::type;
  return {entry_kind::message, msg, msg, [](TEventHandler* h, UINT, WPARAM wp, LPARAM lp, TCommandEnabler*) -> LRESULT {
            C* self = static_cast<C*>(h);
            using F = decltype(M);
            if constexpr (std::is_same_v<F, void (C::*)()>) {
              (self->*M)();
              return 0;
            } else if constexpr (std::is_same_v<F, void (C::*)(UINT)>) {
              (self->*M)(static_cast<UINT>(wp));
              return 0;
            } else if constexpr (std::is_same_v<F, bool (C::*)(HDC)>) {
              return (self->*M)(reinterpret_cast<HDC>(wp)) ? 1 : 0;
            } else {
              static_assert(std::is_same_v<F, LRESULT (C::*)(WPARAM, LPARAM)>, "unsupported handler");
              return (self->*M)(wp, lp);
            }
          }};
}

// Declares the table of a class: put in the class body.
#define DECLARE_RESPONSE_TABLE()                                             \
 public:                                                                     \
  static const TResponseTable& Table();                                      \
  const TResponseTable& GetResponseTable() const override { return Table(); }
