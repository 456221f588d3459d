// Which backend signal types the client handles, and the decoder that builds each
// one's record. A type without a decoder is skipped before its text is parsed.
//
// Records of further types are added in defaultSignalTable (signal_table.cpp): one
// line per type, naming its decoder. A decoder gets the type and the whole signal
// text, whose first top-level "type" names that type, and returns the record with its
// signalType set, or throws a VeltrixError (or a JSON error) when the text is not
// JSON or the event cannot be read. The decoder's pass is the only one over the
// text: it checks the text while it reads it, to its end.
#pragma once

#include "core/rpc/signal_type.h"
#include "core/signals/signal.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

using SignalDecoder = std::shared_ptr<Signal> (*)(SignalType type, std::string_view signalText);
// The same decoder for a text whose envelope starts with its "type" member as the
// backend writes it, read already up to `typeEnd`, where that member ends: it goes on
// from there (readEventOf), to the same record or the same failure.
using SignalDecoderAfterType = std::shared_ptr<Signal> (*)(SignalType type, std::string_view signalText,
                                                           std::size_t typeEnd);

class SignalTable {
 public:
  static constexpr std::size_t kTypes = static_cast<std::size_t>(SignalType::Unknown) + 1;

  // A type's decoder; a decoder set anew has no form after the type until that is set too.
  void set(SignalType type, SignalDecoder decoder) {
    m_decoders[index(type)] = decoder;
    m_afterType[index(type)] = nullptr;
  }
  void setAfterType(SignalType type, SignalDecoderAfterType decoder) { m_afterType[index(type)] = decoder; }
  void remove(SignalType type) { set(type, nullptr); }
  SignalDecoder decoder(SignalType type) const { return m_decoders[index(type)]; }
  // Null where the type's decoder reads the whole text only.
  SignalDecoderAfterType decoderAfterType(SignalType type) const { return m_afterType[index(type)]; }
  bool handles(SignalType type) const { return decoder(type) != nullptr; }

 private:
  static std::size_t index(SignalType type) { return static_cast<std::size_t>(type); }
  std::array<SignalDecoder, kTypes> m_decoders{};
  std::array<SignalDecoderAfterType, kTypes> m_afterType{};
};

// The table of every type the client handles.
const SignalTable& defaultSignalTable();

namespace signal_records {
void checkSignalText(std::string_view signalText);
}

// Decoders of the records that read nothing of the event; they still check that the
// text is one JSON value, which is the only pass over it.
std::shared_ptr<Signal> decodePlainSignal(SignalType type, std::string_view signalText);
template <class Record>
std::shared_ptr<Signal> decodeFieldlessSignal(SignalType type, std::string_view signalText) {
  signal_records::checkSignalText(signalText);
  return std::make_shared<Record>(type);
}
