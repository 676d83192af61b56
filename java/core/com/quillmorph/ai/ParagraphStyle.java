package com.quillmorph.ai;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * A set of paragraph features of the text engine; the wrapper owns one count of it.
 * calls records "markSetStyle <features>" after each change.
 */
public class ParagraphStyle extends NativeObject {
    // What the plug-in delivered, one line per call, for tests that read it through JNI.
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    public ParagraphStyle(int handle) {
        super(handle);
    }

    public void markSetStyle() {
        calls.add("markSetStyle " + handle);
    }

    // Implemented by the plug-in.
    protected static native int nativeCreate();
    protected native int nativeClone();
    protected static native void nativeSetStyle(int features, int range);
    protected static native void nativeRelease(int features);
    protected native Integer nativeGetJustification();
    protected native void nativeSetJustification(Integer value);
    protected native Integer nativeGetSingleWordJustification();
    protected native void nativeSetSingleWordJustification(Integer value);
    public native Float getFirstLineIndent();
    public native void setFirstLineIndent(Float value);
    public native Float getStartIndent();
    public native void setStartIndent(Float value);
    public native Float getEndIndent();
    public native void setEndIndent(Float value);
    public native Float getSpaceBefore();
    public native void setSpaceBefore(Float value);
    public native Float getSpaceAfter();
    public native void setSpaceAfter(Float value);
    public native Boolean getHyphenation();
    public native void setHyphenation(Boolean value);
    public native Integer getHyphenatedWordSize();
    public native void setHyphenatedWordSize(Integer value);
    public native Integer getPreHyphenSize();
    public native void setPreHyphenSize(Integer value);
    public native Integer getPostHyphenSize();
    public native void setPostHyphenSize(Integer value);
    public native Integer getConsecutiveHyphenLimit();
    public native void setConsecutiveHyphenLimit(Integer value);
    public native Float getHyphenationZone();
    public native void setHyphenationZone(Float value);
    public native Boolean getHyphenateCapitalized();
    public native void setHyphenateCapitalized(Boolean value);
    public native Float getHyphenationPreference();
    public native void setHyphenationPreference(Float value);
    public native Float getDesiredWordSpacing();
    public native void setDesiredWordSpacing(Float value);
    public native Float getMaxWordSpacing();
    public native void setMaxWordSpacing(Float value);
    public native Float getMinWordSpacing();
    public native void setMinWordSpacing(Float value);
    public native Float getDesiredLetterSpacing();
    public native void setDesiredLetterSpacing(Float value);
    public native Float getMaxLetterSpacing();
    public native void setMaxLetterSpacing(Float value);
    public native Float getMinLetterSpacing();
    public native void setMinLetterSpacing(Float value);
    public native Float getDesiredGlyphScaling();
    public native void setDesiredGlyphScaling(Float value);
    public native Float getMaxGlyphScaling();
    public native void setMaxGlyphScaling(Float value);
    public native Float getMinGlyphScaling();
    public native void setMinGlyphScaling(Float value);
    public native Float getAutoLeadingPercentage();
    public native void setAutoLeadingPercentage(Float value);
    protected native Integer nativeGetLeading();
    protected native void nativeSetLeading(Integer value);
    public native Float getDefaultTabWidth();
    public native void setDefaultTabWidth(Float value);
}
