package com.secondlook.game;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, which runs the game's native main on a thread of its own and
 * hands it touches, keys and the activity's lifecycle. SDL and every other native library
 * are linked into libmain.so, so that is the one library to load.
 */
public class SecondLookActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"main"};
    }
}
