package com.quillmorph.ui;

import com.quillmorph.QuillmorphEngine;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * Mouse tracking in a dialog, item or entry. onTrack keeps the host tracker in handle, so
 * that abort and releaseMouseCapture reach it. calls records each call ("onTrack <class> <handle>
 * <tracker> <action> <modifiers> <x> <y> <mouse state> <virtual key> <character> <time>"); trackResult
 * is what onTrack answers (true lets the host track as well).
 */
public class Tracker extends NativeObject {
    // What the plug-in delivered, one line per call, for tests that read it through JNI.
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    public static volatile boolean trackResult = true;

    public boolean onTrack(NotificationHandler handler, int tracker, int action, int modifiers, int x, int y,
            int mouseState, int virtualKey, char character, long time) {
        handle = tracker;
        calls.add("onTrack " + handler.getClass().getSimpleName() + " " + handler.handle + " " + tracker
                + " " + action + " " + modifiers + " " + x + " " + y + " " + mouseState + " " + virtualKey
                + " " + (int) character + " " + time);
        QuillmorphEngine.failIfAsked("Tracker.onTrack");
        return trackResult;
    }

    // Implemented by the plug-in.
    public static native int getCurrentModifiers();
    public native void abort();
    public native void releaseMouseCapture();
}
