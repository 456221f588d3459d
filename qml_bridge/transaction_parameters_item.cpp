/*
 * Holds eight values set at construction and gives them out through read-only accessors or as one
 * JSON object. No member changes afterwards, so the change signals are not emitted here and
 * repeated calls of toJson() give the same text.
 */
#include "qml_bridge/transaction_parameters_item.h"

#include <string>

#include "core/json/json_writer.h"
#include "qml_bridge/nested_model_table.h"

namespace bridge {

// The strings are taken by value and moved into the members, so a caller that passes temporaries
// pays for no extra copy.
TransactionParametersItem::TransactionParametersItem(QString id, QString fromAddress, QString address,
                                                     QString contract, QString value, QString transactionHash,
                                                     qlonglong commandState, QString signature)
    : m_id(std::move(id)),
      m_fromAddress(std::move(fromAddress)),
      m_address(std::move(address)),
      m_contract(std::move(contract)),
      m_value(std::move(value)),
      m_transactionHash(std::move(transactionHash)),
      m_commandState(commandState),
      m_signature(std::move(signature)) {}

TransactionParametersItem::~TransactionParametersItem() = default;

QString TransactionParametersItem::toJson() const {
  std::string text;
  records::JsonWriter out(text);
  out.beginObject();
  // Writes one name and its string value, converted to UTF-8. Empty strings are written too, so
  // the object has the same eight members each time. The order of the calls below is the order in
  // the text.
  const auto member = [&out](std::string_view name, const QString& value) {
    out.key(name);
    out.string(value.toStdString());
  };
  member("id", m_id);
  member("fromAddress", m_fromAddress);
  member("address", m_address);
  member("contract", m_contract);
  member("value", m_value);
  member("transactionHash", m_transactionHash);
  out.key("commandState");
  // The one member written as a number instead of a quoted string, so it cannot go through the
  // helper.
  out.integer(m_commandState);
  member("signature", m_signature);
  out.endObject();
  // Decodes the collected UTF-8 back into a QString, which matches the toStdString() conversion
  // above.
  return QString::fromStdString(text);
}

QString TransactionParametersItem::id() const {
  BRIDGE_SLOT { return m_id; };
}
QString TransactionParametersItem::fromAddress() const {
  BRIDGE_SLOT { return m_fromAddress; };
}
QString TransactionParametersItem::address() const {
  BRIDGE_SLOT { return m_address; };
}
QString TransactionParametersItem::contract() const {
  BRIDGE_SLOT { return m_contract; };
}
QString TransactionParametersItem::value() const {
  BRIDGE_SLOT { return m_value; };
}
QString TransactionParametersItem::transactionHash() const {
  BRIDGE_SLOT { return m_transactionHash; };
}
qlonglong TransactionParametersItem::commandState() const {
  BRIDGE_SLOT { return m_commandState; };
}
QString TransactionParametersItem::signature() const {
  BRIDGE_SLOT { return m_signature; };
}

std::shared_ptr<TransactionParametersItem> newTransactionParametersItem(
    const QString& id, const QString& fromAddress, const QString& address, const QString& contract,
    const QString& value, const QString& transactionHash, qlonglong commandState, const QString& signature) {
  // The item is returned with shared ownership, so it lives as long as its last holder.
  return makeNestedModel<TransactionParametersItem>(id, fromAddress, address, contract, value, transactionHash,
                                                   commandState, signature);
}

}  // namespace bridge
