// A token's contract address per chain, in the order the backend listed the chains.
// The first entry is the one a criterion's key names, so the order is part of the
// value: a sorted table would name the lowest chain id instead of the backend's first.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/json/field_table.h"

namespace records::wallet {

class ChainAddressTable {
 public:
  using Entry = std::pair<std::int64_t, std::string>;
  using const_iterator = std::vector<Entry>::const_iterator;

  ChainAddressTable() = default;
  // Entries in the given order; a repeated chain id keeps its first place and its last address.
  ChainAddressTable(std::initializer_list<Entry> entries) {
    for (const auto& [chainId, address] : entries) insertOrAssign(chainId, address);
  }

  // A new chain goes last; a chain already there keeps its place and takes the address.
  void insertOrAssign(std::int64_t chainId, std::string address) {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [chainId](const Entry& entry) { return entry.first == chainId; });
    if (found != m_entries.end())
      found->second = std::move(address);
    else
      m_entries.emplace_back(chainId, std::move(address));
  }
  const_iterator find(std::int64_t chainId) const {
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [chainId](const Entry& entry) { return entry.first == chainId; });
  }
  const_iterator begin() const { return m_entries.begin(); }
  const_iterator end() const { return m_entries.end(); }
  bool empty() const { return m_entries.empty(); }
  std::size_t size() const { return m_entries.size(); }
  void clear() { m_entries.clear(); }

  friend bool operator==(const ChainAddressTable&, const ChainAddressTable&) = default;

 private:
  std::vector<Entry> m_entries;
};

}  // namespace records::wallet

namespace records {

// An object whose member names are the chain ids in decimal, in the table's order.
template <>
struct Codec<wallet::ChainAddressTable> {
  static void read(JsonReader& in, wallet::ChainAddressTable& value) {
    value.clear();
    in.beginObject();
    JsonReader::ObjectCursor cursor;
    std::string_view name;
    while (in.nextMember(cursor, name)) {
      const auto chainId = detail::keyFromName<std::int64_t>(in, name);
      std::string address;
      records::readFresh(in, address);
      value.insertOrAssign(chainId, std::move(address));
    }
  }
  static void write(JsonWriter& out, const wallet::ChainAddressTable& value) {
    out.beginObject();
    for (const auto& [chainId, address] : value) {
      out.key(std::to_string(chainId));
      Codec<std::string>::write(out, address);
    }
    out.endObject();
  }
};

}  // namespace records
