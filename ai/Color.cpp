// Natives of com.quillmorph.ai.Color.
#include "engine/NativeClasses.h"

NativeTable ai_Color_natives() { return NativeTable{nullptr, 0}; }
