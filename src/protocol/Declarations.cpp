// Each header of declarations compiles on its own, and a library needs a source.
#include "protocol/Costs.h"
#include "protocol/Declaration.h"
#include "protocol/Equipment.h"
#include "protocol/Login.h"
#include "protocol/SharedErrors.h"
#include "protocol/Startup.h"
