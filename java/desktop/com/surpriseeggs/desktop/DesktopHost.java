package com.surpriseeggs.desktop;

import com.surpriseeggs.app.GameActivity;
import com.surpriseeggs.app.HostServices;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * A host for the desktop that answers like an ad network would: a rewarded video is answered
 * after a delay, from the network's own thread, with "Reward" or with a failure text. It keeps
 * a journal of every request the game made, so a test can read what arrived.
 *
 * <p>Settings, as "key=value" separated by commas: channel (the platformName, default VIVO),
 * enableAd (the EnableAD field, default true), adsReady (tell the game at once that ads can be
 * shown, default true), answer (default Reward), answerDelayMs (default 1500), density (of the
 * display, default 1), failing (request names, separated by '|', that throw as a broken network
 * would).
 */
public final class DesktopHost implements HostServices {
    private static final List<String> journal = new ArrayList<>();
    private static Network network;

    private final String answer;
    private final long answerDelayMs;
    private final float density;
    private final Set<String> failing;

    private DesktopHost(String answer, long answerDelayMs, float density, Set<String> failing) {
        this.answer = answer;
        this.answerDelayMs = answerDelayMs;
        this.density = density;
        this.failing = failing;
    }

    /** Makes a desktop host the running host, with the settings; replaces any earlier one. */
    public static synchronized void install(String settings) {
        String channel = "VIVO";
        boolean enableAd = true;
        boolean adsReady = true;
        String answer = "Reward";
        long answerDelayMs = 1500;
        float density = 1f;
        Set<String> failing = new HashSet<>();
        for (String pair : settings == null ? new String[0] : settings.split(",")) {
            if (pair.trim().isEmpty()) {
                continue;
            }
            String[] keyValue = pair.split("=", 2);
            String key = keyValue[0].trim();
            String value = keyValue.length > 1 ? keyValue[1].trim() : "";
            switch (key) {
                case "channel": channel = value; break;
                case "enableAd": enableAd = Boolean.parseBoolean(value); break;
                case "adsReady": adsReady = Boolean.parseBoolean(value); break;
                case "answer": answer = value; break;
                case "answerDelayMs": answerDelayMs = Long.parseLong(value); break;
                case "density": density = Float.parseFloat(value); break;
                case "failing": failing.addAll(Arrays.asList(value.split("\\|"))); break;
                default: throw new IllegalArgumentException("unknown desktop host setting: " + key);
            }
        }
        if (network != null) {
            network.executor.shutdownNow();
        }
        network = new Network();
        synchronized (journal) {
            journal.clear();
        }
        GameActivity.start(new GameActivity(
                new DesktopHost(answer, answerDelayMs, density, failing), enableAd), channel);
        if (adsReady) {
            network.call(GameActivity::adsReady, 0);
        }
    }

    /**
     * Waits until the network has made every call to the game it was asked to make, or until
     * timeoutMs have passed; says whether it had. A headless run plays far faster than real
     * time, so a test waits for the answers here instead of counting frames.
     */
    public static boolean awaitNetwork(long timeoutMs) throws InterruptedException {
        Network current;
        synchronized (DesktopHost.class) {
            current = network;
        }
        return current == null || current.awaitIdle(timeoutMs);
    }

    /** The requests the game made since the host was installed, one a line: name, or name(argument). */
    public static String journal() {
        synchronized (journal) {
            return String.join("\n", journal);
        }
    }

    /** Sends a call to the game from a new thread and waits for it; says whether the game took it. */
    public static boolean sendFromAnotherThread(String objectName, String operation, String argument)
            throws InterruptedException {
        boolean[] taken = new boolean[1];
        Thread sender = new Thread(
                () -> taken[0] = GameActivity.send(objectName, operation, argument), "desktop-sender");
        sender.start();
        sender.join();
        return taken[0];
    }

    /**
     * Starts threads that each send callsEach reward answers, "thread-call", as fast as the game
     * takes them: a refused call (the game's inbox is full) is sent again. Returns at once;
     * {@link #floodSent} counts the calls the game took.
     */
    public static void flood(int threads, int callsEach) {
        floodSent.set(0);
        for (int t = 0; t < threads; ++t) {
            final int thread = t;
            Thread sender = new Thread(() -> {
                for (int i = 0; i < callsEach; ++i) {
                    String answer = thread + "-" + i;
                    long giveUp = System.nanoTime() + TimeUnit.SECONDS.toNanos(30);
                    while (!GameActivity.answerReward(answer)) {
                        if (System.nanoTime() > giveUp) {
                            return;
                        }
                        Thread.yield();
                    }
                    floodSent.incrementAndGet();
                }
            }, "desktop-flood-" + t);
            sender.setDaemon(true);
            sender.start();
        }
    }

    /** The calls the flood's threads got into the game. */
    public static final AtomicInteger floodSent = new AtomicInteger();

    private void request(String name, String argument) {
        synchronized (journal) {
            journal.add(argument == null ? name : name + "(" + argument + ")");
        }
        if (failing.contains(name)) {
            throw new IllegalStateException("the desktop ad network fails " + name + " as asked");
        }
    }

    @Override public void showSplash() { request("ADShowKaiPing", null); }
    @Override public void showBanner() { request("ADShowBanner", null); }
    @Override public void showNative() { request("ADShowNative", null); }
    @Override public void showNativeByInterval() { request("ADShowNative_IntervalTime", null); }
    @Override public void showNativeByCount() { request("ADShowNative_IntervalNumber", null); }
    @Override public void showInterstitial() { request("ADShowChaPing", null); }
    @Override public void showQuit() { request("ADShowQuit", null); }
    @Override public void showMoreContent() { request("MoreExciting", null); }
    @Override public void showMobileType() { request("ADShowMobileType", null); }
    @Override public void showPrivacyPolicy() { request("YinSiZhengCe", null); }
    @Override public void closeAds() { request("CloseAD", null); }
    @Override public void openAds() { request("OpenAD", null); }
    @Override public void signOutAccount() { request("SignOutOnlyAccount", null); }
    @Override public void disableBanner() { request("DisableShowBanner", null); }
    @Override public void enableBanner() { request("EnableShowBanner", null); }
    @Override public void destroyNativeAd() { request("DestroyNativeAd", null); }

    @Override
    public void showRewardedVideo(String award) {
        request("ADShowReward", award);
        String reply = answer;
        synchronized (DesktopHost.class) {
            network.call(() -> GameActivity.answerReward(reply), answerDelayMs);
        }
    }

    @Override
    public Object windowManager() {
        request("getWindowManager", null);
        return new DesktopWindowManager(density);
    }

    /** The ad network's thread, and the count of its calls to the game not yet made. */
    private static final class Network {
        final ScheduledExecutorService executor =
                Executors.newSingleThreadScheduledExecutor(runnable -> {
                    Thread thread = new Thread(runnable, "desktop-ad-network");
                    thread.setDaemon(true);
                    return thread;
                });
        private int callsDue;  // guarded by this

        /** Makes the call on the network's thread after the delay. */
        void call(Runnable call, long delayMs) {
            synchronized (this) {
                ++callsDue;
            }
            executor.schedule(() -> {
                try {
                    call.run();
                } finally {
                    synchronized (this) {
                        --callsDue;
                        notifyAll();
                    }
                }
            }, delayMs, TimeUnit.MILLISECONDS);
        }

        synchronized boolean awaitIdle(long timeoutMs) throws InterruptedException {
            long giveUp = System.nanoTime() + TimeUnit.MILLISECONDS.toNanos(timeoutMs);
            while (callsDue > 0) {
                long left = giveUp - System.nanoTime();
                if (left <= 0) {
                    return false;
                }
                TimeUnit.NANOSECONDS.timedWait(this, left);
            }
            return true;
        }
    }
}
