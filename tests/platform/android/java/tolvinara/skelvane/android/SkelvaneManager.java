package tolvinara.skelvane.android;

import com.secondlook.game.GameMessages;
import java.util.ArrayList;
import java.util.List;

/**
 * The maker's SDK class as the native bridge's tests meet it: the same name, methods taking
 * each kind of argument, answers in text, a method that throws, and messages sent from a
 * thread of its own. Each call is written down so that the tests can read, through plain
 * JNI, what Java received.
 */
public class SkelvaneManager {
    private static final List<String> calls = new ArrayList<>();

    private static synchronized void record(String call) {
        calls.add(call);
    }

    /** Everything received since the last take, oldest first. */
    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    public SkelvaneManager() {
        record("new SkelvaneManager()");
    }

    public void ShowInterstitial() {
        record("ShowInterstitial()");
    }

    public void Vibrate(int ms) {
        record("Vibrate(" + ms + ")");
    }

    public void SetFirebaseUserProperty(String property, String value) {
        record("SetFirebaseUserProperty(" + property + ", " + value + ")");
    }

    public void Configure(float scale, boolean enabled) {
        record("Configure(" + scale + ", " + enabled + ")");
    }

    public void Mixed(int count, String name, float share, boolean last) {
        record("Mixed(" + count + ", " + name + ", " + share + ", " + last + ")");
    }

    /** The code points of a text as Java sees them, e.g. "U+0041 U+1F3AF". */
    public void Spell(String text) {
        StringBuilder spelled = new StringBuilder();
        text.codePoints().forEach(cp -> {
            if (spelled.length() > 0) spelled.append(' ');
            spelled.append(String.format("U+%04X", cp));
        });
        record("Spell(" + spelled + ")");
    }

    /** A text made of the given code points ("1F3AF 41"). */
    public String Compose(String hexCodePoints) {
        StringBuilder text = new StringBuilder();
        for (String hex : hexCodePoints.trim().split(" +"))
            text.appendCodePoint(Integer.parseInt(hex, 16));
        return text.toString();
    }

    public String getPackageName() {
        record("getPackageName()");
        return "com.secondlook.game";
    }

    public String NoAnswer() {
        return null;
    }

    public void Fail(String why) {
        record("Fail(" + why + ")");
        throw new IllegalStateException(why);
    }

    /** Sends one message from a new thread and returns once it has been sent. */
    public void SendFromThread(String object, String method, String argument)
            throws InterruptedException {
        Thread sender = new Thread(() -> GameMessages.send(object, method, argument), "sdk-worker");
        sender.start();
        sender.join();
    }
}
