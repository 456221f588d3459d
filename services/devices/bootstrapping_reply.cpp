#include "services/devices/bootstrapping_reply.h"

#include <exception>

#include "core/json/json_tree.h"

namespace devices {

namespace {

BootstrappingReply failed(std::string why) {
  BootstrappingReply reply;
  reply.failure = std::move(why);
  return reply;
}

}  // namespace

BootstrappingReply readBootstrappingReply(std::string_view text) {
  nlohmann::ordered_json tree;
  try {
    tree = records::treeFromText(text);
  } catch (const std::exception& error) {
    return failed(error.what());
  }
  if (!tree.is_object()) return failed("the bootstrapping reply is not a JSON object");
  const auto error = tree.find("error");
  if (error == tree.end()) return failed("the bootstrapping reply has no error member");
  if (error->is_null()) {
    const auto id = tree.find("installationId");
    if (id == tree.end()) return failed("the bootstrapping reply has no installationId member");
    BootstrappingReply reply;
    reply.succeeded = true;
    if (id->is_string()) reply.installationId = id->get<std::string>();
    return reply;
  }
  if (error->is_string() && !error->get<std::string>().empty()) return failed(error->get<std::string>());
  BootstrappingReply reply = failed("error occurred");
  reply.nonStringError = records::dumpText(*error);
  return reply;
}

}  // namespace devices
