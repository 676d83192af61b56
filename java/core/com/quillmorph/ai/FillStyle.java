package com.quillmorph.ai;

import com.quillmorph.QuillmorphEngine;

/**
 * A fill: colour, whether it is defined, overprint. The plug-in reads it by calling initNative
 * with a token for a host fill record; PathStyle.nativeInitFillStyle fills the record from these
 * values.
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

    public void initNative(int token) {
        PathStyle.nativeInitFillStyle(token, color, defined, overprint);
        QuillmorphEngine.failIfAsked("FillStyle.initNative");
    }
}
