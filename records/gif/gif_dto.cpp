#include "records/gif/gif_dto.h"

#include "core/json/json_tree.h"

namespace records::gif {

nlohmann::ordered_json gifItemToJson(const std::vector<GifDto>& gifs) { return toTree(gifs); }

}  // namespace records::gif
