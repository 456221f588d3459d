#include "records/wallet/network_dto.h"

#include <optional>

namespace records::wallet {

namespace {

// The element's top-level "type" text; empty when the element is no object, has no
// "type" or its "type" is no text. The element was already checked whole.
std::string providerTypeText(std::string_view element) {
  JsonReader probe(element, Mode::Lenient);
  if (probe.peek() != TokenKind::Object) return {};
  std::string type;
  probe.beginObject();
  JsonReader::ObjectCursor cursor;
  std::string_view name;
  while (probe.nextMember(cursor, name)) {
    if (name == "type" && probe.peek() == TokenKind::String)
      probe.readString(type);
    else
      probe.skipValue();
  }
  return type;
}

// The known type whose text equals `text` exactly.
bool isKnownProviderType(std::string_view text) {
  for (std::string_view known : EnumTexts<RpcProviderType>::kTexts)
    if (known == text) return true;
  return false;
}

}  // namespace

void ProviderList::read(JsonReader& in, std::vector<RpcProviderDto>& providers) {
  std::vector<RpcProviderDto> read;
  in.beginArray();
  JsonReader::ArrayCursor cursor;
  while (in.nextElement(cursor)) {
    // Each element is checked as raw JSON, then decoded on its own only when its
    // type is one the client knows. A provider of an unknown type is dropped by
    // itself: it never costs the network its other providers, nor the whole list
    // of networks.
    const std::string_view element = in.readRawText();
    const std::string type = providerTypeText(element);
    if (!isKnownProviderType(type)) continue;  // dropped without a word
    read.push_back(readRpcProviderDto(element));
  }
  providers = std::move(read);
}

void ProviderList::write(JsonWriter& out, const std::vector<RpcProviderDto>& providers) {
  Codec<std::vector<RpcProviderDto>>::write(out, providers);
}

}  // namespace records::wallet
