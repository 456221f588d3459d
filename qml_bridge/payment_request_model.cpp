/*
 * Holds payment requests in a vector and shows them as rows. Each change to the vector stands
 * between the matching begin and end notifications, which views need to keep their indexes right.
 * Reads go through one static role table, which serves both the values and the role names.
 */
#include "qml_bridge/payment_request_model.h"

#include "qml_bridge/nested_model_table.h"
#include "qml_bridge/role_table.h"

namespace bridge {

using records::messages::PaymentRequest;

PaymentRequestModel::PaymentRequestModel(std::vector<PaymentRequest> items, QObject* parent)
    : BridgeListModel(parent), m_items(std::move(items)) {}

PaymentRequestModel::~PaymentRequestModel() = default;

void PaymentRequestModel::clearItems() {
  notifyBeginReset();
  m_items.clear();
  notifyEndReset();
}

void PaymentRequestModel::addPaymentRequest(const QString& receiver, const QString& amount, const QString& tokenKey,
                                            const QString& symbol, const QString& logoUri) {
  // The new row's number is the size before the append: with two requests present, row 2 is
  // announced.
  BRIDGE_SLOT {
    const int row = int(m_items.size());
    notifyBeginInsert(row, row);
    m_items.push_back({receiver.toStdString(), amount.toStdString(), tokenKey.toStdString(), symbol.toStdString(),
                       logoUri.toStdString(), 0});
    notifyEndInsert();
  };
}

void PaymentRequestModel::removeItemWithIndex(qlonglong ind) {
  // The range is checked on the 64-bit value before it is narrowed to int, so 4294967296 is
  // refused instead of being cut to row 0. With three rows, -1 and 3 are refused too.
  BRIDGE_SLOT {
    if (ind < 0 || ind >= qlonglong(m_items.size())) return;
    notifyBeginRemove(int(ind), int(ind));
    m_items.erase(m_items.begin() + ind);
    notifyEndRemove();
  };
}

int PaymentRequestModel::rowCountImpl() const { return int(m_items.size()); }

namespace {

// Each role with its PaymentRequestModel::Role value, in that order.
const RoleTable<PaymentRequest>& requestRoles() {
  using M = PaymentRequestModel;
  // Each entry names its role number explicitly, so the enum and the field stay paired.
  static const RoleTable<PaymentRequest> table{
      role<M::TokenKey, &PaymentRequest::tokenKey>("tokenKey"),
      role<M::Symbol, &PaymentRequest::symbol>("symbol"),
      role<M::Amount, &PaymentRequest::amount>("amount"),
      role<M::Receiver, &PaymentRequest::receiver>("receiver"),
      role<M::LogoUri, &PaymentRequest::logoUri>("logoUri"),
  };
  return table;
}

}  // namespace

QVariant PaymentRequestModel::dataImpl(int row, int role) const {
  // The row is not checked here and must already lie within m_items.
  return requestRoles().value(m_items[std::size_t(row)], role);
}

QHash<int, QByteArray> PaymentRequestModel::roleNamesImpl() const { return requestRoles().roleNames(); }

// The model gets no parent: the shared pointers own it, and the last one deletes it through the
// event loop.
std::shared_ptr<PaymentRequestModel> newPaymentRequestModel(const std::vector<PaymentRequest>& requests) {
  return makeNestedModel<PaymentRequestModel>(requests);
}

}  // namespace bridge
