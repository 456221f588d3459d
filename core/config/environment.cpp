#include "core/config/environment.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/errors.h"

namespace config {

std::string Environment::valueOr(std::string_view name, std::string_view fallback) const {
  auto value = get(name);
  return value ? std::move(*value) : std::string(fallback);
}

bool Environment::isSet(std::string_view name) const {
  auto value = get(name);
  return value && !value->empty();
}

namespace {

class ProcessEnvironment final : public Environment {
 public:
  std::optional<std::string> get(std::string_view name) const override {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  }

  std::string currentFolder() const override {
    std::error_code error;
    auto folder = std::filesystem::current_path(error);
    if (error) throw IoError("cannot read the current folder: " + error.message());
    return folder.generic_string();
  }
};

}  // namespace

const Environment& Environment::process() {
  static const ProcessEnvironment environment;
  return environment;
}

MapEnvironment::MapEnvironment(Variables variables, std::string currentFolder)
    : m_variables(variables), m_currentFolder(std::move(currentFolder)) {}

std::optional<std::string> MapEnvironment::get(std::string_view name) const {
  auto it = m_variables.find(name);
  if (it == m_variables.end()) return std::nullopt;
  return it->second;
}

std::string MapEnvironment::currentFolder() const {
  if (m_currentFolder.empty()) throw IoError("cannot read the current folder");
  return m_currentFolder;
}

}  // namespace config
