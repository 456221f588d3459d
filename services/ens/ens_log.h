// The ENS service's log topic.
#pragma once

#include "core/log/log.h"

namespace ens {

inline const vlog::Logger kEnsLog{"ens-service"};

}  // namespace ens
