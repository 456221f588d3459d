/*
 * Reads a profile's image URLs out of a parsed JSON tree.
 */
#include "records/messages/images.h"

namespace records::messages {

Images toImages(const nlohmann::ordered_json& value) { return fromTree<Images>(value); }

}  // namespace records::messages
