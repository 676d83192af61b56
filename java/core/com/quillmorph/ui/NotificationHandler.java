package com.quillmorph.ui;

import com.quillmorph.QuillmorphEngine;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * What dialogs, items and list entries share: the dialog manager's notifications and draw
 * requests, and the tracker and drawer that the plug-in fills for track and draw callbacks.
 * calls records "onNotify <class> <handle> <type>" and "onDraw <class> <handle> <drawer>";
 * drawResult is what onDraw answers (true lets the host draw its default as well).
 */
public abstract class NotificationHandler extends NativeObject {
    // What the plug-in delivered, one line per call, for tests that read it through JNI.
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    public static volatile boolean drawResult = true;

    public Tracker tracker = new Tracker();
    public Drawer drawer = new Drawer(0);

    public void onNotify(String type) {
        calls.add("onNotify " + getClass().getSimpleName() + " " + handle + " " + type);
        QuillmorphEngine.failIfAsked("NotificationHandler.onNotify");
    }

    public boolean onDraw(Drawer drawer) {
        calls.add("onDraw " + getClass().getSimpleName() + " " + handle + " " + drawer.handle);
        QuillmorphEngine.failIfAsked("NotificationHandler.onDraw");
        return drawResult;
    }
}
