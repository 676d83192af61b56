// The dialog manager's Windows host suite: the host's main window, which the host makes as it starts.
#include "host/Host.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "host/Win32Internals.h"
#include "host/WindowModel.h"
#include "sdk/ADMWinHost.h"

namespace qmhost {

namespace {

// An injected error leaves the caller without a window.
HWND winHostGetPlatformAppWindow()
{
    QM_ENTER_VALUE(ADMWinHost, GetPlatformAppWindow, nullptr);
    return mainWindow();
}

const ADMWinHostSuite kWinHostSuite = {
    .GetPlatformAppWindow = winHostGetPlatformAppWindow,
};

}  // namespace

void grantWindowSuites(Host& host)
{
    createMainWindow();
    host.grantSuite(kADMWinHostSuite, kADMWinHostSuiteVersion, &kWinHostSuite);
}

}  // namespace qmhost
