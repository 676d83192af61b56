package com.quillmorph.ai;

/**
 * A stroke. The plug-in reads it by calling initNative with the address of a host stroke
 * record, which PathStyle.nativeInitStrokeStyle fills.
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

    public void initNative(int address) {
        PathStyle.nativeInitStrokeStyle(address, color, defined, overprint, width, cap, join, miterLimit,
                dashOffset, dashArray);
    }
}
