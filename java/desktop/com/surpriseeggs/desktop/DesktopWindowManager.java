package com.surpriseeggs.desktop;

/** The desktop's window manager, as Android's answers getDefaultDisplay. */
public final class DesktopWindowManager {
    private final DesktopDisplay display;

    DesktopWindowManager(float density) {
        this.display = new DesktopDisplay(density);
    }

    public DesktopDisplay getDefaultDisplay() {
        return display;
    }
}
