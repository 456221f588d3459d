#include "records/signals/signal_intake.h"

#include "core/errors.h"
#include "core/json/reader_error.h"
#include "core/utils/enum_text.h"
#include "records/signals/signal_reading.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <unordered_map>

namespace {

// The types as the backend spells them, each mapped to the type its text parses to,
// built once: a signal's type is found by a hash of its text as received, without
// normalising it first. Other spellings the enum parser accepts go that longer way.
const std::unordered_map<std::string_view, SignalType>& typesByExactText() {
  static const auto types = [] {
    std::unordered_map<std::string_view, SignalType> map;
    const auto& texts = EnumTexts<SignalType>::kTexts;
    map.reserve(texts.size());
    for (const std::string_view text : texts) map.emplace(text, parseEnum<SignalType>(text));
    return map;
  }();
  return types;
}

std::optional<SignalType> tryParseSignalType(std::string_view text) {
  const auto& exact = typesByExactText();
  if (const auto it = exact.find(text); it != exact.end()) return it->second;
  try {
    return parseEnum<SignalType>(text);
  } catch (const ValueError&) {
    return std::nullopt;
  }
}

void markInvalid(SignalIntake& intake, const records::ReaderError& e) {
  intake.outcome = SignalIntake::Outcome::Invalid;
  intake.error = e.what();
  intake.line = e.line();
  intake.column = e.column();
}

// A decoding failure: either the text is not JSON, which the decoder met on its
// way, or the event cannot be read.
void markFailed(SignalIntake& intake, std::string_view signalText, std::string error) {
  try {
    signal_records::checkSignalText(signalText);
  } catch (const records::ReaderError& e) {
    markInvalid(intake, e);
    return;
  }
  intake.outcome = SignalIntake::Outcome::Undecodable;
  intake.error = std::move(error);
}

}  // namespace

SignalIntake decodeSignalText(const SignalTable& table, std::string_view signalText) {
  SignalIntake intake;
  try {
    intake.typeText = signal_records::envelopeTypeOf(signalText);
  } catch (const records::ReaderError& e) {
    markInvalid(intake, e);
    return intake;
  }
  const std::optional<SignalType> type =
      intake.typeText.empty() ? std::nullopt : tryParseSignalType(intake.typeText);
  if (!intake.typeText.empty() && (!type || !table.handles(*type))) {
    intake.outcome = SignalIntake::Outcome::Skipped;
    return intake;
  }
  // Made only on the failing roads: a decoded signal costs no text of its own.
  const auto unknown = [&] { return "Unknown signal received: " + intake.typeText; };
  if (!type) {
    markFailed(intake, signalText, unknown());
    return intake;
  }
  try {
    intake.record = table.decoder(*type)(*type, signalText);
  } catch (const VeltrixError& e) {
    markFailed(intake, signalText, e.what());
    return intake;
  } catch (const nlohmann::json::exception& e) {
    markFailed(intake, signalText, e.what());
    return intake;
  }
  if (!intake.record) {
    markFailed(intake, signalText, unknown());
    return intake;
  }
  intake.outcome = SignalIntake::Outcome::Decoded;
  return intake;
}
