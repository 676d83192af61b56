package com.quillmorph.ai;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * A set of character features of the text engine; the wrapper owns one count of it.
 * calls records "markSetStyle <features>" after each change.
 */
public class CharacterStyle extends PathStyle {
    // What the plug-in delivered, one line per call, for tests that read it through JNI.
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    public CharacterStyle(int handle) {
        super(handle);
    }

    public void markSetStyle() {
        calls.add("markSetStyle " + handle);
    }

    // Implemented by the plug-in.
    protected static native int nativeCreate();
    protected native int nativeClone();
    protected native void nativeGet(int features, int unused);
    protected native void nativeSet(int features, int unused, Color fillColor, boolean hasFill,
            short fillOverprint, Color strokeColor, boolean hasStroke, short strokeOverprint,
            float strokeWidth, int strokeCap, int strokeJoin, float miterLimit, float dashOffset,
            float[] dashArray, short clipping, short lockClipping, int evenOdd, float resolution);
    protected static native void nativeSetStyle(int features, int document, int range);
    protected static native void nativeRelease(int features);
    protected native int nativeGetFont();
    protected native void nativeSetFont(int font);
    public native Float getFontSize();
    public native void setFontSize(Float value);
    public native Float getHorizontalScale();
    public native void setHorizontalScale(Float value);
    public native Float getVerticalScale();
    public native void setVerticalScale(Float value);
    public native Boolean getAutoLeading();
    public native void setAutoLeading(Boolean value);
    public native Float getLeading();
    public native void setLeading(Float value);
    public native Integer getTracking();
    public native void setTracking(Integer value);
    public native Float getBaselineShift();
    public native void setBaselineShift(Float value);
    public native Float getRotation();
    public native void setRotation(Float value);
    protected native Integer nativeGetKerningType();
    protected native void nativeSetKerningType(Integer value);
    protected native Integer nativeGetCapitalization();
    protected native void nativeSetCapitalization(Integer value);
    protected native Integer nativeGetBaselineOption();
    protected native void nativeSetBaselineOption(Integer value);
    protected native Integer nativeGetOpenTypePosition();
    protected native void nativeSetOpenTypePosition(Integer value);
    protected native Integer nativeGetStrikethroughPosition();
    protected native void nativeSetStrikethroughPosition(Integer value);
    protected native Integer nativeGetUnderlinePosition();
    protected native void nativeSetUnderlinePosition(Integer value);
    public native Float getUnderlineOffset();
    public native void setUnderlineOffset(Float value);
    public native Boolean getLigature();
    public native void setLigature(Boolean value);
    public native Boolean getDiscretionaryLigature();
    public native void setDiscretionaryLigature(Boolean value);
    public native Boolean getContextualLigature();
    public native void setContextualLigature(Boolean value);
    public native Boolean getAlternateLigatures();
    public native void setAlternateLigatures(Boolean value);
    public native Boolean getOldStyle();
    public native void setOldStyle(Boolean value);
    public native Boolean getFractions();
    public native void setFractions(Boolean value);
    public native Boolean getOrdinals();
    public native void setOrdinals(Boolean value);
    public native Boolean getSwash();
    public native void setSwash(Boolean value);
    public native Boolean getTitling();
    public native void setTitling(Boolean value);
    public native Boolean getConnectionForms();
    public native void setConnectionForms(Boolean value);
    public native Boolean getStylisticAlternates();
    public native void setStylisticAlternates(Boolean value);
    public native Boolean getOrnaments();
    public native void setOrnaments(Boolean value);
    protected native Integer nativeGetFigureStyle();
    protected native void nativeSetFigureStyle(Integer value);
    public native Boolean getNoBreak();
    public native void setNoBreak(Boolean value);
}
