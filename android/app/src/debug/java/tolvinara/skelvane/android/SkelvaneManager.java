package tolvinara.skelvane.android;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.Context;
import android.os.Handler;
import android.os.Looper;
import android.util.Log;
import com.secondlook.game.GameMessages;
import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import org.json.JSONObject;
import org.libsdl.app.SDLActivity;

/**
 * The stand-in of the maker's SDK in debug builds, under the SDK's class name, behaving as
 * the desktop stand-in does (platform/desktop/DesktopSdk.h) and configured the same way,
 * from the asset sdk-standin.json:
 *
 * <ul>
 *   <li>remote configuration sent as "RemoteConfigCallback" to "SkelvaneManager" a moment
 *       after start, and the consent request "ShowGDPRConsent" when configured;
 *   <li>rewarded adverts announced with "OnRewardedLoaded" to "AdManager"; "ShowRewarded"
 *       opens a dialog with a countdown: watched to the end it sends "OnRewardedCompleted"
 *       and, when closed, "OnRewardedClosed"; closed early, only "OnRewardedClosed";
 *   <li>interstitials in the same dialog, no more often than the configured interval;
 *   <li>the package name; vibration, the review prompt, purchases and events logged (the
 *       app holds no permission to vibrate).
 * </ul>
 *
 * The game calls it from its main thread; its timers and dialogs run on Android's UI
 * thread, and every answer reaches the game through GameMessages.
 */
public class SkelvaneManager {
    private static final String TAG = "SkelvaneStandIn";
    private static final String SDK = "SkelvaneManager";
    private static final String ADVERTS = "AdManager";

    private final Handler ui = new Handler(Looper.getMainLooper());
    private final Context context = SDLActivity.getContext();
    private final JSONObject config = readConfig(context);

    private int advertsLeft;  // the network's fill in this run; -1 without end
    private int ready;
    private boolean showing;
    private long lastInterstitial = Long.MIN_VALUE / 2;

    public SkelvaneManager() {
        JSONObject rewarded = section("rewarded");
        advertsLeft = rewarded.optInt("count", 0);
        JSONObject remote = config.optJSONObject("remoteConfig");
        if (remote != null)
            later(config.optDouble("remoteConfigDelay", 1.0),
                  () -> send(SDK, "RemoteConfigCallback", remote.toString()));
        JSONObject consent = section("consent");
        if (consent.optBoolean("request", false))
            later(consent.optDouble("delay", 0.5), () -> send(SDK, "ShowGDPRConsent", ""));
        scheduleLoad();
    }

    // --- the SDK's methods, called by the game ------------------------------------------

    public void ShowRewarded() {
        ui.post(() -> {
            if (showing || ready == 0) {
                Log.i(TAG, "rewarded: not ready");
                send(ADVERTS, "OnRewardedClosed", "");
                return;
            }
            ready--;
            JSONObject rewarded = section("rewarded");
            showAdvert("Rewarded video", rewarded.optDouble("length", 5),
                       rewarded.optBoolean("completes", true), true);
        });
    }

    public void ShowInterstitial() {
        ui.post(() -> {
            JSONObject interstitial = section("interstitial");
            long now = System.currentTimeMillis();
            long interval = (long) (interstitial.optDouble("minInterval", 60) * 1000);
            if (!interstitial.optBoolean("enabled", false) || showing || now - lastInterstitial < interval) {
                Log.i(TAG, "interstitial: not shown");
                return;
            }
            lastInterstitial = now;
            showAdvert("Interstitial", interstitial.optDouble("length", 3), false, false);
        });
    }

    public String getPackageName() {
        return context.getPackageName();
    }

    public void LogFirebaseEvent(String name) { Log.i(TAG, "event " + name); }
    public void SetFirebaseUserProperty(String property, String value) { Log.i(TAG, "user property " + property + " = " + value); }
    public void FBDeferredAppLink(String data) { Log.i(TAG, "deep link " + data); }
    public void IAP(String transactionId) { Log.i(TAG, "purchase " + transactionId); }
    public void Vibrate(int ms) { Log.i(TAG, "vibrate " + ms + " ms"); }
    public void ShowNativeReview() { Log.i(TAG, "review prompt"); }

    // --- adverts ----------------------------------------------------------------------------

    private void scheduleLoad() {
        JSONObject rewarded = section("rewarded");
        if (advertsLeft == 0 || ready >= rewarded.optInt("preload", 1)) return;
        later(rewarded.optDouble("loadDelay", 2), () -> {
            if (advertsLeft == 0) return;
            if (advertsLeft > 0) advertsLeft--;
            ready++;
            send(ADVERTS, "OnRewardedLoaded", "");
            scheduleLoad();
        });
    }

    // A dialog over the game with a countdown; its button closes it at any time.
    private void showAdvert(String kind, double seconds, boolean rewards, boolean rewarded) {
        if (!(context instanceof Activity)) return;
        showing = true;
        final boolean[] finished = {false};
        AlertDialog dialog = new AlertDialog.Builder(context)
            .setTitle("ADVERT")
            .setMessage(kind)
            .setCancelable(false)
            .setPositiveButton("Close", null)
            .create();
        dialog.setOnDismissListener(d -> {
            showing = false;
            if (rewarded) {
                send(ADVERTS, "OnRewardedClosed", "");
                scheduleLoad();
            }
        });
        dialog.show();
        Runnable[] tick = new Runnable[1];
        final long end = System.currentTimeMillis() + (long) (seconds * 1000);
        tick[0] = () -> {
            if (!dialog.isShowing()) return;
            long left = (end - System.currentTimeMillis() + 999) / 1000;
            if (left > 0) {
                dialog.setMessage(kind + "\n" + (rewarded ? "Reward in " : "Ends in ") + left);
                ui.postDelayed(tick[0], 250);
            } else if (!finished[0]) {
                finished[0] = true;
                dialog.setMessage(kind + "\n" + (!rewarded ? "Advert over" : rewards ? "Reward earned" : "No reward this time"));
                if (rewarded && rewards) send(ADVERTS, "OnRewardedCompleted", "");
            }
        };
        tick[0].run();
    }

    // --- plumbing ---------------------------------------------------------------------------

    private static void send(String object, String method, String argument) {
        GameMessages.send(object, method, argument);
    }

    private void later(double seconds, Runnable what) {
        ui.postDelayed(what, (long) (seconds * 1000));
    }

    private JSONObject section(String name) {
        JSONObject section = config.optJSONObject(name);
        return section != null ? section : new JSONObject();
    }

    private static JSONObject readConfig(Context context) {
        try (InputStream in = context.getAssets().open("sdk-standin.json")) {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            byte[] chunk = new byte[4096];
            for (int n; (n = in.read(chunk)) > 0;) bytes.write(chunk, 0, n);
            return new JSONObject(bytes.toString("UTF-8"));
        } catch (Exception e) {
            Log.w(TAG, "no usable sdk-standin.json, so no remote configuration and no adverts: " + e);
            return new JSONObject();
        }
    }
}
