package com.quillmorph.ui;

/** A script dialog that runs modally. */
public class ModalDialog extends Dialog {
    // Implemented by the plug-in.
    protected native Item nativeDoModal();
    public native void endModal();
    public native void fixModal();
}
