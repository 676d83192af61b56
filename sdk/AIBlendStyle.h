// How art blends with what lies below it.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// Knockout settings.
constexpr int32_t kKnockoutOff = 0;
constexpr int32_t kKnockoutOn = 1;
constexpr int32_t kKnockoutInherit = 2;  // as the enclosing group has it

// The getters answer values; art the host does not know reads as the default of each.
struct AIBlendStyleSuite {
    int32_t (*GetBlendingMode)(AIArtHandle art);
    ASErr (*SetBlendingMode)(AIArtHandle art, int32_t mode);
    ASReal (*GetOpacity)(AIArtHandle art);
    ASErr (*SetOpacity)(AIArtHandle art, ASReal opacity);
    ASBoolean (*GetIsolated)(AIArtHandle art);
    ASErr (*SetIsolated)(AIArtHandle art, ASBoolean isolated);
    // The art's own setting, which may be kKnockoutInherit.
    int32_t (*GetKnockout)(AIArtHandle art);
    // The setting in effect: an inherited one resolved through the enclosing groups.
    int32_t (*GetInheritedKnockout)(AIArtHandle art);
    ASErr (*SetKnockout)(AIArtHandle art, int32_t knockout);
    ASBoolean (*GetAlphaIsShape)(AIArtHandle art);
    ASErr (*SetAlphaIsShape)(AIArtHandle art, ASBoolean alphaIsShape);
};
