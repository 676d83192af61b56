package com.quillmorph.ui;

/** A modal dialog that the host shows as a pop-up. */
public class PopupDialog extends ModalDialog {
}
