package com.secondlook.game;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, which runs the game's native main on a thread of its own and
 * hands it touches, keys and the activity's lifecycle. SDL is libSDL2.so; the game and
 * every other native library are linked into libmain.so.
 */
public class SecondLookActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }
}
