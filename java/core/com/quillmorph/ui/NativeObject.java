package com.quillmorph.ui;

/** A user-interface wrapper of a dialog-manager object; handle is 0 once the object is gone. */
public abstract class NativeObject {
    public int handle;

    protected NativeObject() {
    }

    protected NativeObject(int handle) {
        this.handle = handle;
    }

    public boolean isValid() {
        return handle != 0;
    }
}
