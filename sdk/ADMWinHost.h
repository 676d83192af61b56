// The dialog manager's Windows host suite: the platform windows of the host application.
#pragma once

#include "sdk/SuiteNames.h"
#include "sdk/win32/Windows.h"

struct ADMWinHostSuite {
    // The host application's main window; null when it has none.
    HWND (*GetPlatformAppWindow)();
};
