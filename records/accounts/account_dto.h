// A login account (profile) as the backend reports it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"

namespace records::accounts {

struct AccountImage {
  std::string type;  // "thumbnail" or "large"
  std::string url;
};

struct AccountDto {
  std::string name;
  std::int64_t timestamp = 0;
  std::string quilletPairing;  // non-empty for a profile kept on a Quillet card
  std::string keyUid;
  std::vector<AccountImage> images;
  std::int64_t kdfIterations = 0;
  std::int64_t colorId = 0;

  // The URL of the image of that type, empty when there is none.
  std::string image(std::string_view type) const;
  bool isLoggedIn() const { return !name.empty() && !keyUid.empty(); }
};

// The backend leaves out what a profile lacks either by omitting the member or by
// sending null (an account without images has "images": null); both keep the default.
struct NullKeepsDefault {
  template <class T>
  static void read(records::JsonReader& in, T& value) {
    if (!in.readNullIf()) records::Codec<T>::read(in, value);
  }
  template <class T>
  static void write(records::JsonWriter& out, const T& value) {
    records::Codec<T>::write(out, value);
  }
};

constexpr auto recordFields(records::Of<AccountImage>) {
  return records::table<AccountImage>("AccountImage",
                                      records::field("type", &AccountImage::type, NullKeepsDefault{}),
                                      records::field("localUrl", &AccountImage::url, NullKeepsDefault{}));
}

constexpr auto recordFields(records::Of<AccountDto>) {
  return records::table<AccountDto>(
      "AccountDto", records::field("name", &AccountDto::name, NullKeepsDefault{}),
      records::field("timestamp", &AccountDto::timestamp, NullKeepsDefault{}),
      records::field("quillet-pairing", &AccountDto::quilletPairing, NullKeepsDefault{}),
      records::field("key-uid", &AccountDto::keyUid, NullKeepsDefault{}),
      records::field("images", &AccountDto::images, NullKeepsDefault{}),
      records::field("kdfIterations", &AccountDto::kdfIterations, NullKeepsDefault{}),
      records::field("colorId", &AccountDto::colorId, NullKeepsDefault{}));
}

// Reads an account from the backend's JSON text; missing or null members keep their
// defaults. Throws records::ReaderError (a ValueError) for a text that is not a JSON
// object or a member of the wrong type.
AccountDto readAccountDto(std::string_view json);

// Reads an account from a parsed backend reply, never failing on content: a value that
// is not an object gives the empty account; a member of another JSON kind leaves its
// field empty or zero. Of "images" only thumbnail and large entries are kept, a later
// entry of a type replacing an earlier one.
AccountDto toAccountDto(const nlohmann::ordered_json& value);

}  // namespace records::accounts
