// Natives of com.quillmorph.ai.Document.
#include "engine/NativeClasses.h"

NativeTable ai_Document_natives() { return NativeTable{nullptr, 0}; }
