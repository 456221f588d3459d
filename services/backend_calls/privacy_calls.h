// Backend calls of the privacy domain: the profile's data-encryption key (DEK)
// information, read and exported through direct exports of the backend. Both
// return the common response record; any thread; no state.
#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

// GetProfileEncryptionInfo with {"keyUID":<keyUid>}: `result` is the reply object
// (its member "migrated" tells whether the profile's database uses the DEK).
records::rpc::RpcResponse getProfileEncryptionInfo(std::string_view keyUid);

// Whether GetProfileEncryptionInfo says the profile's database uses the DEK: only a
// "migrated" member that is the JSON value true does; any other answer, also one that
// carries an error, is false. Raises what the call raises, so that each
// caller logs a failure under its own topic.
bool isProfileMigratedToDEK(std::string_view keyUid);

// ExportProfileDEK with {"keyUID":<keyUid>,"password":<password>}; the password
// goes out as the caller passes it. `result` is the reply object (member "dek").
records::rpc::RpcResponse exportProfileDEK(std::string_view keyUid, std::string_view password);

// Both calls: a reply that is not JSON raises the reader's error (ReaderError); any
// other reply is the `result` as it came, a failure the backend reports inside it (its
// "error" member) included, and `error` stays empty.

// A JSON text as a tree; a text that is not one JSON value raises ReaderError.
nlohmann::ordered_json decodeJsonNode(std::string_view text);

}  // namespace backend_calls
