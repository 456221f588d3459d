// Waits in gtest tests for something the event loop brings about. QtTest's QTRY_
// macros report to QtTest and only return, so a gtest test using them would pass on a
// failure; these fail the test, saying what never held.
#pragma once

#include <gtest/gtest.h>

#include "tests/core/tasks/run_events.h"
#include "tests/support/qt_printers.h"

// Fails the test unless `condition` holds within the wait of runEventsUntil.
#define ASSERT_EVENTUALLY(condition) \
  ASSERT_TRUE(runEventsUntil([&] { return bool(condition); })) << "never true: " #condition

// Fails the test unless `actual` comes to equal `expected`, showing both.
#define ASSERT_EVENTUALLY_EQ(actual, expected)                        \
  do {                                                                \
    runEventsUntil([&] { return bool((actual) == (expected)); });     \
    ASSERT_EQ(actual, expected) << "never equal: " #actual;           \
  } while (false)
