/*
 * Turns bytes into base64url text and back with Crypto++ pipelines that run to their end inside
 * the StringSource constructor, which owns the attached filters.
 */
#include "platform/common/base64url.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>

#include <algorithm>

namespace platform {

namespace {

bool isBase64UrlChar(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_';
}

}  // namespace

std::string base64Url(std::string_view bytes) {
  std::string out;
  CryptoPP::StringSource source(reinterpret_cast<const CryptoPP::byte*>(bytes.data()), bytes.size(), true,
                                new CryptoPP::Base64URLEncoder(new CryptoPP::StringSink(out), false));
  out.erase(std::remove(out.begin(), out.end(), '='), out.end());
  return out;
}

std::optional<std::string> fromBase64Url(std::string_view text) {
  // The decoder skips characters it does not know, so the alphabet is checked first. Five
  // characters would leave six bits over, less than a byte; an empty text passes and gives empty
  // bytes.
  if (text.size() % 4 == 1 || !std::all_of(text.begin(), text.end(), isBase64UrlChar)) return std::nullopt;
  std::string out;
  CryptoPP::StringSource source(reinterpret_cast<const CryptoPP::byte*>(text.data()), text.size(), true,
                                new CryptoPP::Base64URLDecoder(new CryptoPP::StringSink(out)));
  return out;
}

}  // namespace platform
