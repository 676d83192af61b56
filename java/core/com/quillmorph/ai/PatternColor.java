package com.quillmorph.ai;

/**
 * A pattern colour. The plug-in reads it by calling set with the address of a host colour
 * record, which this class fills through Color.nativeSetPattern.
 */
public class PatternColor extends Color {
    private final int pattern;
    private final Matrix matrix;

    public PatternColor(int pattern, Matrix matrix) {
        this.pattern = pattern;
        this.matrix = matrix;
    }

    public void set(int address) {
        nativeSetPattern(address, pattern, matrix);
    }
}
