package com.quillmorph.ai;

import com.quillmorph.QuillmorphEngine;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * A tool of the plug-in in the host's tool palette. calls records each event
 * ("onHandleEvent <tool> <selector> <x> <y> <pressure> <modifiers>"); cursorResult is the cursor
 * id that onHandleEvent answers (0 leaves the cursor alone).
 */
public class Tool extends NativeObject {
    // What the plug-in delivered, one line per call, for tests that read it through JNI.
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    public static volatile int cursorResult;

    private final String name;

    public Tool(int handle, String name) {
        super(handle);
        this.name = name;
    }

    public static int onHandleEvent(int tool, String selector, float x, float y, int pressure,
            int modifiers) {
        calls.add("onHandleEvent " + tool + " " + selector + " " + x + " " + y + " " + pressure + " "
                + modifiers);
        QuillmorphEngine.failIfAsked("Tool.onHandleEvent");
        return cursorResult;
    }

    // Implemented by the plug-in.
    protected static native int nativeCreate(String title, int icon, int options, int groupTool,
            int toolsetTool);
    public static native boolean hasPressure();
    public native int getEventInterval();
    public native void setEventInterval(int eventInterval);
    public native String getTitle();
    public native void setTitle(String title);
    public native String getTooltip();
    public native void setTooltip(String tooltip);
    protected native int nativeGetOptions();
    protected native void nativeSetOptions(int options);
    public native boolean getSelected();
    public native void setSelected(boolean selected);
    protected native void nativeSetImage(int icon);
    protected native void nativeSetRolloverImage(int icon);
    protected static native ArrayList<Tool> nativeGetTools();
}
