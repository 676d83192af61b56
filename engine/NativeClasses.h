// The Java classes whose natives the plug-in registers, in registration order, with the number of
// natives each declares: X(identifier, class name, natives). Each class's unit defines
// <identifier>_natives(), which gives its registration table.
#pragma once

#include <jni.h>

#include "engine/NativeSignature.h"

// Turns one list of classes into the declarations of the functions that supply their native
// methods. The list is a macro that applies another macro to each of its rows, so code that needs
// something per class passes its own macro rather than repeating the names. On the other side, a
// class's unit builds its rows with QM_NATIVE, which checks each function against its signature
// while compiling, and wraps the array with QM_NATIVE_TABLE to return it.
struct NativeTable {
    // Points at rows the table does not own, so the array must outlive the function that returns
    // the table; a local array without static would be gone by then.
    const JNINativeMethod* methods;
    int count;
};

// A registration table row: the Java name, its JNI signature and the function. The build fails when
// the function's types do not fit the signature (engine/NativeSignature.h).
#define QM_NATIVE(name, signature, function)                                                              \
    {const_cast<char*>(name), const_cast<char*>(signature),                                               \
     checkedNativeFunction<checkNativeSignature<decltype(function)>(signature).mismatch,                  \
                           checkNativeSignature<decltype(function)>(signature).argument>(function)}
// Needs the array itself, not a pointer to it, because the count comes from its size: an array of
// 5 rows gives 5, whereas a pointer would give a number unrelated to the rows.
#define QM_NATIVE_TABLE(methods) NativeTable{methods, static_cast<int>(sizeof(methods) / sizeof(methods[0]))}

// Identifiers must be unique because each becomes a function name; the prefix keeps ai_Item and
// ui_Item apart. Class names use slashes, as JNI expects. When a class gains or loses a native,
// the number in its row must change too. Each row but the last ends in a backslash, so a row added
// at the end needs one on the row before it.
#define QM_NATIVE_CLASSES(X) \
    X(ai_Annotator, "com/quillmorph/ai/Annotator", 5) \
    X(ai_AreaText, "com/quillmorph/ai/AreaText", 11) \
    X(ai_ArtboardList, "com/quillmorph/ai/ArtboardList", 5) \
    X(ai_CharacterStyle, "com/quillmorph/ai/CharacterStyle", 66) \
    X(ai_Color, "com/quillmorph/ai/Color", 4) \
    X(ai_Curve, "com/quillmorph/ai/Curve", 2) \
    X(ai_Dictionary, "com/quillmorph/ai/Dictionary", 7) \
    X(ai_Document, "com/quillmorph/ai/Document", 54) \
    X(ai_DocumentList, "com/quillmorph/ai/DocumentList", 2) \
    X(ai_DocumentView, "com/quillmorph/ai/DocumentView", 25) \
    X(ai_DocumentViewList, "com/quillmorph/ai/DocumentViewList", 2) \
    X(ai_FileFormat, "com/quillmorph/ai/FileFormat", 1) \
    X(ai_FontFamily, "com/quillmorph/ai/FontFamily", 3) \
    X(ai_FontList, "com/quillmorph/ai/FontList", 2) \
    X(ai_FontWeight, "com/quillmorph/ai/FontWeight", 4) \
    X(ai_Gradient, "com/quillmorph/ai/Gradient", 5) \
    X(ai_GradientStopList, "com/quillmorph/ai/GradientStopList", 5) \
    X(ai_Group, "com/quillmorph/ai/Group", 2) \
    X(ai_Item, "com/quillmorph/ai/Item", 49) \
    X(ai_Layer, "com/quillmorph/ai/Layer", 14) \
    X(ai_LayerList, "com/quillmorph/ai/LayerList", 3) \
    X(ai_LiveEffect, "com/quillmorph/ai/LiveEffect", 5) \
    X(ai_ParagraphStyle, "com/quillmorph/ai/ParagraphStyle", 58) \
    X(ai_Path, "com/quillmorph/ai/Path", 15) \
    X(ai_Pathfinder, "com/quillmorph/ai/Pathfinder", 10) \
    X(ai_PathStyle, "com/quillmorph/ai/PathStyle", 4) \
    X(ai_PathText, "com/quillmorph/ai/PathText", 3) \
    X(ai_Pattern, "com/quillmorph/ai/Pattern", 4) \
    X(ai_PlacedFile, "com/quillmorph/ai/PlacedFile", 7) \
    X(ai_PlacedSymbol, "com/quillmorph/ai/PlacedSymbol", 5) \
    X(ai_PointText, "com/quillmorph/ai/PointText", 2) \
    X(ai_Raster, "com/quillmorph/ai/Raster", 11) \
    X(ai_SegmentList, "com/quillmorph/ai/SegmentList", 9) \
    X(ai_Swatch, "com/quillmorph/ai/Swatch", 6) \
    X(ai_SwatchList, "com/quillmorph/ai/SwatchList", 3) \
    X(ai_Symbol, "com/quillmorph/ai/Symbol", 12) \
    X(ai_SymbolList, "com/quillmorph/ai/SymbolList", 3) \
    X(ai_TextItem, "com/quillmorph/ai/TextItem", 15) \
    X(ai_TextRange, "com/quillmorph/ai/TextRange", 27) \
    X(ai_TextStory, "com/quillmorph/ai/TextStory", 10) \
    X(ai_TextStoryList, "com/quillmorph/ai/TextStoryList", 3) \
    X(ai_Tool, "com/quillmorph/ai/Tool", 15) \
    X(ai_Tracing, "com/quillmorph/ai/Tracing", 34) \
    X(QuillmorphEngine, "com/quillmorph/QuillmorphEngine", 10) \
    X(qm_Timer, "com/quillmorph/qm/Timer", 4) \
    X(ui_Button, "com/quillmorph/ui/Button", 4) \
    X(ui_Dialog, "com/quillmorph/ui/Dialog", 58) \
    X(ui_Drawer, "com/quillmorph/ui/Drawer", 51) \
    X(ui_HierarchyList, "com/quillmorph/ui/HierarchyList", 34) \
    X(ui_HierarchyListEntry, "com/quillmorph/ui/HierarchyListEntry", 18) \
    X(ui_Image, "com/quillmorph/ui/Image", 8) \
    X(ui_ImagePane, "com/quillmorph/ui/ImagePane", 1) \
    X(ui_Item, "com/quillmorph/ui/Item", 43) \
    X(ui_ItemGroup, "com/quillmorph/ui/ItemGroup", 2) \
    X(ui_ListEntry, "com/quillmorph/ui/ListEntry", 31) \
    X(ui_ListItem, "com/quillmorph/ui/ListItem", 18) \
    X(ui_MenuGroup, "com/quillmorph/ui/MenuGroup", 3) \
    X(ui_MenuItem, "com/quillmorph/ui/MenuItem", 10) \
    X(ui_ModalDialog, "com/quillmorph/ui/ModalDialog", 3) \
    X(ui_TextEditItem, "com/quillmorph/ui/TextEditItem", 11) \
    X(ui_TextItem, "com/quillmorph/ui/TextItem", 1) \
    X(ui_TextValueItem, "com/quillmorph/ui/TextValueItem", 8) \
    X(ui_ToggleItem, "com/quillmorph/ui/ToggleItem", 2) \
    X(ui_Tracker, "com/quillmorph/ui/Tracker", 3) \
    X(ui_ValueItem, "com/quillmorph/ui/ValueItem", 6)

// Uses only the identifier: the row of ai_Color becomes "NativeTable ai_Color_natives();", and the
// class name and the number are dropped.
#define QM_DECLARE_NATIVE_TABLE(id, className, natives) NativeTable id##_natives();
// Expands at global scope, so each unit must define its function outside any namespace. A row
// whose function is not defined still compiles here and fails only when a program that calls it is
// linked.
QM_NATIVE_CLASSES(QM_DECLARE_NATIVE_TABLE)
#undef QM_DECLARE_NATIVE_TABLE
