// While a script runs, text reflow stays suspended in every document whose text frames a native
// has read for a change; the documents are resumed when the execution ends.
#pragma once

#include "sdk/ASTypes.h"

// Suspends the reflow of `document`, which is current, once: its dictionary's reflow key marks it
// as suspended.
void suspendTextReflow(AIDocumentHandle document);

// Resumes every suspended document, the last suspended first, and empties the list.
void resumeSuspendedDocuments();
