// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Names each instance of a table-driven test after its case's `name` field.
struct case_name {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& case_info) const {
    return case_info.param.name;
  }
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must be
// declared in the case type's own namespace: write PRINT_CASE_BY_NAME(type)
// after the type to list test parameters by name instead of a byte dump.
#define PRINT_CASE_BY_NAME(Case)                                             \
  [[maybe_unused]] void PrintTo(const Case& table_case, std::ostream* out) { \
    *out << table_case.name;                                                 \
  }
