// What a form says for a route the router did not find: the router's words, else its
// code, else the form's fallback; a chain without the currency for its fees, which the
// router names as JSON, reads as words and never as that JSON.
#include <vector>

#include "tests/ui/script_library.h"

namespace {

class RouteErrors : public ui_test::ScriptLibrary {
 protected:
  RouteErrors() : ScriptLibrary("ui/controls/route_errors.js") {}
  QString text(const QString& code, const QString& description, const QJSValue& fallback = QJSValue()) {
    return call("routeErrorText", {code, description, fallback});
  }
};

TEST_F(RouteErrors, TheRoutersReasonItsCodeOrTheFormsFallback) {
  struct Case {
    QString code, description, fallback, shown;
  };
  const std::vector<Case> cases{
      {"WR-005", "insufficient balance", "", "insufficient balance"},
      {"WR-004", "", "", "WR-004"},
      {"", "", "no route", "no route"},
      // The fees' chain, named as JSON, reads as words.
      {"WR-002", R"({"token":"ETH","chainId":11155111})", "", "not enough ETH to pay the fees on chain 11155111"},
      // A description that is not that JSON is shown as it came.
      {"WR-002", "insufficient balance", "", "insufficient balance"},
      {"WR-002", R"({"chainId":10})", "", R"({"chainId":10})"},
      {"WR-002", "[1]", "", "[1]"},
      {"WR-002", "", "", "WR-002"},
      // Only that code's description is read as data.
      {"WR-009", R"({"token":"ETH","chainId":1})", "", R"({"token":"ETH","chainId":1})"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text(c.code, c.description, c.fallback.isEmpty() ? QJSValue() : QJSValue(c.fallback)), c.shown)
        << c.code.toStdString() << " " << c.description.toStdString();
}

}  // namespace
