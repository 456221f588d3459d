// The payment requests attached to one message, or being composed in a chat's input area
// before sending. The model owns its copies; QML adds and removes requests, the input area
// reads the list when the message is sent.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

#include "qml_bridge/bridge_list_model.h"
#include "records/messages/payment_request.h"

namespace bridge {

class PaymentRequestModel : public BridgeListModel {
  Q_OBJECT
 public:
  enum Role {
    TokenKey = kFirstRole,
    Symbol,
    Amount,
    Receiver,
    LogoUri,  // 261
  };

  explicit PaymentRequestModel(std::vector<records::messages::PaymentRequest> items = {},
                               QObject* parent = nullptr);
  ~PaymentRequestModel() override;

  const std::vector<records::messages::PaymentRequest>& items() const { return m_items; }
  // Empties the model with one reset, also when it is empty.
  void clearItems();

 public slots:
  // Appends a request with chain id 0.
  void addPaymentRequest(const QString& receiver, const QString& amount, const QString& tokenKey,
                         const QString& symbol, const QString& logoUri);
  // Removes one row; an index outside the rows does nothing.
  void removeItemWithIndex(qlonglong ind);

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<records::messages::PaymentRequest> m_items;
};

// A model holding a copy of the requests, in their order.
std::shared_ptr<PaymentRequestModel> newPaymentRequestModel(const std::vector<records::messages::PaymentRequest>& requests);

}  // namespace bridge
