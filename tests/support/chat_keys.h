// Chat keys of made-up peers for tests: points on the curve, as the chat intake checks
// them. The key of private key `n` (from 1), "0x04" + X + Y in lower-case hex; the same
// `n` gives the same key in every test.
#pragma once

#include <cstdint>
#include <string>

namespace test_keys {

std::string chatKey(std::uint32_t n);

}  // namespace test_keys
