// The resource-update service keeps no behaviour of its own; this unit checks that its header stands alone.
#include "framework/net/UpdateResourceService.h"
