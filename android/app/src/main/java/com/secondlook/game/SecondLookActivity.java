package com.secondlook.game;

import android.graphics.Insets;
import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;
import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, which runs the game's native main on a thread of its own and
 * hands it touches, keys and the activity's lifecycle. SDL is libSDL2.so; the game and
 * every other native library are linked into libmain.so. The activity also tells the game
 * the screen's edges the system draws over, each time the window's insets change.
 */
public class SecondLookActivity extends SDLActivity implements View.OnApplyWindowInsetsListener {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        // The content view holds SDL's surface and has its size, so its insets are the
        // surface's.
        findViewById(android.R.id.content).setOnApplyWindowInsetsListener(this);
    }

    @Override
    public WindowInsets onApplyWindowInsets(View view, WindowInsets insets) {
        reportSafeArea(insets);
        return view.onApplyWindowInsets(insets);  // the view's own handling, as without us
    }

    // On each side, whichever reaches furthest of the display cutout, the system bars and
    // the gestures the system keeps for itself (the bottom's home gesture).
    @SuppressWarnings("deprecation")  // the system window insets, read below API 30 only
    private static void reportSafeArea(WindowInsets insets) {
        if (Build.VERSION.SDK_INT >= 30) {
            Insets all = insets.getInsets(WindowInsets.Type.displayCutout()
                    | WindowInsets.Type.systemBars()
                    | WindowInsets.Type.mandatorySystemGestures());
            GameMessages.reportSafeArea(all.top, all.bottom, all.left, all.right);
            return;
        }
        int top = insets.getSystemWindowInsetTop();
        int bottom = insets.getSystemWindowInsetBottom();
        int left = insets.getSystemWindowInsetLeft();
        int right = insets.getSystemWindowInsetRight();
        if (Build.VERSION.SDK_INT >= 28) {
            DisplayCutout cutout = insets.getDisplayCutout();
            if (cutout != null) {
                top = Math.max(top, cutout.getSafeInsetTop());
                bottom = Math.max(bottom, cutout.getSafeInsetBottom());
                left = Math.max(left, cutout.getSafeInsetLeft());
                right = Math.max(right, cutout.getSafeInsetRight());
            }
        }
        if (Build.VERSION.SDK_INT >= 29) {
            Insets gestures = insets.getMandatorySystemGestureInsets();
            top = Math.max(top, gestures.top);
            bottom = Math.max(bottom, gestures.bottom);
            left = Math.max(left, gestures.left);
            right = Math.max(right, gestures.right);
        }
        GameMessages.reportSafeArea(top, bottom, left, right);
    }
}
