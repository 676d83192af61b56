package com.quillmorph.ai;

import com.quillmorph.QuillmorphEngine;
import com.quillmorph.ui.MenuItem;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;

/**
 * A live effect of the plug-in. calls records the host's requests; onCalculate answers
 * calculateResult, or the source art's handle while that is 0; onGetInputType answers inputTypeResult.
 */
public class LiveEffect extends NativeObject {
    // What the plug-in delivered, one line per call, for tests that read it through JNI.
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    public static volatile int calculateResult;
    public static volatile int inputTypeResult;

    private final String name;
    private final String title;
    private final int preferredInput;
    private final int type;
    private final int flags;
    private final int majorVersion;
    private final int minorVersion;

    public LiveEffect(int handle, String name, String title, int preferredInput, int type, int flags,
            int majorVersion, int minorVersion) {
        super(handle);
        this.name = name;
        this.title = title;
        this.preferredInput = preferredInput;
        this.type = type;
        this.flags = flags;
        this.majorVersion = majorVersion;
        this.minorVersion = minorVersion;
    }

    /**
     * Registers an effect under the script's name; the host knows it by that name with the
     * plug-in's prefix. Null when the host refuses it.
     */
    public static LiveEffect create(String name, String title, int preferredInput, int type, int flags,
            int majorVersion, int minorVersion) {
        int handle = nativeCreate(name, title, preferredInput, type, flags, majorVersion, minorVersion);
        return handle == 0 ? null
                : new LiveEffect(handle, name, title, preferredInput, type, flags, majorVersion, minorVersion);
    }

    /** The host's effects of this system, also those registered before a reload. */
    public static List<LiveEffect> getEffects() {
        return nativeGetEffects();
    }

    /** A menu item that applies the effect, in the host's menu group of the category. */
    public MenuItem addMenuItem(String name, String category, String title) {
        return nativeAddMenuItem(name, category, title);
    }

    public String getName() {
        return name;
    }

    @Override
    public String toString() {
        return "LiveEffect " + handle + " \"" + name + "\" \"" + title + "\" " + preferredInput + " " + type + " "
                + flags + " " + majorVersion + "." + minorVersion;
    }

    public static void onEditParameters(int effect, int parameters, int context, boolean allowPreview) {
        record("onEditParameters " + effect + " " + parameters + " " + context + " " + allowPreview);
        QuillmorphEngine.failIfAsked("LiveEffect.onEditParameters");
    }

    public static int onCalculate(int effect, int parameters, Item item) {
        record("onCalculate " + effect + " " + parameters + " " + handleOf(item));
        QuillmorphEngine.failIfAsked("LiveEffect.onCalculate");
        return calculateResult != 0 ? calculateResult : handleOf(item);
    }

    public static int onGetInputType(int effect, int parameters, Item item) {
        record("onGetInputType " + effect + " " + parameters + " " + handleOf(item));
        QuillmorphEngine.failIfAsked("LiveEffect.onGetInputType");
        return inputTypeResult;
    }

    private static void record(String call) {
        calls.add(call);
        System.out.println("LiveEffect." + call);
    }

    private static int handleOf(Item item) {
        return item == null ? 0 : item.handle;
    }

    // Implemented by the plug-in.
    protected static native int nativeCreate(String name, String title, int preferredInput, int type,
            int flags, int majorVersion, int minorVersion);
    protected native MenuItem nativeAddMenuItem(String name, String category, String title);
    protected static native ArrayList<LiveEffect> nativeGetEffects();
    public static native boolean updateParameters(Map<?, ?> parameters);
    public static native Object getMenuItem(Map<?, ?> parameters);
}
