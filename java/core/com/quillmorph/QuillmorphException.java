package com.quillmorph;

/** The exception that native failures raise in Java. */
public class QuillmorphException extends RuntimeException {
    private static final long serialVersionUID = 1L;

    public QuillmorphException() {
    }

    public QuillmorphException(String message) {
        super(message);
    }
}
