package com.surpriseeggs.app;

import android.app.Activity;
import android.util.Log;

/**
 * The host's services of a build without an ad network (this repository carries none of the
 * channel stores' SDKs): nothing is shown, and a rewarded video is answered as not watched at
 * once, so the game's time, stopped for the video, runs again. A channel build replaces this
 * class with one that drives its store's network.
 */
final class NoAdNetworkServices implements HostServices {
    private static final String TAG = "SurpriseEggsHost";
    private final Activity activity;

    NoAdNetworkServices(Activity activity) {
        this.activity = activity;
    }

    /** Without a network the chest panel must not offer videos. */
    boolean offersRewardedVideos() {
        return false;
    }

    private static void skipped(String request) {
        Log.i(TAG, request + ": no ad network in this build");
    }

    @Override public void showSplash() { skipped("ADShowKaiPing"); }

    @Override public void showBanner() { skipped("ADShowBanner"); }

    @Override
    public void showRewardedVideo(String award) {
        skipped("ADShowReward " + award);
        GameActivity.answerReward("fail: no ad network in this build");
    }

    @Override public void showNative() { skipped("ADShowNative"); }

    @Override public void showNativeByInterval() { skipped("ADShowNative_IntervalTime"); }

    @Override public void showNativeByCount() { skipped("ADShowNative_IntervalNumber"); }

    @Override public void showInterstitial() { skipped("ADShowChaPing"); }

    @Override public void showQuit() { skipped("ADShowQuit"); }

    @Override public void showMoreContent() { skipped("MoreExciting"); }

    @Override public void showMobileType() { skipped("ADShowMobileType"); }

    @Override public void showPrivacyPolicy() { skipped("YinSiZhengCe"); }

    @Override public void closeAds() { skipped("CloseAD"); }

    @Override public void openAds() { skipped("OpenAD"); }

    @Override public void signOutAccount() { skipped("SignOutOnlyAccount"); }

    @Override public void disableBanner() { skipped("DisableShowBanner"); }

    @Override public void enableBanner() { skipped("EnableShowBanner"); }

    @Override public void destroyNativeAd() { skipped("DestroyNativeAd"); }

    @Override
    public Object windowManager() {
        return activity.getWindowManager();
    }
}
