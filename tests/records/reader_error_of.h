// The reader error that decoding a text raises, for tests of record readers.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "core/json/field_table.h"

template <class T>
records::ReaderError readerErrorOf(std::string_view text, records::Mode mode = records::Mode::Lenient) {
  try {
    records::fromJson<T>(text, mode);
  } catch (const records::ReaderError& error) {
    return error;
  }
  ADD_FAILURE() << "no reader error for: " << text;
  return records::ReaderError::value("", 0, 0);
}
