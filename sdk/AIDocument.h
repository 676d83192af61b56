// Documents: the list of open ones, the current one, its undo history, its views and its artboards.
#pragma once

#include <cstddef>

#include "sdk/AITypes.h"
#include "sdk/ASTypes.h"
#include "sdk/HostUnicodeString.h"
#include "sdk/SuiteNames.h"

typedef struct _AIFilePath* AIFilePathRef;

// Colour models of documents.
constexpr int16_t kDocumentGrayModel = 0;
constexpr int16_t kDocumentRGBModel = 1;
constexpr int16_t kDocumentCMYKModel = 2;

// Ruler units.
constexpr int32_t kPointsUnits = 0;
constexpr int32_t kInchesUnits = 1;
constexpr int32_t kMillimetersUnits = 4;

// What a new document starts with; the four layout fields and the last three are the host's own.
struct NewDocumentSettings {
    AIUnicodeStringRef title;
    float width;
    float height;
    int32_t layoutCount;
    int32_t layoutKind;
    float layoutSpacing;
    int32_t layoutColumns;
    int32_t colorModel;
    int32_t units;
    int32_t reserved[3];
};

// The page set-up of a document: its first two fields are its size.
struct DocumentSetup {
    float width;
    float height;
    ASBoolean showPlacedImages;
    int16_t pageView;
    float outputResolution;
    ASBoolean splitLongPaths;
    ASBoolean useDefaultScreen;
    ASBoolean compatibleGradients;
    ASBoolean printTiles;
    ASBoolean tileFullPages;
};

struct AIDocumentListSuite {
    ASErr (*Count)(int32_t* count);
    ASErr (*GetNthDocument)(AIDocumentHandle* document, int32_t index);
    // Makes the document current; the flag is passed on to the host's window handling.
    ASErr (*Activate)(AIDocumentHandle document, ASBoolean bringToFront);
    // The new document becomes current. The preset is the name of a document profile; empty for none.
    ASErr (*New)(AIUnicodeStringRef preset, const NewDocumentSettings* settings, int32_t dialogStatus,
                 AIDocumentHandle* document);
    ASErr (*Open)(AIFilePathRef file, int32_t colorModel, int32_t dialogStatus, ASBoolean forceCopy,
                  AIDocumentHandle* document);
    // Fails for a document that has never been saved to a file.
    ASErr (*Save)(AIDocumentHandle document);
    ASErr (*Close)(AIDocumentHandle document);
    ASErr (*Print)(AIDocumentHandle document, int32_t dialogStatus);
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
    ASErr (*GetDocumentRulerUnits)(int32_t* units);
    ASErr (*GetDocumentSetup)(DocumentSetup* setup);
    ASErr (*SetDocumentSetup)(const DocumentSetup* setup);
    ASErr (*GetDocumentPageOrigin)(RealPoint* origin);
    ASErr (*SetDocumentPageOrigin)(const RealPoint* origin);
    ASErr (*GetDocumentRulerOrigin)(RealPoint* origin);
    ASErr (*SetDocumentRulerOrigin)(const RealPoint* origin);
    ASErr (*SetDocumentColorModel)(int16_t model);
    ASErr (*SetDocumentModified)(ASBoolean modified);
    // Into a file path the caller made; an untitled document has an empty one.
    ASErr (*GetDocumentFileSpecification)(AIFilePathRef file);
    ASErr (*GetDocumentFileFormat)(AIFileFormatHandle* format);
    ASErr (*SetDocumentFileFormat)(AIFileFormatHandle format);
    // Writes the current document through the named format; the options are the format's bits.
    ASErr (*WriteDocument)(AIFilePathRef file, const char* formatName, int32_t options, ASBoolean ask);
    ASErr (*RedrawDocument)();
    ASErr (*Undo)();
    ASErr (*Redo)();
    // The clipboard: the selected art, deep-copied.
    ASErr (*Copy)();
    ASErr (*Cut)();
    ASErr (*Paste)();
    // Whether the handle names an open document; the current document is not involved.
    ASErr (*ValidateDocument)(AIDocumentHandle document, ASBoolean* valid);
};

// Views are windows onto documents. Artwork coordinates are reals with y growing upwards; view
// coordinates are the pixels of the view's window, from its top left corner, with y growing downwards.
// A view is named by its handle, whatever document is current.
struct AIDocumentViewSuite {
    // The views of the current document. Positions count from 1; position 0 is the active view.
    ASErr (*CountDocumentViews)(int32_t* count);
    ASErr (*GetNthDocumentView)(int32_t position, AIDocumentViewHandle* view);
    // In document coordinates; no view stands for the active view of the current document.
    ASErr (*InvalidateRect)(AIDocumentViewHandle view, const RealRect* rect);
    // The artwork the view shows, in artwork coordinates.
    ASErr (*GetBounds)(AIDocumentViewHandle view, RealRect* bounds);
    // The point of the artwork at the centre of the view's window.
    ASErr (*GetCenter)(AIDocumentViewHandle view, RealPoint* center);
    ASErr (*SetCenter)(AIDocumentViewHandle view, const RealPoint* center);
    // Pixels per artwork unit.
    ASErr (*GetZoom)(AIDocumentViewHandle view, ASReal* zoom);
    ASErr (*SetZoom)(AIDocumentViewHandle view, ASReal zoom);
    ASErr (*ArtworkPointToViewPoint)(AIDocumentViewHandle view, const RealPoint* artworkPoint, RealPoint* viewPoint);
    ASErr (*ViewPointToArtworkPoint)(AIDocumentViewHandle view, const RealPoint* viewPoint, RealPoint* artworkPoint);
    // A whole pixel of the view's window, as the mouse reports it.
    ASErr (*PixelToArtworkPoint)(AIDocumentViewHandle view, const DialogPoint* viewPoint, RealPoint* artworkPoint);
    // The screen mode's numbers are the host's.
    ASErr (*SetScreenMode)(AIDocumentViewHandle view, int32_t mode);
    ASErr (*GetScreenMode)(AIDocumentViewHandle view, int32_t* mode);
    ASErr (*GetTemplateVisible)(AIDocumentViewHandle view, ASBoolean* visible);
    // Moves the view over the artwork: its centre moves by the delta, in artwork units.
    ASErr (*ScrollBy)(AIDocumentViewHandle view, const RealPoint* delta);
    // The part of the window awaiting redraw, in view coordinates; all zero when none is.
    ASErr (*GetUpdateRect)(AIDocumentViewHandle view, RealRect* rect);
    // In view coordinates: the update rectangle grows to take the rectangle in.
    ASErr (*InvalidateViewRect)(AIDocumentViewHandle view, const RealRect* rect);
    // The view's drawing style; its numbers are the host's.
    ASErr (*GetStyle)(AIDocumentViewHandle view, int16_t* style);
    // Page tiling is shown or hidden in every view at once.
    ASErr (*GetShowPageTiling)(ASBoolean* show);
    ASErr (*SetShowPageTiling)(ASBoolean show);
    ASErr (*GetGridOptions)(AIDocumentViewHandle view, ASBoolean* showGrid, ASBoolean* snapToGrid);
    ASErr (*SetGridOptions)(AIDocumentViewHandle view, ASBoolean showGrid, ASBoolean snapToGrid);
    ASErr (*GetShowTransparencyGrid)(AIDocumentViewHandle view, ASBoolean* show);
    ASErr (*SetShowTransparencyGrid)(AIDocumentViewHandle view, ASBoolean show);
};

// The symbol that the symbol palette has chosen in the current document, and its selection.
struct AISymbolPaletteSuite {
    ASErr (*GetCurrentSymbol)(AIPatternHandle* symbol);
    // Whether the palette shows the symbol as selected.
    ASBoolean (*IsSymbolSelected)(AIPatternHandle symbol);
    // Makes the symbol its document's current symbol, and the one the palette has selected.
    ASErr (*SetCurrentSymbol)(AIPatternHandle symbol);
};

// One artboard, in the host's order of fields. Made with the host's defaults; the bounds are left
// for the caller.
struct ArtboardRecord {
    ArtboardRecord() : pixelAspectRatio(1), showCenter(0), showCrossHairs(0), showSafeAreas(0) {}

    RealRect bounds;  // in artwork coordinates
    ASReal pixelAspectRatio;
    int32_t showCenter;  // 0 or 1, as the three flags
    int32_t showCrossHairs;
    int32_t showSafeAreas;
};

static_assert(offsetof(ArtboardRecord, pixelAspectRatio) == 16 && offsetof(ArtboardRecord, showCenter) == 20 &&
                  offsetof(ArtboardRecord, showCrossHairs) == 24 && offsetof(ArtboardRecord, showSafeAreas) == 28 &&
                  sizeof(ArtboardRecord) == 32,
              "the host's artboard record");

// The artboards ("crop areas") of the current document, by position from 0.
struct AICropAreaSuite {
    ASErr (*GetActive)(int32_t* index);
    ASErr (*SetActive)(int32_t index);
    ASErr (*GetCount)(int32_t* count);
    // The host's own record, valid until that artboard is deleted; the caller never frees it and may
    // hand it back to Add and Update.
    ASErr (*Get)(int32_t index, const ArtboardRecord** record);
    // Appends a copy of the record; the index is where it landed.
    ASErr (*Add)(const ArtboardRecord* record, int32_t* index);
    ASErr (*Update)(int32_t index, const ArtboardRecord* record);
    // The count is of the artboards left.
    ASErr (*Delete)(int32_t index, int32_t* count);
};

// Option bits of file formats.
constexpr int32_t kFileFormatRead = 0x1;
constexpr int32_t kFileFormatExport = 0x2;
constexpr int32_t kFileFormatWrite = 0x200;
// Writing without asking the user for the format's options.
constexpr int32_t kFileFormatSuppressUI = 0x200000;

// The formats the host reads and writes, counted from 0.
struct AIFileFormatSuite {
    ASErr (*CountFileFormats)(int32_t* count);
    ASErr (*GetNthFileFormat)(int32_t index, AIFileFormatHandle* format);
    // The name is the host's, valid while the format lives.
    ASErr (*GetFileFormatName)(AIFileFormatHandle format, const char** name);
    // Into buffers of 256 bytes.
    ASErr (*GetFileFormatTitle)(AIFileFormatHandle format, char* title);
    ASErr (*GetFileFormatExtension)(AIFileFormatHandle format, char* extension);
    ASErr (*GetFileFormatOptions)(AIFileFormatHandle format, int32_t* options);
};
constexpr int32_t kFileFormatTextLength = 256;

struct AIUndoSuite {
    // The undo and the redo transactions of the current document.
    ASErr (*CountTransactions)(int32_t* past, int32_t* future);
};
