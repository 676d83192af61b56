package com.quillmorph.ai;

/**
 * A fill: colour, whether it is defined, overprint. The plug-in reads it by calling initNative
 * with the address of a host fill record, which PathStyle.nativeInitFillStyle fills.
 */
public class FillStyle {
    private Color color;
    private boolean defined;
    private short overprint;

    public FillStyle(Color color, boolean defined, short overprint) {
        init(color, defined, overprint);
    }

    public void init(Color color, boolean defined, short overprint) {
        this.color = color;
        this.defined = defined;
        this.overprint = overprint;
    }

    public void initNative(int address) {
        PathStyle.nativeInitFillStyle(address, color, defined, overprint);
    }
}
