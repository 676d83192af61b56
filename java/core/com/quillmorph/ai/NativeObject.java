package com.quillmorph.ai;

/** An artwork-side wrapper of a host object; handle is 0 once the object is gone. */
public abstract class NativeObject {
    public int handle;

    protected NativeObject(int handle) {
        this.handle = handle;
    }

    public boolean isValid() {
        return handle != 0;
    }
}
