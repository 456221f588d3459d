// The send form's checks and sums, in C++ so that the form computes no amount and reads
// no address itself (QML: import Veltrix.Chat, then SendForm.readRecipient(text, names)).
// Stateless.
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
  // The sum of fees in wei (decimal or "0x" texts; an empty or unreadable one counts 0).
  Q_INVOKABLE QString sumWei(const QStringList& weiTexts) const;
  // What Max puts in the amount, in base units: the balance less the fee when the asset
  // pays the fee (the chain's native token), the whole balance otherwise; "0" when the
  // fee is more than the balance.
  Q_INVOKABLE QString maxAmount(const QString& balanceBaseUnits, const QString& feeWei, bool paysFee) const;
  // The sum of two amounts in base units (an amount and the fee of a native send).
  Q_INVOKABLE QString addBaseUnits(const QString& a, const QString& b) const;
  // Two quantities multiplied (a gas limit by a price per gas): the most a transaction
  // may pay, in wei. A product beyond 256 bits reads as the largest 256-bit value.
  Q_INVOKABLE QString productOf(const QString& a, const QString& b) const;
  // An address as the wallet shows it, in its EIP-55 form; any other text as it came.
  Q_INVOKABLE QString shownAddress(const QString& text) const;
  // The same shortened for a row, a chip or a narrow header: its first six and last four
  // characters around an ellipsis, "0x5aAe…eAed"; a text of at most 12 characters as it is.
  Q_INVOKABLE QString shortAddress(const QString& text) const;
  // The text's address in lower case when the text is a plain address (no prefix, no
  // name), as an ENS lookup must answer; "" for anything else.
  Q_INVOKABLE QString plainAddress(const QString& text) const;
  // Base units of a token times its price: the amount's value in the price's currency.
  Q_INVOKABLE double valueOf(const QString& baseUnits, int decimals, double price) const;
};

}  // namespace qml_types
