package com.quillmorph.ai;

/** The host's path-combining operations. */
public final class Pathfinder {
    // Implemented by the plug-in.
    public static native Item unite(Object[] items, float precision, boolean removePoints, boolean unused);
    public static native Item intersect(Object[] items, float precision, boolean removePoints,
            boolean unused);
    public static native Item exclude(Object[] items, float precision, boolean removePoints, boolean unused);
    public static native Item backMinusFront(Object[] items, float precision, boolean removePoints,
            boolean unused);
    public static native Item frontMinusBack(Object[] items, float precision, boolean removePoints,
            boolean unused);
    public static native Item divide(Object[] items, float precision, boolean removePoints, boolean unused);
    public static native Item outline(Object[] items, float precision, boolean removePoints, boolean unused);
    public static native Item trim(Object[] items, float precision, boolean removePoints, boolean unused);
    public static native Item merge(Object[] items, float precision, boolean removePoints, boolean unused);
    public static native Item crop(Object[] items, float precision, boolean removePoints, boolean unused);
}
