package com.quillmorph.ai;

/** A CMYK colour, channels from 0 to 1. */
public class CMYKColor extends Color {
    private final float cyan;
    private final float magenta;
    private final float yellow;
    private final float black;
    private final float alpha;

    public CMYKColor(float cyan, float magenta, float yellow, float black, float alpha) {
        this.cyan = cyan;
        this.magenta = magenta;
        this.yellow = yellow;
        this.black = black;
        this.alpha = alpha;
    }

    @Override
    public float[] getComponents() {
        return new float[] { cyan, magenta, yellow, black, alpha };
    }
}
