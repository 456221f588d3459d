// Who the logged-in user is, as the models that show them need it: their chat key and
// the name shown for them. The owner of a model fills it from the user profile, so
// that the bridge never reaches for a service.
#pragma once

#include <QString>

namespace bridge {

struct UserIdentity {
  QString pubKey;
  QString shownName;  // preferred name, else display name, else username
};

}  // namespace bridge
