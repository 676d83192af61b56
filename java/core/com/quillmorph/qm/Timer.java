package com.quillmorph.qm;

import com.quillmorph.QuillmorphEngine;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** A host timer of the plug-in. calls records each tick: "onExecute <timer>". */
public class Timer {
    // What the plug-in delivered, one line per call, for tests that read it through JNI.
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    public final int handle;

    public Timer(int handle) {
        this.handle = handle;
    }

    public static void onExecute(int timer) {
        if (QuillmorphEngine.recordingCalls) {
            calls.add("onExecute " + timer);
            System.out.println("Timer.onExecute " + timer);
        }
        QuillmorphEngine.failIfAsked("Timer.onExecute");
    }

    // Implemented by the plug-in.
    protected static native int nativeCreate(String name, int period);
    protected static native boolean nativeSetActive(int timer, boolean active);
    protected static native boolean nativeSetPeriod(int timer, int period);
    protected static native ArrayList<Timer> nativeGetTimers();
}
