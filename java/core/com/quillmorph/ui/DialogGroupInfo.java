package com.quillmorph.ui;

/** The dialog group that a dialog docks into, and its position code. */
public class DialogGroupInfo {
    private final String group;
    private final int positionCode;

    public DialogGroupInfo(String group, int positionCode) {
        this.group = group;
        this.positionCode = positionCode;
    }
}
