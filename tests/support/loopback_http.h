// One plain HTTP exchange with a page served on the loopback (the test dapp's), as a
// browser would make it: the whole reply text, "" when nothing answered.
#pragma once

#include <string>

namespace loopback_http {

// `url` is "http://127.0.0.1:<port>/"; `request` the whole request text.
std::string exchange(const std::string& url, const std::string& request);
// A form post of `body` to `path`.
std::string post(const std::string& url, const std::string& path, const std::string& body);
std::string get(const std::string& url, const std::string& path);

}  // namespace loopback_http
