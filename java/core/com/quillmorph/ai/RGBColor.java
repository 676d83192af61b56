package com.quillmorph.ai;

/** An RGB colour, channels from 0 to 1. */
public class RGBColor extends Color {
    private final float red;
    private final float green;
    private final float blue;
    private final float alpha;

    public RGBColor(float red, float green, float blue, float alpha) {
        this.red = red;
        this.green = green;
        this.blue = blue;
        this.alpha = alpha;
    }

    @Override
    public float[] getComponents() {
        return new float[] { red, green, blue, alpha };
    }
}
