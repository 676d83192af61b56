// Every Java class, constructor, method and field the native side uses, looked up once when the VM
// starts and again on every reload. Classes and the one cached value are global references.
#pragma once

#include <jni.h>

// Prefixes tell the kinds apart: cls for a class, ctor for a constructor, mid for a method, fid
// for a field. Ids are not references and hold only while their class stays loaded, which the
// global class reference ensures; after a reload the old ids must not be used. Ids marked static
// go with the class in JNI's static calls, the others with an object. An id used on an object of
// an unrelated class is undefined behaviour in JNI.
struct JavaBindings {
    jclass clsObject;  // java/lang/Object
    jmethodID midObjectToString;
    jclass clsSystem;  // java/lang/System
    // Static, so the stream is read from the class and println is then called on the object found
    // there.
    jfieldID fidSystemOut;  // static
    jclass clsPrintStream;  // java/io/PrintStream
    jmethodID midPrintStreamPrintln;
    jclass clsClass;  // java/lang/Class
    // Class.getConstructors lists public constructors only.
    jmethodID midClassGetConstructors;
    jclass clsString;  // java/lang/String
    jmethodID ctorString;
    // Java's own conversion handles encodings that NewStringUTF cannot, since that function
    // expects modified UTF-8.
    jmethodID midStringGetBytes;
    // The common base of Integer, Float and Double, so one instance test and one accessor serve
    // them all. getParametersContext relies on this; a Double of 3.7 would read as 3 through
    // intValue.
    jclass clsNumber;  // java/lang/Number
    jmethodID midNumberIntValue;
    jmethodID midNumberFloatValue;
    jmethodID midNumberDoubleValue;
    jclass clsInteger;  // java/lang/Integer
    // Java collections hold objects only, so a primitive has to be boxed before it can go into
    // one.
    jmethodID ctorInteger;
    jclass clsFloat;  // java/lang/Float
    jmethodID ctorFloat;
    jclass clsDouble;  // java/lang/Double
    jmethodID ctorDouble;
    jclass clsBoolean;  // java/lang/Boolean
    jmethodID ctorBoolean;
    // Boolean does not extend Number, so it needs an accessor of its own.
    jmethodID midBooleanBooleanValue;
    jclass clsFile;  // java/io/File
    jmethodID ctorFile;
    jmethodID midFileGetPath;
    // An id taken from an interface works on any object that implements it, so add serves every
    // kind of collection.
    jclass clsCollection;  // java/util/Collection
    jmethodID midCollectionAdd;
    jclass clsMap;  // java/util/Map
    // Walking a map goes from keySet to the set's iterator, then hasNext and next, with get
    // fetching the value for each key.
    jmethodID midMapKeySet;
    jmethodID midMapGet;
    jclass clsArrayList;  // java/util/ArrayList
    jmethodID ctorArrayList;
    jclass clsSet;  // java/util/Set
    jmethodID midSetIterator;
    jclass clsIterator;  // java/util/Iterator
    jmethodID midIteratorHasNext;
    // Throws NoSuchElementException past the end, so hasNext is asked first.
    jmethodID midIteratorNext;
    // Held without ids, as are several classes below: the reference alone is enough for an
    // instance test or for throwing.
    jclass clsOutOfMemoryError;  // java/lang/OutOfMemoryError
    jclass clsAwtColor;  // java/awt/Color
    jmethodID ctorAwtColor;
    // Gives the colour components without the alpha value.
    jmethodID midAwtColorGetColorComponents;
    jclass clsIccProfile;  // java/awt/color/ICC_Profile
    // ICC_Profile objects come from this static factory, not from a public constructor.
    jmethodID midIccProfileGetInstance;  // static
    jclass clsQuillmorphEngine;  // com/quillmorph/QuillmorphEngine
    jmethodID midQuillmorphEngineInit;  // static
    jmethodID midQuillmorphEngineDestroy;  // static
    jmethodID midQuillmorphEngineReportError;  // static
    // Receives the event code that callOnHandleEvent passes through.
    jmethodID midQuillmorphEngineOnHandleEvent;  // static
    jmethodID midQuillmorphEngineOnHandleKeyEvent;  // static
    jclass clsQuillmorphException;  // com/quillmorph/QuillmorphException
    jclass clsCommitManager;  // com/quillmorph/CommitManager
    jmethodID midCommitManagerCommit;  // static
    jclass clsNativeObject;  // com/quillmorph/ai/NativeObject
    // An int in which 0 means that the object is gone; getNativeHandle turns that 0 into an
    // exception.
    jfieldID fidNativeObjectHandle;
    jclass clsDocumentObject;  // com/quillmorph/ai/DocumentObject
    // Refers to the Document wrapper, whose own handle field then gives the host document.
    jfieldID fidDocumentObjectDocument;
    jclass clsDocument;  // com/quillmorph/ai/Document
    jmethodID midDocumentWrapHandle;  // static
    jmethodID midDocumentOnClosed;
    // Takes the int array of handle pairs, or null when nothing is selected, followed by the undo
    // and redo levels.
    jmethodID midDocumentOnSelectionChanged;
    jmethodID midDocumentOnUndo;
    jmethodID midDocumentOnRedo;
    // Takes one handle for each selected object, or null when nothing is selected.
    jmethodID midDocumentOnClear;
    jmethodID midDocumentOnRevert;
    jclass clsDictionary;  // com/quillmorph/ai/Dictionary
    // Separate from the NativeObject handle field, which is why dictionaries have their own
    // reader.
    jfieldID fidDictionaryHandle;
    jmethodID midDictionaryWrapHandle;  // static
    jclass clsTool;  // com/quillmorph/ai/Tool
    jmethodID ctorTool;
    // Its int result is the cursor to set, with 0 for no change.
    jmethodID midToolOnHandleEvent;  // static
    jclass clsPoint;  // com/quillmorph/ai/Point
    jmethodID ctorPoint;
    jfieldID fidPointX;
    jfieldID fidPointY;
    jmethodID midPointSet;
    jclass clsRectangle;  // com/quillmorph/ai/Rectangle
    jmethodID ctorRectangle;
    jfieldID fidRectangleX;
    jfieldID fidRectangleY;
    jfieldID fidRectangleWidth;
    jfieldID fidRectangleHeight;
    jmethodID midRectangleSet;
    jclass clsSize;  // com/quillmorph/ai/Size
    jmethodID ctorSize;
    jfieldID fidSizeWidth;
    jfieldID fidSizeHeight;
    jmethodID midSizeSet;
    jclass clsMatrix;  // com/quillmorph/ai/Matrix
    jmethodID ctorMatrix;
    // The getters are listed column by column: scaleX and shearY, shearX and scaleY, then the
    // translation.
    jmethodID midMatrixGetScaleX;
    jmethodID midMatrixGetShearY;
    jmethodID midMatrixGetShearX;
    jmethodID midMatrixGetScaleY;
    jmethodID midMatrixGetTranslateX;
    jmethodID midMatrixGetTranslateY;
    jclass clsColor;  // com/quillmorph/ai/Color
    jmethodID midColorGetComponents;
    // An object, not an id, so it must be held globally to outlive the call that fetched it. JNI
    // references to one object can differ in value, so compare with IsSameObject rather than with
    // ==.
    jobject objColorNone;  // the value of the static field, held globally
    jclass clsGrayColor;  // com/quillmorph/ai/GrayColor
    jmethodID ctorGrayColor;
    jclass clsRGBColor;  // com/quillmorph/ai/RGBColor
    jmethodID ctorRGBColor;
    jclass clsCMYKColor;  // com/quillmorph/ai/CMYKColor
    jmethodID ctorCMYKColor;
    jclass clsGradientColor;  // com/quillmorph/ai/GradientColor
    jmethodID ctorGradientColor;
    jmethodID midGradientColorSet;
    jclass clsPatternColor;  // com/quillmorph/ai/PatternColor
    jmethodID ctorPatternColor;
    jmethodID midPatternColorSet;
    jclass clsItem;  // com/quillmorph/ai/Item
    jfieldID fidItemVersion;
    // Read together with the key below through the item getters, which accept 0 in either field.
    jfieldID fidItemDictionaryHandle;
    jfieldID fidItemDictionaryKey;
    jmethodID midItemWrapHandle;  // static
    jmethodID midItemGetIfWrapped;  // static
    jmethodID midItemChangeHandle;
    jmethodID midItemCommit;
    // Called by getArtHandle for each non-null item whose stored handle is not 0, so it runs very
    // often.
    jmethodID midItemIsValid;
    jclass clsItemList;  // com/quillmorph/ai/ItemList
    jmethodID ctorItemList;
    jmethodID midItemListAdd;
    jclass clsPath;  // com/quillmorph/ai/Path
    jclass clsCompoundPath;  // com/quillmorph/ai/CompoundPath
    jclass clsTextItem;  // com/quillmorph/ai/TextItem
    jclass clsTextRange;  // com/quillmorph/ai/TextRange
    jmethodID ctorTextRange;
    jfieldID fidTextRangeGlyphRuns;
    jclass clsTextStory;  // com/quillmorph/ai/TextStory
    jclass clsPathStyle;  // com/quillmorph/ai/PathStyle
    jmethodID midPathStyleInit;
    jclass clsFillStyle;  // com/quillmorph/ai/FillStyle
    jmethodID ctorFillStyle;
    jmethodID midFillStyleInit;
    jmethodID midFillStyleInitNative;
    jclass clsStrokeStyle;  // com/quillmorph/ai/StrokeStyle
    jmethodID ctorStrokeStyle;
    jmethodID midStrokeStyleInit;
    jmethodID midStrokeStyleInitNative;
    jclass clsCharacterStyle;  // com/quillmorph/ai/CharacterStyle
    jmethodID midCharacterStyleMarkSetStyle;
    jclass clsParagraphStyle;  // com/quillmorph/ai/ParagraphStyle
    jmethodID midParagraphStyleMarkSetStyle;
    jclass clsGroup;  // com/quillmorph/ai/Group
    jclass clsRaster;  // com/quillmorph/ai/Raster
    jfieldID fidRasterData;
    jclass clsPlacedFile;  // com/quillmorph/ai/PlacedFile
    jclass clsPlacedSymbol;  // com/quillmorph/ai/PlacedSymbol
    jclass clsTracing;  // com/quillmorph/ai/Tracing
    jmethodID midTracingMarkDirty;
    jclass clsLayer;  // com/quillmorph/ai/Layer
    jclass clsGradientStop;  // com/quillmorph/ai/GradientStop
    jmethodID midGradientStopSet;
    jclass clsArtboard;  // com/quillmorph/ai/Artboard
    jmethodID midArtboardSet;
    jclass clsLiveEffect;  // com/quillmorph/ai/LiveEffect
    jmethodID ctorLiveEffect;
    jmethodID midLiveEffectOnEditParameters;  // static
    // Returns the handle of the resulting art as an int, which is written back into the host's
    // message.
    jmethodID midLiveEffectOnCalculate;  // static
    // Returns the mask of input types that the host's message carries back.
    jmethodID midLiveEffectOnGetInputType;  // static
    jclass clsTimer;  // com/quillmorph/qm/Timer
    jmethodID ctorTimer;
    jmethodID midTimerOnExecute;  // static
    jclass clsAnnotator;  // com/quillmorph/ai/Annotator
    jmethodID ctorAnnotator;
    // Takes four handles in a fixed order: annotator, port, view and working document.
    jmethodID midAnnotatorOnDraw;  // static
    jmethodID midAnnotatorOnInvalidate;  // static
    jclass clsHitResult;  // com/quillmorph/ai/HitResult
    jmethodID ctorHitResult;
    jclass clsFileFormat;  // com/quillmorph/ai/FileFormat
    jmethodID ctorFileFormat;
    jclass clsUiNativeObject;  // com/quillmorph/ui/NativeObject
    // The dialog side has its own NativeObject class and so its own field id; it cannot stand in
    // for fidNativeObjectHandle, although both hold a handle as an int.
    jfieldID fidUiNativeObjectHandle;
    // Shares its simple name with the class in the ai package but is a different class, so the two
    // sets of ids must not be mixed; the same goes for Point and Size.
    jclass clsUiRectangle;  // com/quillmorph/ui/Rectangle
    jmethodID ctorUiRectangle;
    jfieldID fidUiRectangleX;
    jfieldID fidUiRectangleY;
    jfieldID fidUiRectangleWidth;
    jfieldID fidUiRectangleHeight;
    jmethodID midUiRectangleSet;
    jclass clsUiPoint;  // com/quillmorph/ui/Point
    jmethodID ctorUiPoint;
    jfieldID fidUiPointX;
    jfieldID fidUiPointY;
    jmethodID midUiPointSet;
    jclass clsUiSize;  // com/quillmorph/ui/Size
    jmethodID ctorUiSize;
    jfieldID fidUiSizeWidth;
    jfieldID fidUiSizeHeight;
    jmethodID midUiSizeSet;
    jclass clsDialog;  // com/quillmorph/ui/Dialog
    jmethodID midDialogOnSizeChanged;
    jmethodID midDialogOnInvokeLater;
    jclass clsPopupDialog;  // com/quillmorph/ui/PopupDialog
    jclass clsDialogGroupInfo;  // com/quillmorph/ui/DialogGroupInfo
    jmethodID ctorDialogGroupInfo;
    jclass clsDrawer;  // com/quillmorph/ui/Drawer
    jmethodID ctorDrawer;
    jclass clsFontInfo;  // com/quillmorph/ui/FontInfo
    jmethodID ctorFontInfo;
    jclass clsImage;  // com/quillmorph/ui/Image
    jfieldID fidImageByteWidth;
    jfieldID fidImageBitsPerPixel;
    jmethodID midImageGetIconHandle;
    jclass clsListItem;  // com/quillmorph/ui/ListItem
    jfieldID fidListItemListHandle;
    jclass clsHierarchyList;  // com/quillmorph/ui/HierarchyList
    jclass clsListEntry;  // com/quillmorph/ui/ListEntry
    jclass clsHierarchyListEntry;  // com/quillmorph/ui/HierarchyListEntry
    jclass clsNotificationHandler;  // com/quillmorph/ui/NotificationHandler
    // When this field is null, callOnTrack answers true and the host does its own tracking; the
    // drawer field plays the same part for drawing.
    jfieldID fidNotificationHandlerTracker;
    jfieldID fidNotificationHandlerDrawer;
    jmethodID midNotificationHandlerOnNotify;
    // Its boolean result goes back to the host, where true lets the host's own drawing run.
    jmethodID midNotificationHandlerOnDraw;
    jclass clsTracker;  // com/quillmorph/ui/Tracker
    // Takes the handler and the tracker's handle first, then the state that callOnTrack has read.
    jmethodID midTrackerOnTrack;
    jclass clsMenuItem;  // com/quillmorph/ui/MenuItem
    jmethodID midMenuItemWrapHandle;  // static
    jmethodID midMenuItemOnSelect;  // static
    // Takes the item's handle and three ints, in the order artwork, selection, truth.
    jmethodID midMenuItemOnUpdate;  // static
};
