// The roles of a row type, declared once: name, number (from 257 in declaration order) and
// the field or getter behind each. From that one declaration a model gets its roleNames,
// its data, the change test of synchronisation (every role's field is compared, so no row
// keeps a stale value of a role) and, for editable models, its setData.
//
//   struct FileRow { QString filePath; qlonglong errorCode = 0; bool selected = false; };
//
//   const bridge::RoleTable<FileRow>& fileRoles() {
//     static const bridge::RoleTable<FileRow> table{
//         bridge::role<&FileRow::filePath>("filePath"),      // 257
//         bridge::role<&FileRow::errorCode>("errorCode"),    // 258
//         bridge::role<&FileRow::selected>("selected"),      // 259
//     };
//     return table;
//   }
//
// A role may also stand on a const getter (bridge::role<&Item::displayName>("name")) or on a
// function of the row (bridge::role("name", +[](const Item& i) { return QVariant(...); }));
// those are read-only. Values reach QML as variant_value.h says. A field counts as changed
// when `old != new`: texts by length and bytes, floats by IEEE inequality (NaN always
// differs).
//
// A model whose roles are an enum names each role by its enum value, and the table checks
// when it compiles that the values run on from 257 in declaration order:
//
//   enum Roles { FilePath = bridge::kFirstRole, ErrorCode };
//   static const bridge::RoleTable<FileRow> table{
//       bridge::role<FilePath, &FileRow::filePath>("filePath"),
//       bridge::role<ErrorCode, &FileRow::errorCode>("errorCode"),
//   };
//
// A model that reads its rows itself declares only the names, the same way:
//
//   return bridge::roleNames(bridge::named<FilePath>("filePath"), bridge::named<ErrorCode>("errorCode"));
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "qml_bridge/bridge_list_model.h"
#include "qml_bridge/variant_value.h"

namespace bridge {

// How a role's field is compared when a row is synchronised. Fields of these kinds are
// compared in place, by their offset within the row; any other role through its `differs`.
enum class FieldKind : unsigned char { Other, Text, Int64, Int32, Double, Bool };

template <class Type>
constexpr FieldKind fieldKindOf() {
  if constexpr (std::is_same_v<Type, QString>) {
    return FieldKind::Text;
  } else if constexpr (std::is_same_v<Type, bool>) {
    return FieldKind::Bool;
  } else if constexpr (std::is_same_v<Type, double>) {
    return FieldKind::Double;
  } else if constexpr (std::is_integral_v<Type> && std::is_signed_v<Type> && sizeof(Type) == 8) {
    return FieldKind::Int64;
  } else if constexpr (std::is_integral_v<Type> && std::is_signed_v<Type> && sizeof(Type) == 4) {
    return FieldKind::Int32;
  } else {
    return FieldKind::Other;
  }
}

template <class Item>
struct RoleSpec {
  QByteArray name;
  FieldKind kind = FieldKind::Other;
  const void* (*field)(const Item&) = nullptr;  // the data member behind the role, if any
  QVariant (*get)(const Item&, const RoleSpec&) = nullptr;
  bool (*differs)(const Item&, const Item&, const RoleSpec&) = nullptr;
  // Stores the converted value; true when the stored value changed. Null: read-only role.
  bool (*assign)(Item&, const QVariant&) = nullptr;
  QVariant (*function)(const Item&) = nullptr;  // the function of a function role
  const QString* (*text)(const Item&) = nullptr;  // the field of a text role
};

namespace detail {

template <class>
struct MemberOf;
template <class Class, class Type>
struct MemberOf<Type Class::*> {
  using ClassType = Class;
  using MemberType = Type;
};

template <auto Member>
using MemberClass = typename MemberOf<decltype(Member)>::ClassType;

}  // namespace detail

// A role on a data member (editable) or on a const getter without arguments (read-only).
template <auto Member>
RoleSpec<detail::MemberClass<Member>> role(const char* name) {
  using Item = detail::MemberClass<Member>;
  using Type = typename detail::MemberOf<decltype(Member)>::MemberType;
  RoleSpec<Item> spec;
  spec.name = QByteArray(name);
  if constexpr (std::is_function_v<Type>) {
    spec.get = [](const Item& item, const RoleSpec<Item>&) { return toQmlValue((item.*Member)()); };
    spec.differs = [](const Item& a, const Item& b, const RoleSpec<Item>&) -> bool {
      return valuesDiffer((a.*Member)(), (b.*Member)());
    };
  } else {
    spec.get = [](const Item& item, const RoleSpec<Item>&) { return toQmlValue(item.*Member); };
    spec.differs = [](const Item& a, const Item& b, const RoleSpec<Item>&) -> bool {
      return valuesDiffer(a.*Member, b.*Member);
    };
    if constexpr (std::is_same_v<Type, QString>)
      spec.text = [](const Item& item) -> const QString* { return &(item.*Member); };
    spec.kind = fieldKindOf<Type>();
    spec.field = [](const Item& item) -> const void* { return &(item.*Member); };
    spec.assign = [](Item& item, const QVariant& value) -> bool {
      Type converted = fromQmlValue<Type>(value);
      if (!valuesDiffer(item.*Member, converted)) return false;
      item.*Member = std::move(converted);
      return true;
    };
  }
  return spec;
}

// A read-only role computed by a function of the row; compared by its QVariant.
template <class Item>
RoleSpec<Item> role(const char* name, QVariant (*function)(const Item&)) {
  RoleSpec<Item> spec;
  spec.name = QByteArray(name);
  spec.function = function;
  spec.get = [](const Item& item, const RoleSpec<Item>& self) { return self.function(item); };
  spec.differs = [](const Item& a, const Item& b, const RoleSpec<Item>& self) -> bool {
    return self.function(a) != self.function(b);
  };
  return spec;
}

// A role with the enum value it must have; the table checks the values when it compiles.
template <auto Number, class Item>
struct NumberedRole {
  RoleSpec<Item> spec;
};

template <auto Number, auto Member>
NumberedRole<Number, detail::MemberClass<Member>> role(const char* name) {
  return {role<Member>(name)};
}

template <auto Number, class Item>
NumberedRole<Number, Item> role(const char* name, QVariant (*function)(const Item&)) {
  return {role<Item>(name, function)};
}

// A role's enum value with its name, for a model that reads its rows itself.
template <auto Number>
struct NamedRole {
  const char* name;
};

template <auto Number>
constexpr NamedRole<Number> named(const char* name) {
  return {name};
}

namespace detail {

// Whether the values run on by one from `first`, in order.
template <auto... Numbers>
constexpr bool runOnFrom(int first) {
  int expected = first;
  return ((int(Numbers) == expected++) && ...);
}

template <auto First, auto... Rest>
constexpr int firstOf() {
  return int(First);
}

}  // namespace detail

// The role names of a model whose roles are an enum: each value with its name, in the
// enum's order. The values must run on by one from the first (257, or 0 for the few
// models whose first roles stand for Qt's display and decoration roles).
template <auto... Numbers>
QHash<int, QByteArray> roleNames(NamedRole<Numbers>... roles) {
  static_assert(sizeof...(Numbers) > 0, "a model names at least one role");
  static_assert(detail::firstOf<Numbers...>() == kFirstRole || detail::firstOf<Numbers...>() == 0,
                "roles are numbered from 257 (or from 0)");
  static_assert(detail::runOnFrom<Numbers...>(detail::firstOf<Numbers...>()),
                "the roles are declared in the order of their numbers, with none left out");
  QHash<int, QByteArray> names;
  names.reserve(qsizetype(sizeof...(Numbers)));
  (names.insert(int(Numbers), QByteArray(roles.name)), ...);
  return names;
}

template <class Item>
class RoleTable {
 public:
  RoleTable(std::initializer_list<RoleSpec<Item>> roles) : m_roles(roles) { nameRoles(); }
  // Roles with their enum values, which must run on by one from 257 in declaration order.
  template <auto... Numbers>
  explicit RoleTable(NumberedRole<Numbers, Item>... roles) : m_roles{roles.spec...} {
    static_assert(detail::runOnFrom<Numbers...>(kFirstRole),
                  "the roles are declared in the order of their numbers from 257, with none left out");
    nameRoles();
  }
  // Roles numbered from `firstRole` (0 for a model whose first roles stand for Qt's
  // display and decoration roles), made at run time.
  RoleTable(int firstRole, std::vector<RoleSpec<Item>> roles) : m_first(firstRole), m_roles(std::move(roles)) {
    nameRoles();
  }

  int count() const { return int(m_roles.size()); }
  int firstRole() const { return m_first; }
  int lastRole() const { return m_first + count() - 1; }
  bool contains(int role) const { return role >= m_first && role <= lastRole(); }
  const QHash<int, QByteArray>& roleNames() const { return m_names; }

  // The number of the role of that name, or -1.
  int roleNumber(const QByteArray& name) const {
    for (int i = 0; i < count(); ++i)
      if (m_roles[std::size_t(i)].name == name) return m_first + i;
    return -1;
  }

  // The role's value for QML; invalid for a role the table does not hold.
  QVariant value(const Item& item, int role) const {
    if (!contains(role)) return QVariant();
    const RoleSpec<Item>& spec = at(role);
    return spec.get(item, spec);
  }

  // The roles whose values differ between two versions of a row, ascending. The role at
  // position `skip` (a field known to be equal, such as the key) is not compared. For one
  // pair; many rows are compared through one comparison().
  QList<int> changedRoles(const Item& before, const Item& after, int skip = -1) const {
    return comparison(before, skip).changedRoles(before, after);
  }

  // The position of the text role whose field lies at `field` within `item`, or -1.
  int textRoleAt(const Item& item, const void* field) const {
    for (int i = 0; i < count(); ++i) {
      const RoleSpec<Item>& spec = m_roles[std::size_t(i)];
      if (spec.text && static_cast<const void*>(spec.text(item)) == field) return i;
    }
    return -1;
  }

  class Comparison;
  // The change test of every role but the one at position `skip`, prepared for comparing
  // many rows: where each field lies within a row is the same for every row of the type,
  // so it is taken once from `sample`, and the fields are then compared in place.
  Comparison comparison(const Item& sample, int skip = -1) const;

  bool isEditable(int role) const { return contains(role) && at(role).assign != nullptr; }

  // Stores a value given by QML into the role's field, converted to the field's type;
  // true when the stored value changed. The role must be editable.
  bool assign(Item& item, int role, const QVariant& value) const {
    return at(role).assign(item, value);
  }

 private:
  const RoleSpec<Item>& at(int role) const { return m_roles[std::size_t(role - m_first)]; }
  void nameRoles() {
    for (int i = 0; i < count(); ++i) m_names.insert(m_first + i, m_roles[std::size_t(i)].name);
  }

  int m_first = kFirstRole;
  std::vector<RoleSpec<Item>> m_roles;
  QHash<int, QByteArray> m_names;
};

template <class Item>
class RoleTable<Item>::Comparison {
 public:
  Comparison(const RoleTable& table, const Item& sample, int skip) : m_table(&table) {
    const char* base = reinterpret_cast<const char*>(&sample);
    for (int i = 0; i < table.count(); ++i) {
      const RoleSpec<Item>& spec = table.m_roles[std::size_t(i)];
      const bool inPlace = spec.field != nullptr && spec.kind != FieldKind::Other;
      const std::ptrdiff_t offset = inPlace ? static_cast<const char*>(spec.field(sample)) - base : 0;
      if (spec.kind == FieldKind::Text) m_texts.push_back(offset);
      if (i != skip) m_checks.push_back({inPlace ? spec.kind : FieldKind::Other, i, offset});
    }
  }

  // The roles whose values differ, ascending.
  QList<int> changedRoles(const Item& before, const Item& after) const {
    QList<int> roles;
    const char* a = reinterpret_cast<const char*>(&before);
    const char* b = reinterpret_cast<const char*>(&after);
    for (const Check& check : m_checks)
      if (differs(check, a, b, before, after)) roles.append(m_table->m_first + check.role);
    return roles;
  }

  // Asks the processor for the bytes of the row's texts, a few rows before they are
  // compared: they lie elsewhere on the heap, and waiting for each in turn costs more
  // than the comparison.
  void prefetchTexts(const Item& item) const {
    const char* base = reinterpret_cast<const char*>(&item);
    for (std::ptrdiff_t offset : m_texts) __builtin_prefetch(reinterpret_cast<const QString*>(base + offset)->constData());
  }

 private:
  // A field of a known kind at its offset within the row, or (kind Other) the role's own
  // `differs`.
  struct Check {
    FieldKind kind;
    int role;  // position in the table
    std::ptrdiff_t offset;
  };

  template <class V>
  static const V& at(const char* base, const Check& check) {
    return *reinterpret_cast<const V*>(base + check.offset);
  }

  bool differs(const Check& check, const char* a, const char* b, const Item& before, const Item& after) const {
    switch (check.kind) {
      case FieldKind::Text:
        return valuesDiffer(at<QString>(a, check), at<QString>(b, check));
      case FieldKind::Int64:
        return at<std::int64_t>(a, check) != at<std::int64_t>(b, check);
      case FieldKind::Int32:
        return at<std::int32_t>(a, check) != at<std::int32_t>(b, check);
      case FieldKind::Double:
        return at<double>(a, check) != at<double>(b, check);  // a NaN always differs
      case FieldKind::Bool:
        return at<bool>(a, check) != at<bool>(b, check);
      case FieldKind::Other:
        break;
    }
    const RoleSpec<Item>& spec = m_table->m_roles[std::size_t(check.role)];
    return spec.differs(before, after, spec);
  }

  const RoleTable* m_table;
  std::vector<Check> m_checks;
  std::vector<std::ptrdiff_t> m_texts;  // offsets of every text field, the skipped one too
};

template <class Item>
typename RoleTable<Item>::Comparison RoleTable<Item>::comparison(const Item& sample, int skip) const {
  return Comparison(*this, sample, skip);
}

}  // namespace bridge
