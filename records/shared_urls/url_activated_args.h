// The program's own links as they reach the running program: its URL scheme, the
// product's web-link form the URL manager turns it into, and the event that
// announces a cleaned link.
#pragma once

#include <string>
#include <utility>

#include "core/events/args.h"
#include "core/events/event.h"

inline constexpr const char* kAppUrlScheme = "veltrix-app://";
// The product's web links over https, and the same over http.
inline constexpr const char* kWebLinkPrefix = "https://veltrix.invalid/";
inline constexpr const char* kWebLinkPrefixHttp = "http://veltrix.invalid/";

struct UrlActivatedArgs : Args {
  explicit UrlActivatedArgs(std::string u) : url(std::move(u)) {}
  std::string url;
};

inline constexpr Event<UrlActivatedArgs> kUrlActivatedEvent{"veltrixUrlActivated"};
