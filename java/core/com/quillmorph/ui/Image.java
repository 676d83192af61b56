package com.quillmorph.ui;

/** An off-screen picture for dialogs; nativeCreate fills byteWidth and bitsPerPixel. */
public class Image extends NativeObject {
    public int byteWidth;
    public int bitsPerPixel;
    private int iconHandle;

    // The icon is made once, on first use, and destroyed with the image (nativeDestroy).
    public int getIconHandle() {
        if (iconHandle == 0)
            iconHandle = nativeCreateIcon();
        return iconHandle;
    }

    // Implemented by the plug-in.
    protected native int nativeCreate(int width, int height, int type);
    protected static native void nativeDestroy(int handle, int iconHandle);
    protected native void nativeSetPixels(int[] pixels, int width, int height, int byteWidth);
    protected native void nativeSetPixels(int sourceHandle, int byteCount);
    protected native void nativeGetPixels(int[] pixels, int width, int height, int byteWidth);
    protected native int nativeCreateIcon();
    protected native int nativeBeginDrawer();
    protected native void nativeEndDrawer();
}
