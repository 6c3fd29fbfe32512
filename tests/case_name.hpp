#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each instance of a table-driven test after its case's `name` field.
struct case_name {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& case_info) const {
    return case_info.param.name;
  }
};
