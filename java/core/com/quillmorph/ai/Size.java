package com.quillmorph.ai;

/** An artwork size. */
public class Size {
    public double width;
    public double height;

    public Size(double width, double height) {
        set(width, height);
    }

    public void set(double width, double height) {
        this.width = width;
        this.height = height;
    }

    @Override
    public String toString() {
        return "(" + width + ", " + height + ")";
    }
}
