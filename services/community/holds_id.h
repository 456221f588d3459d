// Whether a list of the community's records (members, categories, channels) holds one
// with this id.
#pragma once

#include <algorithm>

namespace community {

template <class List, class Key>
bool holdsId(const List& list, const Key& id) {
  return std::any_of(list.begin(), list.end(), [&](const auto& item) { return item.id == id; });
}

}  // namespace community
