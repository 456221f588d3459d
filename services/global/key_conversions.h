// Conversions between the public-key forms, through the backend's key exports:
// the uncompressed key ("0x04" and 128 hex digits), the compressed chat key
// ("zQ3sh...") and the compressed community key ("0x02..."/"0x03...").
#pragma once

#include <string>
#include <string_view>

namespace records::rpc {
struct RpcResponse;
}

namespace global {

// The response forms: a failure of the export is carried as the response's error.
records::rpc::RpcResponse decompressPk(std::string_view publicKey);
records::rpc::RpcResponse decompressCommunityKey(std::string_view compressedKey);
records::rpc::RpcResponse compressCommunityKey(std::string_view publicKey);
// The alias of a public key; raises RpcException when the backend fails.
records::rpc::RpcResponse generateAlias(std::string_view publicKey);

// The forms that never raise: a failure prints one line on standard output and
// gives an empty text.
std::string toCompressedPk(std::string_view publicKey);
std::string toDecompressedPk(std::string_view compressedKey);
std::string toDecompressedCommunityKey(std::string_view compressedKey);
std::string toCompressedCommunityKey(std::string_view publicKey);

}  // namespace global
