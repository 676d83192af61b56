// Errors the stand-in host answers with.
#pragma once

#include "sdk/ASTypes.h"

namespace qmhost {

// Gives each kind of refusal its own four-character code as an ASErr, so the value a suite call
// returns is enough to tell which kind of check turned it down.
constexpr ASErr kSuiteNotFoundErr = fourCharCode("S!FD");
constexpr ASErr kSuiteNotHeldErr = fourCharCode("S!HD");
constexpr ASErr kBadHandleErr = fourCharCode("HNDL");
constexpr ASErr kPathTooLongErr = fourCharCode("PATH");
constexpr ASErr kBadParameterHostErr = fourCharCode("BPRM");
constexpr ASErr kNoDocumentErr = fourCharCode("DOC?");
constexpr ASErr kNoSuchEntryErr = fourCharCode("KEY?");
constexpr ASErr kNotCountedErr = fourCharCode("REF0");
constexpr ASErr kNotEditableErr = fourCharCode("LOCK");

}  // namespace qmhost
