#include "host/Host.h"
#include "host/SuiteGrants.h"

namespace qmhost {

void grantWindowSuites(Host&) {}

}  // namespace qmhost
