package com.quillmorph.ui;

/** A hierarchy list: the root list of an item, or a child list of an entry (handle 0). */
public class HierarchyList extends ListItem {
    // Implemented by the plug-in.
    protected native int nativeCreateChildList(int parentEntry);
    protected native HierarchyListEntry nativeRemoveList(int unused);
    public native void setEntrySize(int width, int height, boolean recursive);
    public native void setEntryTextRect(int x, int y, int width, int height, boolean recursive);
    public native int getNonLeafEntryWidth();
    public native void setNonLeafEntryTextRect(int x, int y, int width, int height, boolean recursive);
    public native Rectangle getNonLeafEntryTextRect();
    public native HierarchyListEntry getLeafAt(int x, int y);
    public native HierarchyListEntry getActiveLeaf();
    public native HierarchyListEntry[] getSelectedEntries();
    public native HierarchyListEntry[] getUnnestedSelectedEntries();
    public native Rectangle getLocalRect();
    public native Point localToScreen(int x, int y);
    public native Point screenToLocal(int x, int y);
    public native Point localToGlobal(int x, int y);
    public native Point globalToLocal(int x, int y);
    public native Rectangle localToGlobal(int x, int y, int width, int height);
    public native Rectangle globalToLocal(int x, int y, int width, int height);
    public native void setIndentationWidth(int width, boolean recursive);
    public native int getIndentationWidth();
    public native void setLocalLeftMargin(int localLeftMargin);
    public native int getLocalLeftMargin();
    public native int getGlobalLeftMargin();
    public native void setDivided(boolean divided, boolean recursive);
    public native boolean isDivided();
    public native void setFlags(int flags, boolean recursive);
    public native int getFlags();
    public native void invalidate();
    public native HierarchyListEntry[] getLeafs();
    public native int getLeafIndex(HierarchyListEntry entry);
    public native void swap(int fromIndex, int toIndex);
    public native void deselectAll();
    public native HierarchyListEntry[] getExpanded();
    public native int getExpandedIndex(HierarchyListEntry entry);
}
