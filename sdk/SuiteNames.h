// Names and versions of every host suite the plug-in acquires, in the order of its two suite tables.
// X(identifier, registered name, version): the identifier names the suite's struct (<identifier>Suite)
// and its constants (k<identifier>Suite, k<identifier>SuiteVersion).
#pragma once

#include <cstdint>

// Acquired when the host sends "Startup". The dialog manager's basic suite comes first so that every
// later acquisition failure can be shown in an alert.
#define QM_STARTUP_SUITES(X) \
    X(ADMBasic, "ADM Basic Suite", 11) \
    X(SPBlocks, "SP Blocks Suite", 2) \
    X(AIMdMemory, "AI MdMemory Suite", 1) \
    X(SPAccess, "SP Access Suite", 3) \
    X(SPFiles, "SP Files Suite", 3) \
    X(SPPlugins, "SP Plug-ins Suite", 4) \
    X(AIContext, "AI Context Suite", 4) \
    X(AIBlendStyle, "AI Blend Style Suite", 3) \
    X(AINotifier, "AI Notifier Suite", 2) \
    X(AITool, "AI Tool Suite", 10) \
    X(AIUser, "AI User Suite", 9) \
    X(AIDocument, "AI Document Suite", 11) \
    X(AIDictionary, "AI Dictionary Suite", 6) \
    X(AIRuntime, "AI Runtime Suite", 10) \
    X(AIMenu, "AI Menu Suite", 9) \
    X(AIUnicodeString, "AI Unicode String Suite", 6) \
    X(ADMDialog, "ADM Dialog Suite", 10) \
    X(ADMItem, "ADM Item Suite", 9) \
    X(ADMIcon, "ADM Icon Suite", 2) \
    X(ADMImage, "ADM Image Suite", 2) \
    X(ADMList, "ADM List Suite", 4) \
    X(ADMHierarchyList, "ADM Hierarchy List Suite", 5) \
    X(ADMDialogGroup, "ADM Dialog Group Suite", 7) \
    X(ADMNotifier, "ADM Notifier Suite", 2) \
    X(ADMEntry, "ADM Entry Suite", 6) \
    X(ADMListEntry, "ADM List Entry Suite", 4) \
    X(ADMTracker, "ADM Tracker Suite", 2) \
    X(ADMDrawer, "ADM Drawer Suite", 7) \
    X(ADMHost, "ADM Host Suite", 7) \
    X(ADMWinHost, "ADM Win Host Suite", 2) \

// Acquired once the application has started.
#define QM_POSTSTARTUP_SUITES(X) \
    X(AIAnnotator, "AI Annotator Suite", 4) \
    X(AIArray, "AI Array Suite", 4) \
    X(AIArtStyle, "AI Art Style Suite", 5) \
    X(AIArt, "AI Art Suite", 14) \
    X(AIArtSet, "AI Art Set Suite", 6) \
    X(AIATEPaint, "AIATE Paint Suite", 1) \
    X(AIColorConversion, "AI Color Conversion Suite", 8) \
    X(OverrideAIColorConversion, "Override AI Color Conversion Suite", 5) \
    X(AICursorSnap, "AI Cursor Snap Suite", 3) \
    X(AIDictionaryIterator, "AI Dictionary Iterator Suite", 1) \
    X(AIDocumentList, "AI Document List Suite", 6) \
    X(AIDocumentView, "AI Document View Suite", 10) \
    X(AIDrawArt, "AI Draw Art Suite", 8) \
    X(AIEntry, "AI Entry Suite", 4) \
    X(AIEnvelope, "AI Envelope Suite", 1) \
    X(AIExpand, "AI Expand Suite", 2) \
    X(AIFileFormat, "AI File Format Suite", 11) \
    X(AIFilter, "AI Filter Suite", 2) \
    X(AIFont, "AI Font Suite", 3) \
    X(AIGradient, "AI Gradient Suite", 7) \
    X(AIGroup, "AI Group Suite", 3) \
    X(AIHitTest, "AI Hit Test Suite", 3) \
    X(AIHardSoft, "AI Hard Soft Suite", 2) \
    X(AILayer, "AI Layer Suite", 11) \
    X(AILiveEffect, "AI Live Effect Suite", 4) \
    X(AIMatchingArt, "AI Matching Art Suite", 5) \
    X(AIMesh, "AI Mesh Suite", 3) \
    X(AIPaintStyle, "AI Paint Style Suite", 7) \
    X(AIPathConstruction, "AI PathConstruction Suite", 2) \
    X(AIPathfinder, "AI Pathfinder Suite", 4) \
    X(AIPathInterpolate, "AI Path Interpolate Suite", 2) \
    X(AIPathStyle, "AI Path Style Suite", 10) \
    X(AIPath, "AI Path Suite", 8) \
    X(AIPattern, "AI Pattern Suite", 8) \
    X(AIPluginGroup, "AI Plugin Group Suite", 4) \
    X(AIPlaced, "AI Placed Suite", 6) \
    X(AIPreference, "AI Preference Suite", 4) \
    X(AIRaster, "AI Raster Suite", 8) \
    X(AIRasterize, "AI Rasterize Suite", 7) \
    X(AIRealBezier, "AI Real Bezier Suite", 2) \
    X(AIRealMath, "AI Real Math Suite", 1) \
    X(AIShapeConstruction, "AI Shape Construction Suite", 4) \
    X(AISwatchList, "AI Swatch List Suite", 5) \
    X(AISymbol, "AI Symbol Suite", 4) \
    X(AISymbolPalette, "AI Symbol Palette Suite", 1) \
    X(AITabletData, "AI TabletData Suite", 1) \
    X(AITag, "AI Tag Suite", 2) \
    X(AITextFrameHit, "AI Text Frame Hit Suite", 1) \
    X(AITimer, "AI Timer Suite", 3) \
    X(AITransformArt, "AI Transform Art Suite", 1) \
    X(AIUndo, "AI Undo Suite", 4) \
    X(AIURL, "AI URL Suite", 1) \
    X(AITextFrame, "AI Text Frame Suite", 1) \
    X(AIATECurrentTextFeatures, "AI ATE Current Text Features Suite", 1) \
    X(ATEApplicationPaint, "ATE ApplicationPaint Suite", 1) \
    X(ATECompFont, "ATE CompFont Suite", 1) \
    X(ATECompFontClass, "ATE CompFontClass Suite", 1) \
    X(ATECompFontClassSet, "ATE CompFontClassSet Suite", 1) \
    X(ATECompFontComponent, "ATE CompFontComponent Suite", 1) \
    X(ATECompFontSet, "ATE CompFontSet Suite", 1) \
    X(ATEGlyphRun, "ATE GlyphRun Suite", 1) \
    X(ATEGlyphRunsIterator, "ATE GlyphRunsIterator Suite", 1) \
    X(ATEMojiKumi, "ATE MojiKumi Suite", 1) \
    X(ATEMojiKumiSet, "ATE MojiKumiSet Suite", 1) \
    X(ATETextFrame, "ATE TextFrame Suite", 101) \
    X(ATETextFramesIterator, "ATE TextFramesIterator Suite", 1) \
    X(ATETextLine, "ATE TextLine Suite", 1) \
    X(ATETextLinesIterator, "ATE TextLinesIterator Suite", 1) \
    X(ATETextResources, "ATE TextResources Suite", 1) \
    X(ATEApplicationTextResources, "ATE ApplicationTextResources Suite", 1) \
    X(ATEDocumentTextResources, "ATE DocumentTextResources Suite", 101) \
    X(ATEVersionInfo, "ATE VersionInfo Suite", 1) \
    X(ATEArrayApplicationPaintRef, "ATE ArrayApplicationPaintRef Suite", 1) \
    X(ATEArrayReal, "ATE ArrayReal Suite", 1) \
    X(ATEArrayBool, "ATE ArrayBool Suite", 1) \
    X(ATEArrayInteger, "ATE ArrayInteger Suite", 1) \
    X(ATEArrayLineCapType, "ATE ArrayLineCapType Suite", 1) \
    X(ATEArrayFigureStyle, "ATE ArrayFigureStyle Suite", 1) \
    X(ATEArrayLineJoinType, "ATE ArrayLineJoinType Suite", 1) \
    X(ATEArrayWariChuJustification, "ATE ArrayWariChuJustification Suite", 1) \
    X(ATEArrayStyleRunAlignment, "ATE ArrayStyleRunAlignment Suite", 1) \
    X(ATEArrayAutoKernType, "ATE ArrayAutoKernType Suite", 1) \
    X(ATEArrayBaselineDirection, "ATE ArrayBaselineDirection Suite", 1) \
    X(ATEArrayLanguage, "ATE ArrayLanguage Suite", 1) \
    X(ATEArrayFontCapsOption, "ATE ArrayFontCapsOption Suite", 1) \
    X(ATEArrayFontBaselineOption, "ATE ArrayFontBaselineOption Suite", 1) \
    X(ATEArrayFontOpenTypePositionOption, "ATE ArrayFontOpenTypePositionOption Suite", 1) \
    X(ATEArrayUnderlinePosition, "ATE ArrayUnderlinePosition Suite", 1) \
    X(ATEArrayStrikethroughPosition, "ATE ArrayStrikethroughPosition Suite", 1) \
    X(ATEArrayParagraphJustification, "ATE ArrayParagraphJustification Suite", 1) \
    X(ATEArrayArrayReal, "ATE ArrayArrayReal Suite", 1) \
    X(ATEArrayBurasagariType, "ATE ArrayBurasagariType Suite", 1) \
    X(ATEArrayPreferredKinsokuOrder, "ATE ArrayPreferredKinsokuOrder Suite", 1) \
    X(ATEArrayKinsokuRef, "ATE ArrayKinsokuRef Suite", 1) \
    X(ATEArrayMojiKumiRef, "ATE ArrayMojiKumiRef Suite", 1) \
    X(ATEArrayMojiKumiSetRef, "ATE ArrayMojiKumiSetRef Suite", 1) \
    X(ATEArrayTabStopsRef, "ATE ArrayTabStopsRef Suite", 1) \
    X(ATEArrayLeadingType, "ATE ArrayLeadingType Suite", 1) \
    X(ATEArrayFontRef, "ATE ArrayFontRef Suite", 1) \
    X(ATEArrayGlyphID, "ATE ArrayGlyphID Suite", 1) \
    X(ATEArrayRealPoint, "ATE ArrayRealPoint Suite", 1) \
    X(ATEArrayRealMatrix, "ATE ArrayRealMatrix Suite", 1) \
    X(ATECharFeatures, "ATE CharFeatures Suite", 101) \
    X(ATECharInspector, "ATE CharInspector Suite", 101) \
    X(ATECharStyle, "ATE CharStyle Suite", 1) \
    X(ATECharStyles, "ATE CharStyles Suite", 1) \
    X(ATECharStylesIterator, "ATE CharStylesIterator Suite", 1) \
    X(ATEFind, "ATE Find Suite", 101) \
    X(ATEFont, "ATE Font Suite", 1) \
    X(ATEGlyph, "ATE Glyph Suite", 1) \
    X(ATEGlyphs, "ATE Glyphs Suite", 1) \
    X(ATEGlyphsIterator, "ATE GlyphsIterator Suite", 1) \
    X(ATEKinsoku, "ATE Kinsoku Suite", 1) \
    X(ATEKinsokuSet, "ATE KinsokuSet Suite", 1) \
    X(ATEParaFeatures, "ATE ParaFeatures Suite", 101) \
    X(ATEParagraph, "ATE Paragraph Suite", 1) \
    X(ATEParagraphsIterator, "ATE ParagraphsIterator Suite", 1) \
    X(ATEParaInspector, "ATE ParaInspector Suite", 101) \
    X(ATEParaStyle, "ATE ParaStyle Suite", 1) \
    X(ATEParaStyles, "ATE ParaStyles Suite", 1) \
    X(ATEParaStylesIterator, "ATE ParaStylesIterator Suite", 1) \
    X(ATESpell, "ATE Spell Suite", 101) \
    X(ATEStories, "ATE Stories Suite", 1) \
    X(ATEStory, "ATE Story Suite", 1) \
    X(ATETabStop, "ATE TabStop Suite", 1) \
    X(ATETabStops, "ATE TabStops Suite", 1) \
    X(ATETabStopsIterator, "ATE TabStopsIterator Suite", 1) \
    X(ATETextRange, "ATE TextRange Suite", 1) \
    X(ATETextRanges, "ATE TextRanges Suite", 1) \
    X(ATETextRangesIterator, "ATE TextRangesIterator Suite", 1) \
    X(ATETextRunsIterator, "ATE TextRunsIterator Suite", 1) \
    X(ATEWordsIterator, "ATE WordsIterator Suite", 1) \
    X(AIFilePath, "AI File Path Suite", 2) \
    X(AITracing, "AI Tracing Suite", 1) \
    X(AITracingIP, "AI Tracing IP Suite", 1) \
    X(AICropArea, "AI Crop Area Suite", 2) \

// Turns one list entry into three declarations. X(AIArt, "AI Art Suite", 14) becomes struct
// AIArtSuite, the array kAIArtSuite holding "AI Art Suite", and kAIArtSuiteVersion equal to 14.
// The struct is only declared here, which is enough for a pointer to the suite; calling through
// that pointer needs the header that defines the struct's functions. The constants are constexpr
// and so have internal linkage, which lets many source files include this header without clashing
// at link time.
#define QM_DECLARE_SUITE_NAME(id, name, version) \
    struct id##Suite;                            \
    constexpr const char k##id##Suite[] = name;  \
    constexpr int32_t k##id##SuiteVersion = version;
// Expanding both lists here keeps a suite's name and version in one place: a new or changed entry
// updates its declarations without a second edit. An identifier may stand only once across the two
// lists, because a second entry would define its constants again and fail to compile. The
// identifier is pasted into C++ names while the registered name is plain text, so neither is
// derived from the other: AIPathConstruction goes with "AI PathConstruction Suite", spacing
// included. The helper macro is dropped afterwards, but the lists stay defined for other code to
// expand with an X of its own.
QM_STARTUP_SUITES(QM_DECLARE_SUITE_NAME)
QM_POSTSTARTUP_SUITES(QM_DECLARE_SUITE_NAME)
#undef QM_DECLARE_SUITE_NAME

// The alert helper acquires the dialog manager's basic suite for one call at this older version,
// whose alert functions sit where the current version has them.
constexpr int32_t kADMBasicSuiteAlertVersion = 2;
