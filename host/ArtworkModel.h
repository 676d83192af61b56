// The host's documents and what lives in them: layers, the art tree, dictionaries, text frames and
// their text-engine references; and the dialog-manager objects and menus the plug-in meets. All of
// it is guarded by the host's lock. Tests build their fixtures through this interface.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sdk/ASTypes.h"

namespace qmhost {

struct DictionaryEntry {
    enum Type { kInteger, kBoolean } type;
    int32_t integer = 0;
    bool boolean = false;
};

struct Dictionary {
    int references = 0;  // counts handed out and not yet given back
    bool owned = true;   // by art or a document; one owned by no one dies with its last count
    std::map<uint32_t, DictionaryEntry> entries;  // by key id
};

struct Art {
    uint32_t document = 0;
    int16_t type = 0;
    uint32_t parent = 0;
    std::vector<uint32_t> children;
    uint32_t layer = 0;        // for a layer's group art: its layer
    int32_t attributes = 0;
    uint32_t dictionary = 0;   // made on first use
    int16_t textFrameKind = -1;
    bool tracing = false;
    bool hasDictionary = true;  // some art cannot carry one
};

struct Layer {
    uint32_t document = 0;
    uint32_t groupArt = 0;
    std::string title;
};

struct Document {
    std::string name;
    uint32_t dictionary = 0;
    std::vector<uint32_t> layers;
    int reflowSuspensions = 0;  // suspend calls not yet resumed
    int undoCount = 0;
    int redoCount = 0;
    bool modified = false;
};

// A counted text-engine reference.
struct TextReference {
    uint32_t target = 0;  // the frame art, or the range's frame
    int references = 0;
};

class ArtworkModel {
public:
    // Documents.
    uint32_t newDocument(const std::string& name);
    void closeDocument(uint32_t document);
    uint32_t currentDocument() const { return current_; }
    // Makes a document current; false (and nothing changed) for 0 or a document that is not open.
    bool activate(uint32_t document);
    const std::vector<uint32_t>& documentList() const { return documentOrder_; }
    Document* findDocument(uint32_t document);
    int activations() const { return activations_; }
    // Every suspension (+1) and resumption (-1) of text reflow, in order, with its document.
    const std::vector<std::pair<uint32_t, int>>& reflowChanges() const { return reflowChanges_; }
    void recordReflowChange(uint32_t document, int change);

    // Layers and art.
    uint32_t newLayer(uint32_t document, const std::string& title);
    uint32_t newArt(uint32_t parent, int16_t type);
    uint32_t newTextFrame(uint32_t parent, int16_t kind);
    Art* findArt(uint32_t art);
    Layer* findLayer(uint32_t layer);
    void select(uint32_t art, bool selected);
    std::vector<uint32_t> selectedArt() const;

    // Dictionaries.
    uint32_t newDictionary(bool owned = true);
    // Gives back one count; false when the dictionary holds none.
    bool releaseDictionary(uint32_t dictionary);
    Dictionary* findDictionary(uint32_t dictionary);
    // The art's or the document's dictionary, made on first use.
    uint32_t dictionaryOfArt(uint32_t art);
    uint32_t dictionaryOfDocument(uint32_t document);
    int dictionaryReferences(uint32_t dictionary) const;
    // Every count handed out and not given back, over all dictionaries.
    int outstandingDictionaryReferences() const;

    // Text-engine references.
    uint32_t newTextFrameReference(uint32_t art);
    uint32_t newTextRange(uint32_t frameArt);
    TextReference* findTextFrameReference(uint32_t reference);
    TextReference* findTextRange(uint32_t range);
    int outstandingTextReferences() const;

    // Memory blocks handed out by queries, given back through the memory suite.
    AIArtHandle** newArtBlock(const std::vector<uint32_t>& art);
    bool disposeBlock(void* block);
    int outstandingBlocks() const { return static_cast<int>(blocks_.size()); }

    // Menus.
    uint32_t newMenuGroup(const std::string& name);
    uint32_t newMenuItem(uint32_t group, const std::string& name);
    const std::string* menuItemName(uint32_t item) const;
    uint32_t menuItemGroup(uint32_t item) const;
    const std::string* menuGroupName(uint32_t group) const;
    void removeMenuGroup(uint32_t group);

    // Dialog-manager objects and their user data.
    enum DialogObjectKind { kDialog, kItem, kList, kHierarchyList, kEntry, kListEntry };
    uint32_t newDialogObject(DialogObjectKind kind);
    bool isDialogObject(uint32_t object, DialogObjectKind kind) const;
    void* userData(uint32_t object) const;
    void setUserData(uint32_t object, void* data);

private:
    std::map<uint32_t, Document> documents_;
    std::vector<uint32_t> documentOrder_;
    uint32_t current_ = 0;
    int activations_ = 0;
    std::vector<std::pair<uint32_t, int>> reflowChanges_;
    std::map<uint32_t, Layer> layers_;
    std::map<uint32_t, Art> art_;
    std::map<uint32_t, Dictionary> dictionaries_;
    std::map<uint32_t, TextReference> textFrameReferences_;
    std::map<uint32_t, TextReference> textRanges_;
    struct ArtBlock {
        std::vector<AIArtHandle> handles;
        AIArtHandle* data = nullptr;
    };
    std::map<void*, std::unique_ptr<ArtBlock>> blocks_;
    struct MenuGroup {
        std::string name;
    };
    struct MenuItem {
        uint32_t group;
        std::string name;
    };
    std::map<uint32_t, MenuGroup> menuGroups_;
    std::map<uint32_t, MenuItem> menuItems_;
    struct DialogObject {
        DialogObjectKind kind;
        void* userData = nullptr;
    };
    std::map<uint32_t, DialogObject> dialogObjects_;
};

// The one model of the process's host.
ArtworkModel& artwork();

}  // namespace qmhost
