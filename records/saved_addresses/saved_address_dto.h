// One entry of the wallet's address book as the backend stores it, shared by reference
// between the saved address service's list, a "messages.new" signal and a task. Every
// reader of it (the service's replies and task results, the signal's "savedAddresses")
// follows the same forgiving rules: a value that is not an object is the empty entry, a
// key whose value has another kind leaves its field empty, and the colour id is held in
// upper case (Unicode simple mapping), whether or not it was sent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"
#include "records/signals/signal_reading.h"

namespace records::saved_addresses {

struct SavedAddressDto {
  std::string name;
  std::string address;
  std::string mixedcaseAddress;
  std::string ens;
  std::string colorId;
  bool isTest = false;
  std::int64_t createdAt = 0;
  bool removed = false;
};

// The writer's key order: the eight keys, "createdAt" before "removed".
constexpr auto recordFields(Of<SavedAddressDto>) {
  using S = SavedAddressDto;
  using signal_records::lenient;
  return table<S>("SavedAddressDto", lenient("name", &S::name), lenient("address", &S::address),
                  lenient("mixedcaseAddress", &S::mixedcaseAddress), lenient("ens", &S::ens),
                  lenient("colorId", &S::colorId), lenient("isTest", &S::isTest),
                  lenient("createdAt", &S::createdAt), lenient("removed", &S::removed));
}

// The colour id in upper case, code point by code point; what has no upper-case form
// stays as it is.
std::string upperCaseColorId(const std::string& colorId);

// The entry of a JSON value; never fails on its content.
std::shared_ptr<SavedAddressDto> toSavedAddressDto(const nlohmann::ordered_json& value);
// The object of exactly the eight keys, the fields as they are.
nlohmann::ordered_json savedAddressDtoToJson(const SavedAddressDto& dto);

}  // namespace records::saved_addresses

template <>
struct records::Codec<records::saved_addresses::SavedAddressDto> {
  using Dto = records::saved_addresses::SavedAddressDto;
  static void readFresh(JsonReader& in, Dto& dto) {
    signal_records::LenientRecordCodec<Dto>::readFresh(in, dto);
    dto.colorId = records::saved_addresses::upperCaseColorId(dto.colorId);
  }
  static void read(JsonReader& in, Dto& dto) {
    dto = Dto{};
    readFresh(in, dto);
  }
  static void write(JsonWriter& out, const Dto& dto) { signal_records::LenientRecordCodec<Dto>::write(out, dto); }
};
