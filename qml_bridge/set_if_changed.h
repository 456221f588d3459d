// The one way a model or view stores a new value: only when it differs from the stored
// one (as valuesDiffer compares: texts by their bytes, a NaN always differs), so that
// nothing is announced for a value that stayed the same. Models collect the role of
// each changed field and announce them together; views emit the field's signal.
#pragma once

#include <QList>

#include <type_traits>

#include "qml_bridge/variant_value.h"

namespace bridge {

// Stores `value` in `field` when the two differ; true when it stored.
template <class Field>
bool setIfChanged(Field& field, const std::type_identity_t<Field>& value) {
  if (!valuesDiffer(field, value)) return false;
  field = value;
  return true;
}

// Stores a differing value and notes the field's role, in the order the calls run.
template <class Field>
void setIfChanged(Field& field, const std::type_identity_t<Field>& value, int role, QList<int>& roles) {
  if (setIfChanged(field, value)) roles.append(role);
}

// Hands a differing value to the setter of an object that keeps the field itself (and
// announces it) and notes the field's role.
template <class Field, class Setter>
  requires std::is_invocable_v<Setter&, const Field&>
void setIfChanged(const Field& current, const std::type_identity_t<Field>& value, Setter&& set, int role,
                  QList<int>& roles) {
  if (!valuesDiffer(current, value)) return;
  set(value);
  roles.append(role);
}

// Stores a differing value and emits the object's change signal for it.
template <class Object, class Field, class Signal>
  requires std::is_member_function_pointer_v<Signal>
void setIfChanged(Object& object, Field& field, const std::type_identity_t<Field>& value, Signal signal) {
  if (setIfChanged(field, value)) emit(object.*signal)();
}

}  // namespace bridge
