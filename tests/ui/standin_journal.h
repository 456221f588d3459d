// The local backend's journal of the calls the client made (VELTRIX_STANDIN_JOURNAL),
// read back by window tests that check what was sent.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ui_test {

// The params of the journal's requests of a method, in order; none while the file is missing.
inline std::vector<nlohmann::ordered_json> journalParams(const std::string& journalFile, const std::string& method) {
  std::vector<nlohmann::ordered_json> out;
  QFile file(QString::fromStdString(journalFile));
  if (!file.open(QIODevice::ReadOnly)) return out;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const nlohmann::ordered_json entry = nlohmann::ordered_json::parse(line.toStdString(), nullptr, false);
    if (entry.is_object() && entry.value("method", "") == method) out.push_back(entry["params"]);
  }
  return out;
}

}  // namespace ui_test
