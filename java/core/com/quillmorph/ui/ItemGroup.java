package com.quillmorph.ui;

/** An item that groups other items of its dialog. */
public class ItemGroup extends Item {
    // Implemented by the plug-in.
    protected native void nativeAdd(Item item);
    protected native void nativeRemove(Item item);
}
