package android.util;

/**
 * The desktop's stand-in for Android's DisplayMetrics: the fields the game reads, filled by
 * the desktop display. Only the desktop host's jar carries it; an Android app has the real one.
 */
public class DisplayMetrics {
    public float density = 1f;
    public int densityDpi = 160;
    public int widthPixels;
    public int heightPixels;

    public DisplayMetrics() {}
}
