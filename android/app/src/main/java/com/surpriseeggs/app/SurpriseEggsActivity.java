package com.surpriseeggs.app;

import android.os.Bundle;

import org.libsdl.app.SDLActivity;

/**
 * The app's one activity: SDL's activity, which loads libSDL2.so and the game's libmain.so and
 * runs the game on its own thread. It makes the host the game talks to (the plain-Java
 * {@link GameActivity} of the host bridge) with this build's services and channel store,
 * before the game starts, and lets it go when the activity ends.
 */
public class SurpriseEggsActivity extends SDLActivity {
    @Override
    protected void onCreate(Bundle savedInstanceState) {
        NoAdNetworkServices services = new NoAdNetworkServices(this);
        GameActivity.start(new GameActivity(services, services.offersRewardedVideos()),
                BuildConfig.CHANNEL);
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onDestroy() {
        GameActivity.stop();
        super.onDestroy();
    }
}
