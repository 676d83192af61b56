package com.quillmorph.ui;

/** A static text item. */
public class TextItem extends Item {
    // Implemented by the plug-in.
    protected native void nativeSetText(String text);
}
