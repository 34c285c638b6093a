// Each header of declarations compiles on its own, and a library needs a source.
#include "protocol/Costs.h"
#include "protocol/Declaration.h"
#include "protocol/Equipment.h"
#include "protocol/Guide.h"
#include "protocol/Mail.h"
#include "protocol/Notices.h"
#include "protocol/SharedErrors.h"
#include "protocol/Tasks.h"
