package com.secondlook.game;

/**
 * Messages from Java to the game's scene objects, by object name and method name, with one
 * text argument. Any thread may send: the game queues each message and delivers it on its
 * main thread at the start of its next frame.
 *
 * <pre>
 *   GameMessages.send("AdManager", "OnRewardedLoaded", "");
 * </pre>
 *
 * And the screen's edges the system draws over, which the game keeps its buttons and text
 * out of: {@link #reportSafeArea}.
 */
public final class GameMessages {
    private GameMessages() {}

    /** Bound by the game's native library when it starts (platform/android/InboundMessages). */
    public static native void send(String object, String method, String argument);

    // The latest report, kept for the native library until it has bound its methods: the
    // window's first insets come before the game's main thread starts.
    private static int[] safeArea;
    private static boolean bound;

    /**
     * The screen's edges the system draws over (the display cutout, the navigation and
     * gesture bars), in pixels of the game's surface. Any thread; the latest report counts.
     */
    public static synchronized void reportSafeArea(int top, int bottom, int left, int right) {
        safeArea = new int[] {top, bottom, left, right};
        if (bound) sendSafeArea(top, bottom, left, right);
    }

    /** Called by the native library once its methods are bound. */
    private static synchronized void onBound() {
        bound = true;
        if (safeArea != null) sendSafeArea(safeArea[0], safeArea[1], safeArea[2], safeArea[3]);
    }

    private static native void sendSafeArea(int top, int bottom, int left, int right);
}
