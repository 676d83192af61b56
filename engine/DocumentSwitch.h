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
// recorded as working. No document (0) is never activated. When the host refuses, the working
// document stays as it was and the host's error is thrown (an ASErrException).
void makeDocumentCurrent(AIDocumentHandle document, bool bringToFront = false);

// A document the host has closed is no longer the working, active or pending creation document:
// the next switch asks the host again instead of trusting a record of a document that is gone.
void forgetDocument(AIDocumentHandle document);

// Makes `document` current; 0 stands for the pending creation document, else the active one.
void activateDocument(AIDocumentHandle document);

// Deselects everything: art object by art object, or through the host's deselect-all.
void deselectAll(bool artByArt);
