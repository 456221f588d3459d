// A saved address as the "messages.new" signal carries it, shared by reference; the
// saved addresses service extends it with its fields.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"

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

constexpr auto recordFields(Of<SavedAddressDto>) {
  using S = SavedAddressDto;
  return table<S>("SavedAddressDto", field("name", &S::name), field("address", &S::address),
                  field("mixedcaseAddress", &S::mixedcaseAddress), field("ens", &S::ens),
                  field("colorId", &S::colorId), field("isTest", &S::isTest), field("createdAt", &S::createdAt),
                  field("removed", &S::removed));
}

std::shared_ptr<SavedAddressDto> toSavedAddressDto(const nlohmann::ordered_json& value);

}  // namespace records::saved_addresses
