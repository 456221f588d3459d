#include "records/signals/signal_intake.h"

#include "core/errors.h"
#include "core/json/plain_text.h"
#include "core/json/reader_error.h"
#include "core/utils/enum_text.h"
#include "records/signals/signal_reading.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

// The types as the backend spells them, each with the type its text parses to, built
// once: a signal's type is found by a hash of its text as received, without
// normalising it first. Other spellings the enum parser accepts go that longer way.
//
// Every text of the table is plain (no escape, ASCII; core/json/plain_text.h): a text
// found here is the envelope's type as it stands, without a scan of its own.
//
// The texts differ in their length or near their ends, so a hash of the length and
// the first and last eight bytes spreads them as well as one of every byte would, for
// a fraction of the work. The table's size is a power of two, more than three times
// the number of types: a slot is found by a mask rather than a division, the next
// slot tried on a collision, and a text found is still compared in full.
class TypeTextIndex {
 public:
  TypeTextIndex() {
    for (const std::string_view text : EnumTexts<SignalType>::kTexts) {
      if (text.empty() || !records::scanPlainText(text).plain()) continue;
      std::size_t at = slotOf(text);
      while (!m_slots[at].text.empty() && m_slots[at].text != text) at = (at + 1) % kSlots;
      if (m_slots[at].text.empty()) m_slots[at] = Slot{text, parseEnum<SignalType>(text)};
    }
  }

  std::optional<SignalType> find(std::string_view text) const {
    if (text.empty()) return std::nullopt;
    for (std::size_t at = slotOf(text);; at = (at + 1) % kSlots) {
      const Slot& slot = m_slots[at];
      if (slot.text.empty()) return std::nullopt;
      if (slot.text == text) return slot.type;
    }
  }

 private:
  static constexpr std::size_t kSlots = 256;
  static_assert(EnumTexts<SignalType>::kTexts.size() * 3 < kSlots);

  static std::size_t slotOf(std::string_view text) {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    if (text.size() >= 8) {
      std::memcpy(&head, text.data(), 8);
      std::memcpy(&tail, text.data() + text.size() - 8, 8);
    } else {
      std::memcpy(&head, text.data(), text.size());
    }
    const std::uint64_t mixed = head * 0x9E3779B97F4A7C15ULL ^ (tail + text.size()) * 0xC2B2AE3D27D4EB4FULL;
    return static_cast<std::size_t>(mixed ^ (mixed >> 29)) % kSlots;
  }

  struct Slot {
    std::string_view text;  // empty: a free slot
    SignalType type = SignalType::Unknown;
  };
  std::array<Slot, kSlots> m_slots{};
};

const TypeTextIndex& typesByExactText() {
  static const TypeTextIndex types;
  return types;
}

// A type text in another spelling than the backend's that the enum parser accepts.
std::optional<SignalType> parseOtherSpelling(std::string_view text) {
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
  // The backend's own form names its type first, as it stands; a type of the index is
  // taken from there without more looking. Any other text is read as the envelope's.
  const std::optional<std::string_view> candidate = signal_records::envelopeTypeCandidate(signalText);
  std::optional<SignalType> type = candidate ? typesByExactText().find(*candidate) : std::nullopt;
  // Where the type member ends when the text was read that far here, as the backend's
  // own form is: `{"type":"` and the type found as it stands, then its closing quote.
  std::size_t typeEnd = 0;
  if (type) {
    intake.typeText = *candidate;
    typeEnd = static_cast<std::size_t>(candidate->data() - signalText.data()) + candidate->size() + 1;
  } else {
    // A type text that names no type skips the signal before it is read. Where the text
    // starts in the backend's own form, the look found it already.
    const std::string_view scanned = candidate ? *candidate : signal_records::scannedTypeText(signalText);
    if (!scanned.empty()) {
      std::optional<SignalType> named = typesByExactText().find(scanned);
      if (!named) named = parseOtherSpelling(scanned);
      if (!named) {
        intake.typeText = scanned;
        intake.outcome = SignalIntake::Outcome::Skipped;
        return intake;
      }
    }
    // The type the signal is decoded by is its envelope's own member.
    std::string unescaped;
    try {
      intake.typeText = signal_records::envelopeTypeIn(signalText, candidate, unescaped);
    } catch (const records::ReaderError& e) {
      markInvalid(intake, e);
      return intake;
    }
    if (!unescaped.empty()) {
      intake.unescapedType = std::make_unique<const std::string>(std::move(unescaped));
      intake.typeText = *intake.unescapedType;
    }
    if (!intake.typeText.empty()) {
      // A candidate that is the type was looked for in the index already.
      const bool lookedUp = candidate && intake.typeText.data() == candidate->data();
      if (!lookedUp) type = typesByExactText().find(intake.typeText);
      if (!type) type = parseOtherSpelling(intake.typeText);
    }
  }
  if (type && !table.handles(*type)) {
    intake.outcome = SignalIntake::Outcome::Skipped;
    return intake;
  }
  // Made only on the failing roads: a decoded signal costs no text of its own.
  const auto unknown = [&] { return "Unknown signal received: " + std::string(intake.typeText); };
  if (!type) {
    markFailed(intake, signalText, unknown());
    return intake;
  }
  try {
    const SignalDecoderAfterType afterType = typeEnd != 0 ? table.decoderAfterType(*type) : nullptr;
    intake.record = afterType ? afterType(*type, signalText, typeEnd) : table.decoder(*type)(*type, signalText);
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
