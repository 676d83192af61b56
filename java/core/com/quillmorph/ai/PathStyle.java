package com.quillmorph.ai;

/**
 * The painting of a path as init received it; -1 (or null) marks a value that differs across
 * a selection. nativeGet fills this object through init; subclasses bring their own nativeGet and nativeSet.
 */
public class PathStyle extends NativeObject {
    // The art handle that stands for the style of the selection; a value that differs across it.
    static final int CURRENT_STYLE = -1;
    static final int DIFFERS = -1;

    private Color fillColor;
    private boolean hasFill;
    private short fillOverprint;
    private Color strokeColor;
    private boolean hasStroke;
    private short strokeOverprint;
    private float strokeWidth;
    private short strokeCap;
    private short strokeJoin;
    private float miterLimit;
    private float dashOffset;
    private float[] dashArray;
    private short clipping;
    private short lockClipping;
    private int evenOdd;
    private float resolution;

    public PathStyle() {
        super(0);
    }

    protected PathStyle(int handle) {
        super(handle);
    }

    public void init(Color fillColor, boolean hasFill, short fillOverprint, Color strokeColor,
            boolean hasStroke, short strokeOverprint, float strokeWidth, short strokeCap, short strokeJoin,
            float miterLimit, float dashOffset, float[] dashArray, short clipping, short lockClipping,
            int evenOdd, float resolution) {
        this.fillColor = fillColor;
        this.hasFill = hasFill;
        this.fillOverprint = fillOverprint;
        this.strokeColor = strokeColor;
        this.hasStroke = hasStroke;
        this.strokeOverprint = strokeOverprint;
        this.strokeWidth = strokeWidth;
        this.strokeCap = strokeCap;
        this.strokeJoin = strokeJoin;
        this.miterLimit = miterLimit;
        this.dashOffset = dashOffset;
        this.dashArray = dashArray;
        this.clipping = clipping;
        this.lockClipping = lockClipping;
        this.evenOdd = evenOdd;
        this.resolution = resolution;
    }

    Color getFillColor() {
        return fillColor;
    }

    // Implemented by the plug-in. The two init natives write the values into the host record that
    // the token stands for (see FillStyle.initNative and StrokeStyle.initNative).
    protected native void nativeGet(int art, int document);
    protected native void nativeSet(int art, int document, Color fillColor, boolean hasFill,
            short fillOverprint, Color strokeColor, boolean hasStroke, short strokeOverprint,
            float strokeWidth, int strokeCap, int strokeJoin, float miterLimit, float dashOffset,
            float[] dashArray, short clipping, short lockClipping, int evenOdd, float resolution);
    protected static native void nativeInitFillStyle(int token, Color color, boolean defined,
            short overprint);
    protected static native void nativeInitStrokeStyle(int token, Color color, boolean defined,
            short overprint, float width, int cap, int join, float miterLimit, float dashOffset,
            float[] dashArray);
}
