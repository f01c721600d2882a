#pragma once
// For GoogleTest programs: including this makes testkit failures test
// failures, placed at the line that queued the failing action (or that
// opened the session).

#include <gtest/gtest.h>

#include "platform/testkit/testkit.h"

inline void ReportTestkitFailureToGTest(const TTestkitFailure& Failure) {
  if (Failure.File.empty())
    ADD_FAILURE() << Failure.Message;
  else
    ADD_FAILURE_AT(Failure.File.c_str(), Failure.Line) << Failure.Message;
}

inline const bool TestkitFailuresAreGTestFailures = [] {
  SetDefaultTestkitFailureReporter(ReportTestkitFailureToGTest);
  return true;
}();
