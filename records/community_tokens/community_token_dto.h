// The community token record as the backend sends it. The community tokens service
// extends it with the fields it shows; the signal records carry it whole.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "records/signals/signal_reading.h"

namespace community_tokens {

// Every key is optional and a value that is not an object (null included) reads as
// an object without keys: reading it never fails.
struct CommunityTokenDto {};

constexpr auto recordFields(records::Of<CommunityTokenDto>) {
  return records::table<CommunityTokenDto>("CommunityTokenDto");
}

CommunityTokenDto toCommunityTokenDto(const nlohmann::ordered_json& value);

}  // namespace community_tokens

template <>
struct records::Codec<community_tokens::CommunityTokenDto>
    : signal_records::LenientRecordCodec<community_tokens::CommunityTokenDto> {};
