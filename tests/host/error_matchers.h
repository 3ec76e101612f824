/*
 * Gives the host tests one macro that fails when a statement raises nothing or raises a
 * RuntimeError with another code.
 */
#pragma once
// Runs a statement and checks the run-time error it raises.
#include <gtest/gtest.h>

#include "host/error.h"

// Failures are recorded without ending the test. Exceptions of other types are not caught here. A
// comma in the statement must stand inside parentheses, or the preprocessor splits the argument.
#define EXPECT_RUNTIME_ERROR(statement, expected_code)        \
  do {                                                        \
    try {                                                     \
      statement;                                              \
      ADD_FAILURE() << "no error from " #statement;           \
    } catch (const ::zembra::host::RuntimeError& error) {     \
      EXPECT_EQ(error.code(), expected_code) << error.what(); \
    }                                                         \
  } while (false)
