// Values at the QML boundary: integers travel as qlonglong, texts as QString (UTF-8 from
// std::string), flags as bool, amounts as double, objects as a QVariant holding the
// QObject. toQmlValue builds such a QVariant; fromQmlValue<T> reads one leniently (a text
// that is no number gives 0 for an integer, as QVariant's own conversions do).
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "qml_bridge/byte_words.h"

namespace bridge {

// Whether two values of a row field differ: texts by length and bytes (cheaper than Qt's
// collating comparison, which the equality of QString runs through), anything else by
// `!=`, so that a NaN always differs.
template <class T>
bool valuesDiffer(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, QString>) {
    return a.size() != b.size() ||
           (a.constData() != b.constData() &&
            detail::bytesDiffer(a.constData(), b.constData(), std::size_t(a.size()) * sizeof(QChar)));
  } else {
    return a != b;
  }
}

template <class T>
QVariant toQmlValue(const T& value) {
  if constexpr (std::is_same_v<T, QVariant>) {
    return value;
  } else if constexpr (std::is_same_v<T, QString>) {
    return QVariant(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return QVariant(QString::fromStdString(value));
  } else if constexpr (std::is_same_v<T, std::string_view>) {
    return QVariant(QString::fromUtf8(value.data(), qsizetype(value.size())));
  } else if constexpr (std::is_same_v<T, bool>) {
    return QVariant(value);
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return QVariant(static_cast<qlonglong>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    return QVariant(static_cast<double>(value));
  } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<QObject, std::remove_pointer_t<T>>) {
    return QVariant::fromValue(static_cast<QObject*>(value));
  } else if constexpr (requires { typename T::element_type; } &&
                       std::is_base_of_v<QObject, typename T::element_type>) {
    return QVariant::fromValue(static_cast<QObject*>(value.get()));
  } else {
    return QVariant::fromValue(value);
  }
}

template <class T>
T fromQmlValue(const QVariant& value) {
  if constexpr (std::is_same_v<T, QVariant>) {
    return value;
  } else if constexpr (std::is_same_v<T, QString>) {
    return value.toString();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value.toString().toStdString();
  } else if constexpr (std::is_same_v<T, bool>) {
    return value.toBool();
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return static_cast<T>(value.toLongLong());
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(value.toDouble());
  } else {
    return value.value<T>();
  }
}

}  // namespace bridge
