// The swatch list of a document, which the swatch natives ask the host for on every call.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/AISwatchList.h"

// Document 0 stands for the host's current document; null when the host gives no list.
AISwatchListRef getSwatchList(AIDocumentHandle document);
