package com.quillmorph.ai;

import com.quillmorph.QuillmorphEngine;

/**
 * A stroke. The plug-in reads it by calling initNative with a token for a host stroke record;
 * PathStyle.nativeInitStrokeStyle fills the record from these values.
 */
public class StrokeStyle {
    private Color color;
    private boolean defined;
    private short overprint;
    private float width;
    private int cap;
    private int join;
    private float miterLimit;
    private float dashOffset;
    private float[] dashArray;

    public StrokeStyle(Color color, boolean defined, short overprint, float width, int cap, int join,
            float miterLimit, float dashOffset, float[] dashArray) {
        init(color, defined, overprint, width, cap, join, miterLimit, dashOffset, dashArray);
    }

    public void init(Color color, boolean defined, short overprint, float width, int cap, int join,
            float miterLimit, float dashOffset, float[] dashArray) {
        this.color = color;
        this.defined = defined;
        this.overprint = overprint;
        this.width = width;
        this.cap = cap;
        this.join = join;
        this.miterLimit = miterLimit;
        this.dashOffset = dashOffset;
        this.dashArray = dashArray;
    }

    public void initNative(int token) {
        PathStyle.nativeInitStrokeStyle(token, color, defined, overprint, width, cap, join, miterLimit,
                dashOffset, dashArray);
        QuillmorphEngine.failIfAsked("StrokeStyle.initNative");
    }
}
