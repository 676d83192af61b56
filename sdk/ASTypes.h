// Basic types shared by the host and its plug-ins.
#pragma once

#include <cstdint>

using ASErr = int32_t;
using SPErr = ASErr;
using ASBoolean = uint8_t;
using ASInt16 = int16_t;
using ASInt32 = int32_t;
using ASReal = float;

// Four-character codes are 32-bit values with the first character in the most significant byte.
constexpr ASErr fourCharCode(const char (&code)[5])
{
    return static_cast<ASErr>((static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8) |
                              static_cast<uint32_t>(static_cast<uint8_t>(code[3])));
}

constexpr ASErr kNoErr = 0;
constexpr ASErr kUnhandledMsgErr = fourCharCode("!MSG");
constexpr ASErr kUnloadPluginErr = fourCharCode("!ULD");
constexpr ASErr kCantHappenErr = fourCharCode("CANT");
constexpr ASErr kExceptionErr = fourCharCode("EXPT");
constexpr ASErr kOutOfMemoryErr = fourCharCode("!MEM");
constexpr ASErr kBadParameterErr = fourCharCode("PARM");
// Answered by host suite functions that the host does not offer.
constexpr ASErr kNotImplementedErr = fourCharCode("!IMP");

// Host handles are opaque; the host puts a 32-bit id in their bits, never an address.
#define QM_DECLARE_HANDLE(name) typedef struct _##name* name
QM_DECLARE_HANDLE(SPPluginRef);
QM_DECLARE_HANDLE(SPAccessRef);
QM_DECLARE_HANDLE(AINotifierHandle);
QM_DECLARE_HANDLE(AIAppContextHandle);
QM_DECLARE_HANDLE(AIDictKey);
QM_DECLARE_HANDLE(AIDocumentHandle);
QM_DECLARE_HANDLE(AIArtHandle);
QM_DECLARE_HANDLE(AILayerHandle);
QM_DECLARE_HANDLE(AIDictionaryRef);
QM_DECLARE_HANDLE(AIMenuItemHandle);
QM_DECLARE_HANDLE(AIMenuGroup);
QM_DECLARE_HANDLE(AIMdMemoryHandle);
QM_DECLARE_HANDLE(AIGradientHandle);
QM_DECLARE_HANDLE(AIPatternHandle);
QM_DECLARE_HANDLE(ADMDialogRef);
QM_DECLARE_HANDLE(ADMItemRef);
QM_DECLARE_HANDLE(ADMListRef);
QM_DECLARE_HANDLE(ADMHierarchyListRef);
QM_DECLARE_HANDLE(ADMEntryRef);
QM_DECLARE_HANDLE(ADMListEntryRef);

// Dialog-manager objects carry one pointer-sized word for their plug-in.
using ADMUserData = void*;
QM_DECLARE_HANDLE(AILiveEffectHandle);
QM_DECLARE_HANDLE(AIToolHandle);
QM_DECLARE_HANDLE(AIDocumentViewHandle);
QM_DECLARE_HANDLE(AIFileFormatHandle);
QM_DECLARE_HANDLE(AISwatchRef);
QM_DECLARE_HANDLE(ADMTrackerRef);
QM_DECLARE_HANDLE(ADMDrawerRef);
QM_DECLARE_HANDLE(ADMImageRef);
QM_DECLARE_HANDLE(AIArtSet);
QM_DECLARE_HANDLE(AITimerHandle);
QM_DECLARE_HANDLE(AIAnnotatorHandle);
QM_DECLARE_HANDLE(AIPortRef);
QM_DECLARE_HANDLE(AILiveEffectParamContext);
QM_DECLARE_HANDLE(ADMNotifierRef);
QM_DECLARE_HANDLE(ADMIconRef);
