// The base of every event argument record. An emission hands one Args object to
// each handler in turn; a handler reads it as the record type its event name
// implies (argsAs). Records emitted from a shared_ptr (backend signals, for one)
// can be kept by a handler through shared_from_this.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

struct Args : std::enable_shared_from_this<Args> {
  Args() = default;
  Args(const Args&) : std::enable_shared_from_this<Args>() {}
  Args& operator=(const Args&) { return *this; }
  virtual ~Args() = default;
};

// The argument as the record type T; an argument of another type is a programming
// error of the emitter or the subscriber.
template <class T>
const T& argsAs(const Args& args) {
  if (const T* typed = dynamic_cast<const T*>(&args)) return *typed;
  throw std::logic_error(std::string("event argument is not a ") + typeid(T).name());
}
