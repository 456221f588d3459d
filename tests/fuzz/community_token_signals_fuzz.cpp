// The two community token signals and the token records they carry: on any event text,
// decoding gives a record whose tokens keep their kind, deploy state and rank within
// their ranges and write back to text that reads as the same token, or fails with one
// of the program's catchable errors.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/json/field_table.h"
#include "fuzz_inputs.h"
#include "records/community_tokens/community_token_dto.h"
#include "records/signals/community_signals.h"
#include "records/signals/signal_table.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  const std::string token = R"({"address":"0xa","supply":")" + std::string(fuzz::kHugeCount, '9') + R"("})";
  return {
      {"supply-long", R"({"sendType":12,"communityToken":)" + token + "}"},
      {"token-wide", R"({"communityToken":)" + fuzz::wideObject() + "}"},
      {"token-deep", R"({"ownerToken":)" + fuzz::deepObject(400) + "}"},
  };
}

namespace {

using community_tokens::CommunityTokenDto;

void check(const CommunityTokenDto& token) {
  if (int(token.tokenType) < 0 || int(token.tokenType) > 5 || token.deployState > 2 || token.privilegesLevel > 2)
    std::abort();
  const std::string text = records::toJson(token);
  const auto back = records::fromJson<CommunityTokenDto>(text);
  if (back.tokenType != token.tokenType || back.address != token.address || back.name != token.name ||
      back.supply != token.supply || back.chainId != token.chainId || back.deployState != token.deployState ||
      back.privilegesLevel != token.privilegesLevel || back.infiniteSupply != token.infiniteSupply ||
      back.deployer != token.deployer)
    std::abort();
}

void decode(SignalType type, std::string_view event) {
  const std::string text = std::string(R"({"type":")").append(enumText(type)).append(R"(","event":)").append(event) + "}";
  try {
    const auto record = defaultSignalTable().decoder(type)(type, text);
    if (const auto* status = dynamic_cast<const signal_records::CommunityTokenTransactionStatusChangedSignal*>(record.get())) {
      check(status->communityToken);
      check(status->ownerToken);
      check(status->masterToken);
    } else if (const auto* action = dynamic_cast<const signal_records::CommunityTokenActionSignal*>(record.get())) {
      check(action->communityToken);
    } else {
      std::abort();
    }
  } catch (const VeltrixError&) {
    // not JSON, or a supply that is no number
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view event(reinterpret_cast<const char*>(data), size);
  decode(SignalType::CommunityTokenTransactionStatusChanged, event);
  decode(SignalType::CommunityTokenAction, event);
  return 0;
}
