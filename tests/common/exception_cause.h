// Checks of the framework's exceptions, which are thrown as pointers and deleted by the
// handler that catches them.
#pragma once

#include <utility>

namespace test_support {

// What read gives for the exception of type Exception that action throws; none when it
// throws none. The exception is deleted either way.
template <typename Exception, typename Action, typename Read, typename Value>
Value ReadException(Action&& action, Read&& read, Value none) {
  try {
    std::forward<Action>(action)();
  } catch (Exception* e) {
    const Value value = read(e);
    e->Delete();
    return value;
  }
  return none;
}

// The cause (m_cause) of the exception of type Exception that action throws; -1 when it
// throws none.
template <typename Exception, typename Action>
int CauseOf(Action&& action) {
  return ReadException<Exception>(std::forward<Action>(action), [](Exception* e) { return static_cast<int>(e->m_cause); }, -1);
}

// True when action throws an exception of type Exception.
template <typename Exception, typename Action>
bool Throws(Action&& action) {
  return ReadException<Exception>(std::forward<Action>(action), [](Exception*) { return true; }, false);
}

}  // namespace test_support
