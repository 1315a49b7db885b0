// Names for parameterised tests whose cases carry a `name`, given as the fourth argument of
// INSTANTIATE_TEST_SUITE_P: short and the same on every run. Give the case type a PrintTo
// that prints the name as well, or GoogleTest lists the parameter as its bytes.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace test_support {

struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace test_support
