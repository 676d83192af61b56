// Which document is current. The host's document-less suites act on its current document; the
// system records the one it last made current, so that a switch that would change nothing is
// never made.
#pragma once

#include "sdk/ASTypes.h"

// The document the system last made current or found current.
extern AIDocumentHandle gWorkingDocument;
// The document made current again when a script execution ends.
extern AIDocumentHandle gActiveDocument;
// A document named for the next creation; a switch given no document uses it once.
extern AIDocumentHandle gCreationDocument;

// The one rule of every activation: a document that is not the working one is made current and
// recorded as working. No document (0) is never activated.
void makeDocumentCurrent(AIDocumentHandle document, bool bringToFront = false);

// Makes `document` current; 0 stands for the pending creation document, else the active one.
void activateDocument(AIDocumentHandle document);

// Deselects everything: art object by art object, or through the host's deselect-all.
void deselectAll(bool artByArt);
