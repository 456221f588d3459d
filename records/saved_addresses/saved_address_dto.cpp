/*
 * Converts address book entries between JSON trees and records through the header's codec.
 */
#include "records/saved_addresses/saved_address_dto.h"

#include <QString>

#include <nlohmann/json.hpp>

namespace records::saved_addresses {

std::string upperCaseColorId(const std::string& colorId) {
  // QString maps letters outside ASCII too.
  return QString::fromStdString(colorId).toUpper().toStdString();
}

std::shared_ptr<SavedAddressDto> toSavedAddressDto(const nlohmann::ordered_json& value) {
  return std::make_shared<SavedAddressDto>(fromTree<SavedAddressDto>(value));
}

nlohmann::ordered_json savedAddressDtoToJson(const SavedAddressDto& dto) {
  // Parsing into ordered_json keeps the writer's key order.
  return nlohmann::ordered_json::parse(toJson(dto));
}

}  // namespace records::saved_addresses
