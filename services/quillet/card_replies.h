// Reading the card library's reply to one card operation: the operation's event
// and its payload, with the data on success or the failure text (logged under the
// operation's message) and empty data otherwise. Never fails on any reply.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "records/quillet/quillet_args.h"
#include "services/quillet/quillet_action.h"

namespace quillet {

struct CardReply {
  std::string_view event;
  std::unique_ptr<records::quillet::QuilletArgs> payload;
};

// `reply` is the library's whole reply, `channelError` the channel's failure text
// (empty when the reply arrived). Only the twelve operations have a reading; any
// other action is a programming error.
CardReply readCardReply(QuilletAction action, const nlohmann::ordered_json& reply, const std::string& channelError);

}  // namespace quillet
