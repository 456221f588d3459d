// A record's tree built directly from its fields against its text read back: for any
// bytes in its texts (ill-formed UTF-8, surrogates, escapes) and any numbers, both give
// the same tree, member order and number kinds included.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/field_table.h"
#include "core/json/json_tree.h"

namespace {

struct Item {
  std::string text;
  std::int64_t count = 0;
  double ratio = 0;
  bool flag = false;
};
constexpr auto recordFields(records::Of<Item>) {
  return records::table<Item>("Item", records::field("text", &Item::text), records::field("count", &Item::count),
                              records::field("ratio", &Item::ratio), records::field("flag", &Item::flag));
}

struct Holder {
  std::vector<Item> items;
  std::optional<std::string> note;
  std::shared_ptr<Item> first;
  std::vector<std::uint32_t> small;
};
constexpr auto recordFields(records::Of<Holder>) {
  return records::table<Holder>("Holder", records::field("items", &Holder::items), records::field("note", &Holder::note),
                                records::field("first", &Holder::first), records::field("small", &Holder::small));
}

bool sameTree(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
      if (i.key() != j.key() || !sameTree(*i, *j)) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!sameTree(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input is cut into items at each 0x00 byte; the eight bytes after each cut, when
  // there are that many, are also the item's number and ratio.
  Holder holder;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= size; ++i) {
    if (i < size && data[i] != 0) continue;
    Item item;
    item.text.assign(reinterpret_cast<const char*>(data) + start, i - start);
    if (i + 9 <= size) {
      std::memcpy(&item.count, data + i + 1, 8);
      std::memcpy(&item.ratio, data + i + 1, 8);
      item.flag = (data[i + 1] & 1) != 0;
    }
    holder.small.push_back(static_cast<std::uint32_t>(item.count));
    holder.items.push_back(std::move(item));
    start = i + 1;
  }
  if (!holder.items.empty()) {
    holder.note = holder.items.back().text;
    holder.first = std::make_shared<Item>(holder.items.front());
  }
  if (!sameTree(records::toTree(holder), records::treeFromText(records::toJson(holder)))) std::abort();
  return 0;
}
