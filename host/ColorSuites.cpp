#include "host/Host.h"
#include "host/SuiteGrants.h"

namespace qmhost {

void grantColorSuites(Host&) {}

}  // namespace qmhost
