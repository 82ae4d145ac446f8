package com.surpriseeggs.app;

/**
 * The host activity as the game sees it. The game reads the static {@link #currentActivity}
 * and {@link #platformName} and the field {@link #EnableAD}, calls the request methods below by
 * name, and is called back through the native {@link #sendToGame}. Plain Java without Android
 * classes: the Android activity creates one with its {@link HostServices} and delegates to it,
 * and a desktop JVM runs the same class.
 */
public final class GameActivity {
    /** The running host; none until {@link #start}. */
    public static volatile GameActivity currentActivity;

    /** The channel store the build is made for: "VIVO", "MI" or "OPPO". */
    public static volatile String platformName = "";

    /** Whether the chest panel may offer rewarded videos; the game reads it as its chest starts. */
    public volatile boolean EnableAD;

    private final HostServices services;

    public GameActivity(HostServices services, boolean enableAd) {
        if (services == null) {
            throw new IllegalArgumentException("a host needs its services");
        }
        this.services = services;
        this.EnableAD = enableAd;
    }

    /** Makes the host the running one, for a build of the channel. */
    public static void start(GameActivity host, String channel) {
        platformName = channel == null ? "" : channel;
        currentActivity = host;
    }

    /** Leaves no running host: the game's requests then fail and do nothing. */
    public static void stop() {
        currentActivity = null;
    }

    // ---- the game's requests, by the names it calls -------------------------------------------

    public void ADShowKaiPing() { services.showSplash(); }

    public void ADShowBanner() { services.showBanner(); }

    public void ADShowReward(String award) { services.showRewardedVideo(award); }

    public void ADShowNative() { services.showNative(); }

    public void ADShowNative_IntervalTime() { services.showNativeByInterval(); }

    public void ADShowNative_IntervalNumber() { services.showNativeByCount(); }

    public void ADShowChaPing() { services.showInterstitial(); }

    public void ADShowQuit() { services.showQuit(); }

    public void MoreExciting() { services.showMoreContent(); }

    public void ADShowMobileType() { services.showMobileType(); }

    public void YinSiZhengCe() { services.showPrivacyPolicy(); }

    public void CloseAD() { services.closeAds(); }

    public void OpenAD() { services.openAds(); }

    public void SignOutOnlyAccount() { services.signOutAccount(); }

    public void DisableShowBanner() { services.disableBanner(); }

    public void EnableShowBanner() { services.enableBanner(); }

    public void DestroyNativeAd() { services.destroyNativeAd(); }

    public Object getWindowManager() { return services.windowManager(); }

    // ---- calls into the game ------------------------------------------------------------------

    /** The scene object of the game's ad facade. */
    public static final String AD_FACADE = "AdEmpty";
    /** The scene object of the game's chest module. */
    public static final String CHEST_MODULE = "ChestModule";

    /**
     * Sends a call to an operation of a scene object of the game, with a text argument. Safe from
     * any thread; the game runs it on its main thread at its next frame, in the order sent, and
     * reaches only its four inbound operations. Returns false when the game did not take the
     * call (no game is running, or too many calls are waiting).
     */
    public static native boolean sendToGame(String objectName, String operation, String argument);

    /** Like {@link #sendToGame}, and false also when the game's library is not loaded yet. */
    public static boolean send(String objectName, String operation, String argument) {
        try {
            return sendToGame(objectName, operation, argument);
        } catch (UnsatisfiedLinkError notLoaded) {
            return false;
        }
    }

    /** Answers the pending rewarded video: "Reward" when it was watched, a text with "fail" otherwise. */
    public static boolean answerReward(String answer) {
        return send(AD_FACADE, "ReceiveRewardFromAndroid", answer);
    }

    /** Tells the game that ads can be shown, so its rewarded requests come to the host. */
    public static boolean adsReady() {
        return send(AD_FACADE, "SetAdTagToTrue", "");
    }

    /** Allows or forbids the chest panel's rewarded videos. */
    public static boolean setChestEnabled(boolean enabled) {
        return send(CHEST_MODULE, "SetEnableAD", enabled ? "true" : "false");
    }

    /** Hides the chest panel after the delay. */
    public static boolean hideChestPanel(double seconds) {
        return send(CHEST_MODULE, "HideChestPanel", Double.toString(seconds));
    }
}
