/*
 * Reads link parse replies into records; the header's field tables and codecs decide how each key
 * is treated.
 */
#include "records/shared_urls/shared_url_data.h"

#include <nlohmann/json.hpp>

namespace records::shared_urls {

SharedUrlData readSharedUrlData(const nlohmann::ordered_json& result) { return fromTree<SharedUrlData>(result); }

SharedMessageUrlData readSharedMessageUrlData(const nlohmann::ordered_json& result) {
  return fromTree<SharedMessageUrlData>(result);
}

}  // namespace records::shared_urls
