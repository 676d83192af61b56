#include "engine/DocumentSwitch.h"

#include "plugin/Suites.h"

AIDocumentHandle gWorkingDocument = nullptr;
AIDocumentHandle gActiveDocument = nullptr;
AIDocumentHandle gCreationDocument = nullptr;

void makeDocumentCurrent(AIDocumentHandle document, bool bringToFront)
{
    if (!document || document == gWorkingDocument) return;
    sAIDocumentList->Activate(document, bringToFront);
    gWorkingDocument = document;
}

void activateDocument(AIDocumentHandle document)
{
    if (!document) document = gCreationDocument ? gCreationDocument : gActiveDocument;
    makeDocumentCurrent(document);
    gCreationDocument = nullptr;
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
