#include "records/saved_addresses/saved_address_dto.h"

namespace records::saved_addresses {

std::shared_ptr<SavedAddressDto> toSavedAddressDto(const nlohmann::ordered_json& value) {
  return std::make_shared<SavedAddressDto>(fromTree<SavedAddressDto>(value));
}

}  // namespace records::saved_addresses
