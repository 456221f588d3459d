#include "records/signals/discord_signals.h"

namespace signal_records {

namespace {

using records::communities::DiscordImportError;

struct ExtractedImportError {
  std::int64_t code = 0;
  std::string message;
};

constexpr auto recordFields(Of<ExtractedImportError>) {
  using R = ExtractedImportError;
  return table<R>("DiscordImportError", required("code", &R::code), required("message", &R::message));
}

}  // namespace

void RequiredImportErrors::read(JsonReader& in, std::map<std::string, DiscordImportError>& value) {
  value.clear();
  forEachMember(in, [&](std::string_view name) {
    std::string key(name);
    ExtractedImportError error;
    LenientRecordCodec<ExtractedImportError>::readFresh(in, error);
    value.insert_or_assign(std::move(key), DiscordImportError{error.code, std::move(error.message)});
  });
}

void RequiredImportErrors::write(JsonWriter& out, const std::map<std::string, DiscordImportError>& value) {
  Lenient<std::map<std::string, DiscordImportError>>::write(out, value);
}

std::shared_ptr<Signal> decodeDiscordCategoriesAndChannelsExtractedSignal(SignalType type,
                                                                         std::string_view signalText) {
  auto decoded = decodeEventRecord<DiscordCategoriesAndChannelsExtractedSignal>(type, signalText);
  auto& record = static_cast<DiscordCategoriesAndChannelsExtractedSignal&>(*decoded);
  record.errorsCount = static_cast<std::int64_t>(record.errors.size());
  return decoded;
}

template <Record R>
std::shared_ptr<Signal> decodeImportProgressSignal(SignalType type, std::string_view signalText) {
  auto record = std::make_shared<R>();
  record->signalType = type;
  bool hasProgress = false;
  const bool hasEvent = readEventOf(signalText, [&](JsonReader& in) {
    forEachMember(in, [&](std::string_view name) {
      if (name != "importProgress") {
        in.skipValue();
        return;
      }
      hasProgress = true;
      *record = R{};
      record->signalType = type;
      if (in.peek() == TokenKind::Object)
        LenientRecordCodec<R>::readFresh(in, *record);
      else
        in.skipValue();
    });
  });
  if (!hasEvent) failKeyNotFound("event");
  if (!hasProgress) failKeyNotFound("importProgress");
  return record;
}

template std::shared_ptr<Signal> decodeImportProgressSignal<DiscordCommunityImportProgressSignal>(SignalType,
                                                                                                  std::string_view);
template std::shared_ptr<Signal> decodeImportProgressSignal<DiscordChannelImportProgressSignal>(SignalType,
                                                                                                std::string_view);

}  // namespace signal_records
