// Checks shared by the fuzz targets of the record reader: a text either decodes or
// fails with a reader error; what decodes holds only well-formed UTF-8, is written
// as standard JSON, and reads back to the same text. A broken check prints the
// texts and aborts, which the fuzzer reports with the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/field_table.h"
#include "core/json/json_writer.h"
#include "core/json/reader_error.h"
#include "core/log/log_outputs.h"

// The records log what they drop (a provider of an unknown type); at the fuzzer's
// pace those lines would bury its own output. Not inline, so that it is emitted for
// the fuzzer to find: each target is one file that includes this header once.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vlog::setRuntimeLevels(vlog::Level::Fatal);
  return 0;
}

namespace fuzz {

[[noreturn]] inline void broken(std::string_view what, std::string_view text) {
  std::fprintf(stderr, "fuzz check failed: %.*s\n  text: %.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(text.size() > 2000 ? 2000 : text.size()), text.data());
  std::abort();
}

// Well-formed UTF-8 as nlohmann checks it when it writes a text.
inline void requireUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
  } catch (const nlohmann::json::exception&) {
    broken("ill-formed UTF-8 left in a decoded text", text);
  }
}

// Standard JSON: nlohmann's strict parser reads it (comments and trailing commas
// refused, UTF-8 checked).
inline void requireStandardJson(const std::string& text) {
  if (nlohmann::json::accept(text)) return;
  broken("written text is not standard JSON", text);
}

// A record as the record writer writes it: two readings of a list agree when they
// write the same texts.
template <class T>
std::string recordText(const T& value) {
  std::string text;
  records::JsonWriter writer(text);
  records::Codec<T>::write(writer, value);
  return text;
}

// The texts `read` returns, or none when it fails with a catchable error (the record
// reader's or the tree's).
template <class Read>
std::optional<std::vector<std::string>> textsOrNone(Read&& read) {
  try {
    return read();
  } catch (const VeltrixError&) {
  } catch (const nlohmann::json::exception&) {
  }
  return std::nullopt;
}

// Runs a reader whose only allowed failure is a ValueError.
template <class Read>
void tryRead(Read read) {
  try {
    read();
  } catch (const ValueError&) {
  }
}

// Decodes `text` as T; when it decodes, writes it, checks the written text and
// reads it back to the same written text.
template <class T>
void roundTrip(std::string_view text, records::Mode mode) {
  T value{};
  try {
    value = records::fromJson<T>(text, mode);
  } catch (const records::ReaderError&) {
    return;
  }
  const std::string written = records::toJson(value);
  requireStandardJson(written);
  T again{};
  try {
    again = records::fromJson<T>(written, mode);
  } catch (const records::ReaderError& error) {
    broken(std::string("written text does not read back: ") + error.what(), written);
  }
  if (records::toJson(again) != written) broken("read back, the record writes another text", written);
}

}  // namespace fuzz
