// Dialog-manager images: off-screen pictures that dialogs show.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

struct ADMImageSuite {
    // A drawer onto the image, until EndADMDrawer; null for an image that has one already.
    ADMDrawerRef (*BeginADMDrawer)(ADMImageRef image);
    void (*EndADMDrawer)(ADMImageRef image);
};
