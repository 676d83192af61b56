package com.quillmorph.ai;

/** An instance of a symbol in the artwork. */
public class PlacedSymbol extends Item {
    PlacedSymbol(int handle, Document document) {
        super(handle, document);
    }

    // Implemented by the plug-in.
    protected static native int nativeCreate(int symbol, Matrix matrix);
    protected native int nativeGetSymbol();
    public native void setSymbol(Symbol symbol);
    public native Matrix getMatrix();
    public native void setMatrix(Matrix matrix);
}
