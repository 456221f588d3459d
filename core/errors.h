// The program's error types. Catchable errors (bad input, I/O, backend failures)
// derive from VeltrixError; programming errors use std::logic_error and kin.
#pragma once

#include <stdexcept>
#include <string>

class VeltrixError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that does not convert to the value asked for ("Invalid enum value: x",
// "invalid integer: x").
class ValueError : public VeltrixError {
 public:
  using VeltrixError::VeltrixError;
};

// What the base body of a module interface's operation raises when the object it is
// called on does not implement that operation: "No implementation available: <operation>".
[[noreturn]] inline void throwNoImplementation(const char* operation) {
  throw ValueError(std::string("No implementation available: ") + operation);
}

// A file or folder that cannot be read or written.
class IoError : public VeltrixError {
 public:
  using VeltrixError::VeltrixError;
};

// A backend call that failed or answered with an error.
class RpcException : public VeltrixError {
 public:
  using VeltrixError::VeltrixError;
};
