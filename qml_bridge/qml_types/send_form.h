// The send form's checks and sums, in C++ so that the form computes no amount and reads
// no address itself (QML: import Veltrix.Chat, then SendForm.readRecipient(text, names)).
// Stateless but for resolveEnsName, which asks the backend.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

class SendForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit SendForm(QObject* parent = nullptr);
  ~SendForm() override;

  // The recipient text read against the chains' short names: {ok, empty, isEnsName,
  // address (lower case), checksummed (EIP-55), ensName, prefixes, problem (the text the
  // form shows, "" for none)} (recipient_text.h).
  Q_INVOKABLE QVariantMap readRecipient(const QString& text, const QStringList& shortNames) const;
  // The address an ENS name points to on the chain, lower case; "" when none or on any failure.
  Q_INVOKABLE QString resolveEnsName(qlonglong chainId, const QString& name) const;
  // The sum of fees in wei (decimal or "0x" texts; an empty or unreadable one counts 0).
  Q_INVOKABLE QString sumWei(const QStringList& weiTexts) const;
  // What Max puts in the amount, in base units: the balance less the fee when the asset
  // pays the fee (the chain's native token), the whole balance otherwise; "0" when the
  // fee is more than the balance.
  Q_INVOKABLE QString maxAmount(const QString& balanceBaseUnits, const QString& feeWei, bool paysFee) const;
  // The sum of two amounts in base units (an amount and the fee of a native send).
  Q_INVOKABLE QString addBaseUnits(const QString& a, const QString& b) const;
  // Base units of a token times its price: the amount's value in the price's currency.
  Q_INVOKABLE double valueOf(const QString& baseUnits, int decimals, double price) const;
};

}  // namespace qml_types
