// The host's documents and what lives in them: layers, the art tree (text frame art included; the
// text engine's objects are host/TextModel.h's), dictionaries. All of it is guarded by the host's
// lock. Tests build their fixtures through this interface.
//
// Children and layers are held from the topmost to the bottommost. Art made by the model's own
// helpers goes on top of its new parent, as the host places new art.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/ArtGeometry.h"
#include "host/PlacedContent.h"
#include "sdk/AIArt.h"
#include "sdk/AIBlendStyle.h"
#include "sdk/AIDocument.h"
#include "sdk/AIPath.h"
#include "sdk/AIPathStyle.h"
#include "sdk/AIRasterize.h"
#include "sdk/ASTypes.h"

namespace qmhost {

struct DictionaryEntry {
    enum Type {
        kInteger, kBoolean, kArt, kReal, kString, kDictionary, kPoint, kMatrix, kFillStyle, kStrokeStyle, kBinary
    } type;
    int32_t integer = 0;
    bool boolean = false;
    uint32_t art = 0;  // art the entry holds, outside the art tree
    float real = 0;
    std::string text = {};
    uint32_t dictionary = 0;  // named, not counted: it may die before the entry
    RealPoint point = {0, 0};
    RealMatrix matrix = {1, 0, 0, 1, 0, 0};
    HostFillStyle fill = {};
    HostStrokeStyle stroke = {};
    std::vector<uint8_t> data = {};
};

// An entry handed out by the dictionary or entry suite: a value of its own, counted.
struct EntryReference {
    DictionaryEntry value;
    int references = 1;
};

// The keys of a dictionary as they were when iteration began, counted.
struct DictionaryIteration {
    std::vector<uint32_t> keys;
    size_t position = 0;
    int references = 1;
};

struct Dictionary {
    int references = 0;  // counts handed out and not yet given back
    bool owned = true;   // by art or a document; one owned by no one dies with its last count
    std::map<uint32_t, DictionaryEntry> entries;  // by key id
};

struct BlendStyle {
    int32_t mode = 0;
    float opacity = 1;
    bool isolated = false;
    int32_t knockout = kKnockoutInherit;
    bool alphaIsShape = false;
};

// Art inside other art, topmost first. New art goes on top, at the front: a deque takes it there as
// cheaply in a full group as in an empty one.
using ArtChildren = std::deque<uint32_t>;

struct Art {
    uint32_t document = 0;
    int16_t type = 0;
    uint32_t parent = 0;       // 0 for a top-level layer's group art and for art held by a dictionary
    ArtChildren children;
    uint32_t layer = 0;        // for a layer's group art: its layer
    int32_t attributes = 0;
    uint32_t dictionary = 0;   // made on first use
    int16_t textFrameKind = -1;
    bool tracing = false;
    // A tracing's (host/TracingModel.h): its options dictionary, owned by it as its own dictionary
    // is (0: none), the raster it traces and how often it was traced again.
    uint32_t tracingOptions = 0;
    uint32_t tracedRaster = 0;
    int tracingUpdates = 0;
    bool hasDictionary = true;  // some art cannot carry one
    uint32_t heldBy = 0;       // the dictionary whose entry holds this art outside the tree
    bool definition = false;   // a pattern's or symbol's definition, outside the tree (host/SymbolModel.h)
    uint32_t symbol = 0;       // of a symbol instance: the symbol it shows
    bool clipped = false;      // a clipping group

    // The outline: a path's segments; raster art keeps its rectangle here. Its painting is the path
    // style's (host/PathStyleModel.h).
    std::vector<Segment> segments;
    bool closed = false;
    bool guide = false;
    // Tablet profiles by channel, and whether the path's tablet data is in use.
    std::map<int32_t, std::vector<TabletProfilePoint>> tabletProfiles;
    bool tabletDataInUse = false;
    std::u16string name;    // empty: the art goes by its default name
    bool centerVisible = false;
    BlendStyle blend;
    RasterizeSettings rasterSettings;  // what raster art the host made was asked for
    // Placed and raster art: what they show and where; raster art's pixels and what the raster suite
    // keeps beside them. The raster suite's matrix is the placed matrix, from the pixel box. A symbol
    // instance's box is its symbol's definition's, and its matrix the instance's own.
    PlacedContent placed;
    RasterImage raster;
    RasterFrame rasterFrame;
};

struct Layer {
    uint32_t document = 0;
    uint32_t groupArt = 0;
    std::string title;
    uint32_t parentLayer = 0;  // 0 for a top-level layer
    // Visibility and lock are the hidden and locked attributes of the group art.
    bool preview = true;   // drawn in full rather than as outlines
    bool printed = true;
    bool selected = false;  // chosen in the layer list, apart from the art selection
    RGB16Color color = {0x4F4F, 0x8080, 0xFFFF};  // of its selection handles
};

struct Document {
    std::string name;
    uint32_t dictionary = 0;
    std::vector<uint32_t> layers;  // the top-level ones
    int reflowSuspensions = 0;  // suspend calls not yet resumed
    int undoCount = 0;
    int redoCount = 0;
    bool modified = false;
    uint32_t currentLayer = 0;  // 0: the topmost layer
    uint32_t insertionArt = 0;  // 0: the current layer
    RealPoint rulerOrigin = {0, 0};  // in hard coordinates
    int16_t colorModel = kDocumentRGBModel;
    // Its file, its page and what the document suites were asked to do with it.
    std::string file;           // empty while untitled
    uint32_t fileFormat = 0;    // the format it was opened or last saved with
    DocumentSetup setup = {612, 792, true, 0, 800, false, true, false, false, false};
    RealPoint pageOrigin = {0, 0};
    int32_t units = kPointsUnits;
    int32_t activeCropArea = 0;
    uint32_t currentSymbol = 0;
    std::vector<int32_t> prints;  // the dialog status of each print
    int redraws = 0;
    std::vector<RealRect> invalidations;
    std::vector<std::string> undoSnapshots;  // the art before each undoable change, oldest first
    std::vector<std::string> redoSnapshots;
};

// Where new art goes: inside a group on top, or above other art.
struct InsertionPoint {
    uint32_t art = 0;
    PaintOrder order = PaintOrder::InsideOnTop;
    bool editable = false;
};

// A transformation the plug-in asked for, as the host received it.
struct TransformCall {
    uint32_t art;
    RealMatrix matrix;
    float lineScale;
    int32_t flags;
};

struct ExpandCall {
    uint32_t art;
    int32_t flags;
    int32_t steps;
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

    // Layers, on top of their siblings; a parent layer makes a sublayer.
    uint32_t newLayer(uint32_t document, const std::string& title, uint32_t parentLayer = 0);
    // Next to the prep layer, inside it as a sublayer, or above all layers of the current document;
    // 0 when that cannot be.
    uint32_t insertLayer(uint32_t prep, PaintOrder order);
    // With its art and its sublayers.
    bool deleteLayer(uint32_t layer);
    // The current layer of the document, else its topmost one; 0 when it has none.
    uint32_t currentLayer(uint32_t document);
    Layer* findLayer(uint32_t layer);
    // The layer whose group art holds the art, itself included.
    uint32_t layerOfArt(uint32_t art);
    // Every layer of the document, sublayers included, each before its own sublayers, from the top.
    std::vector<uint32_t> allLayers(uint32_t document);
    // Everything inside the layer's group art, parents before their contents; a sublayer's group art
    // is among it, its contents are not (they are the sublayer's art).
    std::vector<uint32_t> artOfLayer(uint32_t layer);

    // Art inside a parent, on top of its other children.
    uint32_t newArt(uint32_t parent, int16_t type);
    uint32_t newTextFrame(uint32_t parent, int16_t kind);
    uint32_t newPath(uint32_t parent, const std::vector<Segment>& segments, bool closed);
    uint32_t newRectangle(uint32_t parent, const RealRect& rect);
    Art* findArt(uint32_t art);
    // New art placed relative to the prep art; 0 when it cannot go there.
    uint32_t placeNewArt(int16_t type, PaintOrder order, uint32_t prep);
    // New art at the insertion point of the current document: kNoDocumentErr without a document,
    // kNotEditableErr when new art cannot go there.
    ASErr newArtAtInsertionPoint(int16_t type, uint32_t* art);
    // Moves attached art; refuses moves into itself or its own contents and moves of layers' art and
    // of definitions.
    bool reorder(uint32_t art, PaintOrder order, uint32_t prep);
    // A deep copy (without the selection, with a copy of each dictionary) placed relative to the
    // prep art, in the prep art's document; a layer's group art is copied as a plain group.
    uint32_t duplicate(uint32_t art, PaintOrder order, uint32_t prep);
    // Disposes of art and its contents; a layer's group art goes only with its layer, and a
    // definition only with its pattern.
    bool dispose(uint32_t art);
    // Art a pattern or symbol keeps as its definition, outside the art tree: a copy of the source art
    // in the document, or an empty group for source 0; 0 for an unknown source.
    uint32_t newDefinition(uint32_t document, uint32_t source);
    bool disposeDefinition(uint32_t art);
    // How the first art lies relative to the second; false when they are not in one tree.
    bool order(uint32_t first, uint32_t second, ArtOrder* order);
    bool isInside(uint32_t art, uint32_t container);

    // Selecting art selects everything inside it; the groups around art are selected while anything
    // inside them is, except layers' group art, which only changes when it is selected itself.
    void select(uint32_t art, bool selected);
    std::vector<uint32_t> selectedArt() const;
    // Selected art of which everything inside is fully selected too.
    bool fullySelected(uint32_t art);
    // The attribute bits of the mask, FullySelected computed; false for unknown art.
    bool attributes(uint32_t art, int32_t mask, int32_t* value);
    bool setAttributes(uint32_t art, int32_t mask, int32_t value);

    // The insertion point of the current document. Art can be made there while the group that
    // receives it and every group around it are neither locked nor hidden.
    InsertionPoint insertionPoint();
    bool setInsertionPoint(uint32_t art);
    // Neither the art nor anything around it is locked or hidden.
    bool editable(uint32_t art);

    // Geometry: the bounds of art as the flags ask (sdk/AIArt.h), after the matrix when one is given.
    bool bounds(uint32_t art, const RealMatrix* matrix, int32_t flags, RealRect* bounds);
    // The same, added to an extent.
    bool addBounds(uint32_t art, const RealMatrix* matrix, int32_t flags, Extent* extent);
    bool transform(uint32_t art, const RealMatrix& matrix, float lineScale, int32_t flags);
    // Every transformation the transform-art suite was asked for with a matrix, oldest first: a view
    // over the call recorder.
    std::vector<TransformCall> transformCalls() const;

    // The art's own name, or the default one of its kind.
    std::u16string artName(uint32_t art, bool* isDefault);

    // Raster art of the members within the bounds, placed relative to the prep art.
    uint32_t rasterize(const std::vector<uint32_t>& members, const RasterizeSettings& settings,
                       const RealRect& bounds, PaintOrder order, uint32_t prep);
    // Plug-in art, text and symbol instances that the flags name become a group of their outline,
    // which is selected; art without an outline expands to nothing. Other art is left as it is and
    // deselected: it has nothing to expand.
    bool expand(uint32_t art, int32_t flags);
    // Every expansion asked of the expand suite, oldest first: a view over the call recorder.
    std::vector<ExpandCall> expandCalls() const;

    // Art held by a dictionary entry, outside the art tree.
    uint32_t newArtInDictionary(uint32_t dictionary, uint32_t key, int16_t type);
    // Takes attached art (not a layer's) or art of another entry, deselected, into the entry;
    // art the entry held before is disposed of.
    bool artToEntry(uint32_t dictionary, uint32_t key, uint32_t art);
    // Removes the entry, disposing of the art it holds; false when there is none.
    bool deleteEntry(uint32_t dictionary, uint32_t key);
    // Stores a value that holds no art under the key; art the entry held before is disposed of.
    bool setEntry(uint32_t dictionary, uint32_t key, const DictionaryEntry& value);
    // A copy of an entry's art, or the art itself (the entry removed), placed in the tree.
    uint32_t artFromEntry(uint32_t dictionary, uint32_t key, bool move, PaintOrder order, uint32_t prep);

    // Dictionaries.
    uint32_t newDictionary(bool owned = true);
    // Gives back one count; false when the dictionary holds none.
    bool releaseDictionary(uint32_t dictionary);
    Dictionary* findDictionary(uint32_t dictionary);
    // The art's or the document's dictionary, made on first use.
    uint32_t dictionaryOfArt(uint32_t art);
    uint32_t dictionaryOfDocument(uint32_t document);
    int dictionaryReferences(uint32_t dictionary) const;
    // An owner that dies or lets go leaves its dictionary to the counts still out.
    void disownDictionary(uint32_t dictionary);
    // Every count handed out and not given back, over all dictionaries.
    int outstandingDictionaryReferences() const;

    // Entries and iterators handed out, each with one count.
    uint32_t newEntryReference(const DictionaryEntry& value);
    EntryReference* findEntryReference(uint32_t entry);
    // Gives back one count; false for an entry that is gone.
    bool releaseEntryReference(uint32_t entry);
    int outstandingEntryReferences() const { return static_cast<int>(entryReferences_.size()); }
    uint32_t newIteration(uint32_t dictionary);
    DictionaryIteration* findIteration(uint32_t iterator);
    bool releaseIteration(uint32_t iterator);
    int outstandingIterations() const { return static_cast<int>(iterations_.size()); }

    // Memory blocks handed out by queries, given back through the memory suite.
    AIArtHandle** newArtBlock(const std::vector<uint32_t>& art);
    bool disposeBlock(void* block);
    int outstandingBlocks() const { return static_cast<int>(blocks_.size()); }

private:
    // A place for art in the tree: its parent and its index among the parent's children.
    struct Place {
        uint32_t parent = 0;
        size_t index = 0;
    };
    // The list that orders a layer among its siblings, and the entry that stands for it there: the
    // document's layers for a top-level layer, else its group art among its parent layer's art.
    struct LayerSlot {
        std::vector<uint32_t>* documentLayers;  // for a top-level layer
        ArtChildren* parentArt;                 // for a sublayer
        uint32_t entry;

        // Works on the list that holds the entry.
        template <class Work>
        void onSiblings(Work work)
        {
            if (documentLayers)
                work(*documentLayers);
            else
                work(*parentArt);
        }
    };
    bool findPlace(PaintOrder order, uint32_t prep, Place* place);
    void attach(uint32_t art, const Place& place);
    // Out of its parent or its dictionary entry.
    void detach(uint32_t art);
    void destroy(uint32_t art);
    uint32_t copyTree(uint32_t art, uint32_t document);
    void setDocument(uint32_t art, uint32_t document);
    LayerSlot layerSlot(uint32_t layer);
    void appendWithSublayers(uint32_t layer, std::vector<uint32_t>* found);
    bool isHigher(uint32_t first, uint32_t second);
    // The art and its ancestors, the outermost first.
    std::vector<uint32_t> ancestry(uint32_t art);
    void selectTree(uint32_t art, bool selected);
    // Groups from the container outward are selected while anything inside them is.
    void refreshSelection(uint32_t container);
    uint32_t copyDictionary(uint32_t dictionary);
    void eraseDictionary(uint32_t dictionary);
    void addExtent(uint32_t art, const RealMatrix* matrix, int32_t flags, Extent* extent);
    void transformTree(uint32_t art, const RealMatrix& matrix, float lineScale, int32_t flags);

    std::map<uint32_t, Document> documents_;
    std::vector<uint32_t> documentOrder_;
    uint32_t current_ = 0;
    int activations_ = 0;
    std::vector<std::pair<uint32_t, int>> reflowChanges_;
    std::map<uint32_t, Layer> layers_;
    std::map<uint32_t, Art> art_;
    std::map<uint32_t, Dictionary> dictionaries_;
    std::map<uint32_t, EntryReference> entryReferences_;
    std::map<uint32_t, DictionaryIteration> iterations_;
    struct ArtBlock {
        std::vector<AIArtHandle> handles;
        AIArtHandle* data = nullptr;
    };
    std::map<void*, std::unique_ptr<ArtBlock>> blocks_;
};

// The one model of the process's host.
ArtworkModel& artwork();

}  // namespace qmhost
