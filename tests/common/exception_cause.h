// Checks of the framework's exceptions, which are thrown as pointers and deleted by the
// handler that catches them.
#pragma once

namespace test_support {

// The cause (m_cause) of the exception of type Exception that action throws; -1 when it
// throws none.
template <typename Exception, typename Action>
int CauseOf(Action&& action) {
  try {
    action();
  } catch (Exception* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

// True when action throws an exception of type Exception.
template <typename Exception, typename Action>
bool Throws(Action&& action) {
  try {
    action();
  } catch (Exception* e) {
    e->Delete();
    return true;
  }
  return false;
}

}  // namespace test_support
