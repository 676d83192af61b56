#include "host/Host.h"
#include "host/SuiteGrants.h"

namespace qmhost {

void grantArtworkSuites(Host&) {}

}  // namespace qmhost
