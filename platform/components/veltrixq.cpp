#include "platform/components/veltrixq.h"
