#include "core/errprotocol.h"
