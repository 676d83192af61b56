package com.quillmorph.ai;

import java.util.ArrayList;
import java.util.List;

/** The items that a native hands back as a list, in host order (read items through JNI). */
public class ItemList {
    private final List<Object> items = new ArrayList<>();

    public ItemList() {
    }

    public int size() {
        return items.size();
    }

    public Object get(int index) {
        return items.get(index);
    }

    public Object add(Object item) {
        items.add(item);
        return item;
    }
}
