package com.quillmorph.ai;

import com.quillmorph.QuillmorphEngine;
import com.quillmorph.ui.Drawer;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** An annotator of the plug-in. calls records the host's draw and invalidate requests. */
public class Annotator extends NativeObject {
    // What the plug-in delivered, one line per call, for tests that read it through JNI.
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    public Annotator(int handle) {
        super(handle);
    }

    /** Adds an annotator of the plug-in; null when the host refuses it. */
    public static Annotator create(String name) {
        int handle = nativeCreate(name);
        return handle == 0 ? null : new Annotator(handle);
    }

    /** This plug-in's annotators, as the host lists them. */
    public static List<Annotator> getAnnotators() {
        return nativeGetAnnotators();
    }

    @Override
    public String toString() {
        return "Annotator " + handle;
    }

    public static void onDraw(int annotator, int port, int view, int document) {
        record("onDraw " + annotator + " " + port + " " + view + " " + document);
        QuillmorphEngine.failIfAsked("Annotator.onDraw");
    }

    public static void onInvalidate(int annotator) {
        record("onInvalidate " + annotator);
        QuillmorphEngine.failIfAsked("Annotator.onInvalidate");
    }

    private static void record(String call) {
        calls.add(call);
        System.out.println("Annotator." + call);
    }

    // Implemented by the plug-in.
    protected static native int nativeCreate(String name);
    protected static native boolean nativeSetActive(int annotator, boolean active);
    protected static native void nativeInvalidate(int annotator, int x, int y, int width, int height);
    protected static native ArrayList<Annotator> nativeGetAnnotators();
    protected static native Drawer nativeCreateDrawer(int port);
}
