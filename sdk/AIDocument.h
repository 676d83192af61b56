// Documents: the list of open ones, the current one, and its undo history.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

// Colour models of documents.
constexpr int16_t kDocumentGrayModel = 0;
constexpr int16_t kDocumentRGBModel = 1;
constexpr int16_t kDocumentCMYKModel = 2;

struct AIDocumentListSuite {
    ASErr (*Count)(int32_t* count);
    ASErr (*GetNthDocument)(AIDocumentHandle* document, int32_t index);
    // Makes the document current; the flag is passed on to the host's window handling.
    ASErr (*Activate)(AIDocumentHandle document, ASBoolean bringToFront);
};

// Acts on the current document.
struct AIDocumentSuite {
    ASErr (*GetDocument)(AIDocumentHandle* document);
    // The document's dictionary, with one count for the caller.
    ASErr (*GetDictionary)(AIDictionaryRef* dictionary);
    ASErr (*SuspendTextReflow)();
    ASErr (*ResumeTextReflow)();
    ASErr (*GetDocumentModified)(ASBoolean* modified);
    ASErr (*GetDocumentColorModel)(int16_t* model);
};

struct AIUndoSuite {
    // The undo and the redo transactions of the current document.
    ASErr (*CountTransactions)(int32_t* past, int32_t* future);
};
