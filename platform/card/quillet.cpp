#include "platform/card/quillet.h"
