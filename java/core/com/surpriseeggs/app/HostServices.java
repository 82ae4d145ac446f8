package com.surpriseeggs.app;

/**
 * What the host app does for the game's requests. The Android app implements it with its ad
 * networks and pages; the desktop has a stand-in. Each request is made on the game's main thread
 * and must return at once: an answer to a rewarded video comes back later through
 * {@link GameActivity#answerReward}, from any thread.
 */
public interface HostServices {
    /** "ADShowKaiPing": the splash ad. */
    void showSplash();

    /** "ADShowBanner": the banner ad. */
    void showBanner();

    /** "ADShowReward": a rewarded video for the award; answer it with GameActivity.answerReward. */
    void showRewardedVideo(String award);

    /** "ADShowNative": a native ad. */
    void showNative();

    /** "ADShowNative_IntervalTime": a native ad, paced by time. */
    void showNativeByInterval();

    /** "ADShowNative_IntervalNumber": a native ad, paced by count. */
    void showNativeByCount();

    /** "ADShowChaPing": an interstitial ad. */
    void showInterstitial();

    /** "ADShowQuit": the host's quit flow. */
    void showQuit();

    /** "MoreExciting": the host's page of more content. */
    void showMoreContent();

    /** "ADShowMobileType": the host's device-type page. */
    void showMobileType();

    /** "YinSiZhengCe": the privacy policy page. */
    void showPrivacyPolicy();

    /** "CloseAD": stop showing ads. */
    void closeAds();

    /** "OpenAD": show ads again. */
    void openAds();

    /** "SignOutOnlyAccount": sign the account out. */
    void signOutAccount();

    /** "DisableShowBanner": hide the banner. */
    void disableBanner();

    /** "EnableShowBanner": show the banner again. */
    void enableBanner();

    /** "DestroyNativeAd": close the native ad. */
    void destroyNativeAd();

    /**
     * "getWindowManager": the window manager whose default display fills a DisplayMetrics
     * (the Android activity returns its own).
     */
    Object windowManager();
}
