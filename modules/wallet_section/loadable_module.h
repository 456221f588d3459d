// The first three operations of every sub-module interface of the wallet section,
// in their order: delete, load and isLoaded. Their base bodies raise ValueError "No
// implementation available" naming them, as every further operation's does.
#pragma once

namespace wallet_section {

class LoadableModule {
 public:
  virtual ~LoadableModule() = default;

  virtual void destroy();  // delete
  virtual void load();
  virtual bool isLoaded() const;
};

}  // namespace wallet_section
