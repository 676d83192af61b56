package com.quillmorph.ai;

/**
 * A counted reference to a host dictionary. Each wrapper owns one count, given back by
 * nativeRelease, so wrapHandle makes a new wrapper every time.
 */
public class Dictionary {
    public int handle;
    private final int document;

    private Dictionary(int handle, int document) {
        this.handle = handle;
        this.document = document;
    }

    public static Dictionary wrapHandle(int handle, int document) {
        return handle == 0 ? null : new Dictionary(handle, document);
    }

    public boolean isValid() {
        return handle != 0;
    }

    // Implemented by the plug-in.
    protected static native Object nativeGet(int dictionary, int document, Object key);
    protected static native boolean nativePut(int dictionary, String key, Object value);
    protected static native boolean nativeRemove(int dictionary, Object key);
    public native boolean containsKey(Object key);
    public native int size();
    public native String[] keys();
    protected static native void nativeRelease(int dictionary);
}
