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

    public static void onEditParameters(int effect, int parameters, int context, boolean allowPreview) {
        calls.add("onEditParameters " + effect + " " + parameters + " " + context + " " + allowPreview);
        QuillmorphEngine.failIfAsked("LiveEffect.onEditParameters");
    }

    public static int onCalculate(int effect, int parameters, Item item) {
        calls.add("onCalculate " + effect + " " + parameters + " " + handleOf(item));
        QuillmorphEngine.failIfAsked("LiveEffect.onCalculate");
        return calculateResult != 0 ? calculateResult : handleOf(item);
    }

    public static int onGetInputType(int effect, int parameters, Item item) {
        calls.add("onGetInputType " + effect + " " + parameters + " " + handleOf(item));
        QuillmorphEngine.failIfAsked("LiveEffect.onGetInputType");
        return inputTypeResult;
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
