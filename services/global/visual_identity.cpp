#include "services/global/visual_identity.h"

#include <QString>
#include <QTextDocumentFragment>
#include <nlohmann/json.hpp>

#include "core/app_controller/exception_type.h"
#include "core/backend/backend_text.h"
#include "core/log/log.h"
#include "platform/backend/veltrix_backend.h"
#include "records/rpc/rpc_response.h"

namespace global {

namespace {

const vlog::Logger kLog{""};

template <class T, class Body>
T answered(const char* procName, T empty, Body&& body) {
  try {
    return body();
  } catch (const std::exception& error) {
    const std::string errName = exceptionTypeName(error);
    kLog.error("error: ", {{"procName", procName}, {"errName", errName}, {"errDesription", error.what()}});
    return empty;
  }
}

records::rpc::RpcResponse reply(char* (*exportFn)(char*), std::string_view publicKey, const char* errorLine) {
  records::rpc::RpcResponse response = records::rpc::readRpcResponse(callBackendExport(exportFn, publicKey));
  if (response.error) kLog.error(errorLine, {{"errDescription", response.error->message}});
  return response;
}

}  // namespace

std::string emojiHashOf(std::string_view publicKey) {
  return answered<std::string>("emojiHashOf", "[]", [&] {
    const records::rpc::RpcResponse response = reply(&EmojiHash, publicKey, "error emojiHashOf: ");
    std::string out = "[";
    if (response.result.is_array()) {
      bool first = true;
      for (const auto& element : response.result) {
        if (!first) out += ", ";
        first = false;
        out += nlohmann::ordered_json(element.is_string() ? element.get<std::string>() : std::string())
                   .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
      }
    }
    return out + "]";
  });
}

std::int64_t colorIdOf(std::string_view publicKey) {
  return answered<std::int64_t>("colorIdOf", 0, [&]() -> std::int64_t {
    const records::rpc::RpcResponse response = reply(&ColorID, publicKey, "error colorIdOf: ");
    return response.result.is_number_integer() ? response.result.get<std::int64_t>() : 0;
  });
}

std::string htmlToPlainText(std::string_view html) {
  const QString text = QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size()));
  return QTextDocumentFragment::fromHtml(text).toPlainText().toStdString();
}

}  // namespace global
