package com.quillmorph.ui;

import com.quillmorph.QuillmorphEngine;
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * A menu item in the host's menus. wrapHandle keeps one wrapper per item handle.
 * calls records "onSelect <item>" and "onUpdate <item> <flags>".
 */
public class MenuItem extends NativeObject {
    // What the plug-in delivered, one line per call, for tests that read it through JNI.
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    private static final Map<Integer, MenuItem> wrappers = new HashMap<>();

    private final String name;
    private final int groupHandle;
    private final String groupName;

    private MenuItem(int handle, String name, int groupHandle, String groupName) {
        super(handle);
        this.name = name;
        this.groupHandle = groupHandle;
        this.groupName = groupName;
    }

    public static MenuItem wrapHandle(int handle, String name, int groupHandle, String groupName) {
        if (handle == 0)
            return null;
        synchronized (wrappers) {
            return wrappers.computeIfAbsent(handle, h -> new MenuItem(h, name, groupHandle, groupName));
        }
    }

    public static void onSelect(int item) {
        calls.add("onSelect " + item);
        System.out.println("MenuItem.onSelect " + item);
        QuillmorphEngine.failIfAsked("MenuItem.onSelect");
    }

    public static void onUpdate(int item, int flag1, int flag2, int flag3) {
        calls.add("onUpdate " + item + " " + flag1 + " " + flag2 + " " + flag3);
        QuillmorphEngine.failIfAsked("MenuItem.onUpdate");
    }

    // Implemented by the plug-in.
    protected static native int nativeCreate(String name, String text, String groupName, int options);
    protected static native int nativeRemove(int handle);
    public native String getText();
    public native void setText(String text);
    public native void setOptions(int options);
    public native int getOptions();
    public native void setEnabled(boolean enabled);
    public native boolean isEnabled();
    public native void setChecked(boolean checked);
    public native boolean isChecked();
}
