#include "modules/onboarding/generated_name.h"

#include "core/errors.h"
#include "platform/common/secret_memory.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/curve.h"
#include "platform/keykit/key_texts.h"
#include "platform/keykit/sealing.h"
#include "services/global/key_conversions.h"

namespace onboarding {

std::string generatedDisplayName() {
  // A random private key is valid but for a chance of about 2^-128, so a second draw
  // never fails but with a random source that is broken. The key only ever serves to
  // draw the name and is wiped at once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    keykit::Bytes secret = keykit::randomBytes(32);
    const auto point = keykit::publicKeyOf(secret);
    platform::wipeSecret(secret);
    if (point) return global::aliasOf(keykit::publicKeyText(*point));
  }
  throw ValueError("no key to draw a name from");
}

}  // namespace onboarding
