// What the contacts module tells the section that holds it: that it has loaded.
#pragma once

namespace profile_contacts {

class Delegate {
 public:
  virtual ~Delegate() = default;
  virtual void contactsModuleDidLoad() = 0;
};

}  // namespace profile_contacts
