// A saved address as the "messages.new" signal carries it, shared by reference; the
// saved addresses service extends it with its fields.
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"

namespace records::saved_addresses {

struct SavedAddressDto {};

constexpr auto recordFields(Of<SavedAddressDto>) { return table<SavedAddressDto>("SavedAddressDto"); }

std::shared_ptr<SavedAddressDto> toSavedAddressDto(const nlohmann::ordered_json& value);

}  // namespace records::saved_addresses
