/*
 * Holds the checks behind the typed get: at refuses a bad position, and wrongKind reports a stored
 * alternative that differs from the requested type.
 */
#include "core/tasks/universal_container.h"

#include <array>
#include <stdexcept>

std::string_view valueKindName(ValueKind kind) {
  // Indexed by the enumerator's value, so the order must follow ValueKind: vkBool is 3 and picks
  // the fourth name.
  static constexpr std::array<std::string_view, 6> kNames{"vkInt", "vkString", "vkFloat", "vkBool", "vkSeqInt",
                                                          "vkSeqString"};
  return kNames.at(static_cast<std::size_t>(kind));
}

const Item& UniversalContainer::at(std::size_t position) const {
  if (position >= m_items.size())
    throw std::out_of_range("UniversalContainer position " + std::to_string(position) + " out of range (" +
                            std::to_string(m_items.size()) + " items)");
  return m_items[position];
}

void UniversalContainer::wrongKind(std::string_view expected, ValueKind found) {
  throw std::logic_error("UniversalContainer: Expected " + std::string(expected) + " but got " +
                         std::string(valueKindName(found)));
}
