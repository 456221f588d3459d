// Listening and writing on the loopback, for the local backend's own small servers.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace local_backend::loopback {

// A non-blocking listener on 127.0.0.1 at a free port (given back in `port`); -1 when
// none could be opened.
int listener(std::uint16_t& port, int backlog);

// Writes all of the bytes to a non-blocking socket before the deadline; false when the
// peer went or the time ran out.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size, std::chrono::steady_clock::time_point deadline);

}  // namespace local_backend::loopback
