package com.quillmorph.ui;

/** The metrics of a dialog font. */
public class FontInfo {
    private final int height;
    private final int ascent;
    private final int descent;
    private final int leading;
    private final int maxWidth;

    public FontInfo(int height, int ascent, int descent, int leading, int maxWidth) {
        this.height = height;
        this.ascent = ascent;
        this.descent = descent;
        this.leading = leading;
        this.maxWidth = maxWidth;
    }
}
