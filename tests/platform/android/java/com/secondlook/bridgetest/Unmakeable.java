package com.secondlook.bridgetest;

/** Classes the bridge cannot make: their failures must reach the game as reports only. */
public final class Unmakeable {
    private Unmakeable() {}

    public static class NeedsArgument {
        public NeedsArgument(int value) {}
    }

    public static class ThrowsWhenMade {
        public ThrowsWhenMade() {
            throw new UnsupportedOperationException("not on this device");
        }
    }
}
