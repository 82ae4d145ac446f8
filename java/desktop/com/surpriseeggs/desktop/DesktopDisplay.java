package com.surpriseeggs.desktop;

import android.util.DisplayMetrics;

/** The desktop's default display, as Android's Display answers getMetrics. */
public final class DesktopDisplay {
    private final float density;

    DesktopDisplay(float density) {
        this.density = density;
    }

    /** Fills the metrics with this display's density. */
    public void getMetrics(DisplayMetrics metrics) {
        metrics.density = density;
        metrics.densityDpi = Math.round(160 * density);
    }
}
