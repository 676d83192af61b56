#include "engine/DocumentSwitch.h"

#include "engine/QuillmorphException.h"
#include "plugin/Suites.h"

AIDocumentHandle gWorkingDocument = nullptr;
AIDocumentHandle gActiveDocument = nullptr;
AIDocumentHandle gCreationDocument = nullptr;

void makeDocumentCurrent(AIDocumentHandle document, bool bringToFront)
{
    if (!document || document == gWorkingDocument) return;
    // A document the host will not make current (one closed while a wrapper still names it) is not
    // recorded as working: the document-less suites would act on whichever document really is.
    if (ASErr error = sAIDocumentList->Activate(document, bringToFront)) throw new ASErrException(error);
    gWorkingDocument = document;
}

void forgetDocument(AIDocumentHandle document)
{
    if (!document) return;
    for (AIDocumentHandle* recorded : {&gWorkingDocument, &gActiveDocument, &gCreationDocument})
        if (*recorded == document) *recorded = nullptr;
}

void activateDocument(AIDocumentHandle document)
{
    if (!document) document = gCreationDocument ? gCreationDocument : gActiveDocument;
    // Dropped first, so that a switch the host refuses drops it too.
    gCreationDocument = nullptr;
    makeDocumentCurrent(document);
}

void deselectAll(bool artByArt)
{
    if (!artByArt) {
        sAIMatchingArt->DeselectAll();
        return;
    }
    AIArtHandle** selected = nullptr;
    int32_t count = 0;
    if (sAIMatchingArt->GetSelectedArt(&selected, &count) || !selected) return;
    for (int32_t i = 0; i < count; ++i) sAIArt->SetArtUserAttr((*selected)[i], kArtSelected, 0);
    sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(selected));
}
