// A person's role in a community.
#pragma once

#include <cstdint>

namespace records::communities {

enum class MemberRole : std::uint8_t {
  None = 0,
  Owner = 1,
  ManageUsers = 2,
  ModerateContent = 3,
  Admin = 4,
  TokenMaster = 5,
};

}  // namespace records::communities
