package com.quillmorph.ai;

import java.awt.geom.AffineTransform;

/**
 * An artwork transformation (a, b, c, d, tx, ty); the getters the plug-in reads
 * (getScaleX, getShearY, getShearX, getScaleY, getTranslateX, getTranslateY) come from AffineTransform.
 */
public class Matrix extends AffineTransform {
    private static final long serialVersionUID = 1L;

    public Matrix(double scaleX, double shearY, double shearX, double scaleY, double translateX,
            double translateY) {
        super(scaleX, shearY, shearX, scaleY, translateX, translateY);
    }
}
