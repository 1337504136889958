package com.secondlook.game;

/**
 * Messages from Java to the game's scene objects, by object name and method name, with one
 * text argument. Any thread may send: the game queues each message and delivers it on its
 * main thread at the start of its next frame.
 *
 * <pre>
 *   GameMessages.send("AdManager", "OnRewardedLoaded", "");
 * </pre>
 */
public final class GameMessages {
    private GameMessages() {}

    /** Bound by the game's native library when it starts (platform/android/InboundMessages). */
    public static native void send(String object, String method, String argument);
}
