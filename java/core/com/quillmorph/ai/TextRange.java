package com.quillmorph.ai;

/**
 * A run of characters of one story. The wrapper owns one count of its range; glyphRuns holds
 * the address of the plug-in's glyph-position cache, or 0.
 */
@SuppressWarnings("overrides") // equality is the host's; no hash can follow it without asking the host
public class TextRange extends DocumentObject {
    public int glyphRuns;

    public TextRange(int handle, int document) {
        super(handle, Document.wrapHandle(document));
    }

    // Implemented by the plug-in.
    public native String getContent();
    public native int getStart();
    public native int getEnd();
    public native int getLength();
    protected native int nativeGetStoryIndex();
    public native TextItem getFirstFrame();
    public native TextItem getLastFrame();
    public native void setRange(int start, int end);
    protected static native int nativePrepend(int range, String text);
    protected static native int nativeAppend(int range, String text);
    protected static native int nativePrepend(int range, int otherRange);
    protected static native int nativeAppend(int range, int otherRange);
    protected native boolean nativeRemove(int range);
    protected static native int nativeGetCharacterStyle(int range);
    protected static native int nativeGetParagraphStyle(int range);
    public native int getKerning();
    public native void setKerning(int kerning);
    public native Point[] getOrigins();
    public native Matrix[] getTransformations();
    public native int getSingleGlyph();
    public native void select(boolean addToSelection);
    public native void deselect();
    protected native boolean nativeChangeCase(int caseType);
    public native void fitHeadlines();
    protected native int nativeGetCharacterType();
    @Override
    public native boolean equals(Object other);
    protected native void nativeRelease(int range);
}
