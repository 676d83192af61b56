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

    /**
     * Adds a tool to the palette, titled, named and tooltipped with the title; icon 0 shows the
     * plug-in's own. The group and tool set tools may be null. Only while the plug-in starts.
     */
    public static Tool create(String title, int icon, int options, Tool group, Tool toolset) {
        int handle = nativeCreate(title, icon, options, handleOf(group), handleOf(toolset));
        return handle == 0 ? null : new Tool(handle, title);
    }

    /** This plug-in's tools, as the host lists them. */
    public static List<Tool> getTools() {
        return nativeGetTools();
    }

    public String getName() {
        return name;
    }

    @Override
    public String toString() {
        return "Tool " + handle + " \"" + name + "\"";
    }

    private static int handleOf(Tool tool) {
        return tool == null ? 0 : tool.handle;
    }

    public static int onHandleEvent(int tool, String selector, float x, float y, int pressure,
            int modifiers) {
        if (QuillmorphEngine.recordingCalls)
            record("onHandleEvent " + tool + " " + selector + " " + x + " " + y + " " + pressure + " " + modifiers);
        QuillmorphEngine.failIfAsked("Tool.onHandleEvent");
        return cursorResult;
    }

    private static void record(String call) {
        calls.add(call);
        System.out.println("Tool." + call);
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
