package com.quillmorph.ui;

/** A dialog size. */
public class Size {
    public int width;
    public int height;

    public Size(int width, int height) {
        set(width, height);
    }

    public void set(int width, int height) {
        this.width = width;
        this.height = height;
    }

    @Override
    public String toString() {
        return "(" + width + ", " + height + ")";
    }
}
