// The outside inputs of start-up that are not the command line: environment
// variables and the current folder. Start-up reads them through this interface so
// that tests can hand in a fixed environment instead of the process's own.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace config {

class Environment {
 public:
  virtual ~Environment() = default;

  // The variable's value; a variable that exists with an empty value gives "".
  virtual std::optional<std::string> get(std::string_view name) const = 0;
  // The current working folder, "/"-separated. Throws IoError when it cannot be read.
  virtual std::string currentFolder() const = 0;

  // The variable's value, or "" when it is missing.
  std::string valueOr(std::string_view name, std::string_view fallback = {}) const;
  // True when the variable exists and is not empty.
  bool isSet(std::string_view name) const;

  // The running process's environment.
  static const Environment& process();
};

// A fixed environment: the given variables and current folder, nothing else.
class MapEnvironment : public Environment {
 public:
  using Variables = std::initializer_list<std::pair<const std::string, std::string>>;
  explicit MapEnvironment(Variables variables = {}, std::string currentFolder = "/work");

  std::optional<std::string> get(std::string_view name) const override;
  std::string currentFolder() const override;

  void set(std::string name, std::string value) { m_variables[std::move(name)] = std::move(value); }

 private:
  std::map<std::string, std::string, std::less<>> m_variables;
  std::string m_currentFolder;
};

}  // namespace config
