// What the accounts module tells the wallet section.
#pragma once

namespace wallet_section::accounts {

class SectionDelegate {
 public:
  virtual ~SectionDelegate() = default;
  virtual void accountsModuleDidLoad() = 0;
};

}  // namespace wallet_section::accounts
