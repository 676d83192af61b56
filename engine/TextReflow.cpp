/*
 * Suspends text reflow once per document and resumes it later. An entry in the document's own
 * dictionary prevents a second suspension, and the engine's list of 32-bit handle values tells the
 * resuming side which documents to visit. The host calls act on the current document, so each
 * listed one is made current before it is resumed.
 */
#include "engine/TextReflow.h"

#include "engine/DocumentSwitch.h"
#include "engine/HandleConversion.h"
#include "engine/QuillmorphEngine.h"
#include "plugin/Suites.h"

namespace {

uint32_t asListValue(AIDocumentHandle document) { return static_cast<uint32_t>(toJavaHandle(document)); }

AIDocumentHandle fromListValue(uint32_t value) { return fromJavaHandle<AIDocumentHandle>(static_cast<jint>(value)); }

bool isOpen(AIDocumentHandle document)
{
    int32_t count = 0;
    // A nonzero result is an error; the document then counts as not open and is skipped.
    if (sAIDocumentList->Count(&count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        AIDocumentHandle open = nullptr;
        if (!sAIDocumentList->GetNthDocument(&open, i) && open == document) return true;
    }
    return false;
}

}  // namespace

void suspendTextReflow(AIDocumentHandle document)
{
    AIDictionaryRef dictionary = nullptr;
    if (sAIDocument->GetDictionary(&dictionary)) return;
    AIDictKey key = gEngine->docReflowSuspendedKey;
    if (!sAIDictionary->IsKnown(dictionary, key)) {
        sAIDocument->SuspendTextReflow();
        sAIDictionary->SetBooleanEntry(dictionary, key, true);
        gEngine->getSuspendedDocuments().add(asListValue(document));
    }
    sAIDictionary->Release(dictionary);
}

void resumeSuspendedDocuments()
{
    SimpleArray<uint32_t>& suspended = gEngine->getSuspendedDocuments();
    for (int32_t i = suspended.size() - 1; i >= 0; --i) {
        AIDocumentHandle document = fromListValue(suspended.get(i));
        // A document closed during the run has nothing left to resume.
        if (!isOpen(document)) continue;
        makeDocumentCurrent(document);
        sAIDocument->ResumeTextReflow();
        AIDictionaryRef dictionary = nullptr;
        if (!sAIDocument->GetDictionary(&dictionary)) {
            // If the entry stayed, suspendTextReflow would take the document for suspended in a
            // later run and leave its reflow on.
            sAIDictionary->DeleteEntry(dictionary, gEngine->docReflowSuspendedKey);
            sAIDictionary->Release(dictionary);
        }
    }
    suspended.clear();
}
