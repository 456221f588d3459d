// Sticker packs keyed by pack id, kept in the order they were first stored, so that
// every list built from them comes out in a stable order.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "records/stickers/sticker_pack_dto.h"

namespace stickers {

class StickerPackTable {
 public:
  using Pack = records::stickers::StickerPackDto;

  bool contains(const std::string& id) const { return m_index.count(id) != 0; }
  Pack* find(const std::string& id) {
    const auto it = m_index.find(id);
    return it == m_index.end() ? nullptr : &m_packs[it->second];
  }
  // Stores the pack under the id, replacing an earlier one in its place.
  Pack& put(const std::string& id, Pack pack) {
    const auto [it, added] = m_index.try_emplace(id, m_packs.size());
    if (added) {
      m_ids.push_back(id);
      m_packs.push_back(std::move(pack));
    } else {
      m_packs[it->second] = std::move(pack);
    }
    return m_packs[it->second];
  }
  // Drops the pack under the id, if any; the others keep their order.
  void remove(const std::string& id) {
    const auto it = m_index.find(id);
    if (it == m_index.end()) return;
    const std::size_t at = it->second;
    m_index.erase(it);
    m_packs.erase(m_packs.begin() + static_cast<std::ptrdiff_t>(at));
    m_ids.erase(m_ids.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < m_ids.size(); ++i) m_index[m_ids[i]] = i;
  }
  const std::vector<Pack>& packs() const { return m_packs; }
  std::vector<Pack>& packs() { return m_packs; }
  const std::string& idAt(std::size_t i) const { return m_ids[i]; }
  std::size_t size() const { return m_packs.size(); }

 private:
  std::vector<Pack> m_packs;
  std::vector<std::string> m_ids;
  std::unordered_map<std::string, std::size_t> m_index;
};

}  // namespace stickers
