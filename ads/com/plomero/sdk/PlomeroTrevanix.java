/*
 * The ads layer as the game sees it, simulated for the desktop: nothing is
 * fetched, every ad is "loaded" from the start, and each one is only a state
 * that the desktop host reads and draws over the game.
 *
 * The game calls the methods of the first group (their names and signatures
 * are the game's contract and must not change). The host calls the methods
 * named host*; the game never does.
 *
 * hostState() returns one line of key=value pairs separated by ';', always
 * with these keys in this order (all numbers decimal, pixels are frame
 * pixels with the origin at the top-left corner, y down):
 *
 *   banner=B          0 hidden, 1 top banner, 2 bottom banner
 *   bannerHeight=N    height of the shown banner strip, 0 when hidden
 *   rect=R            1 while the rectangle banner is shown, else 0
 *   rectPos=P         the position last passed to showRectangleBanner (1 by default)
 *   iconLoaded=L      1 once the icon ad is loaded
 *   icon=X,Y,W,H      the icon ad's box (left, top, width, height); 0,0,0,0 when hidden
 *   interstitial=I    1 while an interstitial is open
 *   alert=A           1 while the alert ad is open
 *   more=M            1 while the page of more apps is open
 *   front=F           the open full-window ad drawn on top and closed by
 *                     hostDismiss: none, interstitial, alert or more
 *
 * for example
 *   banner=1;bannerHeight=61;rect=0;rectPos=1;iconLoaded=1;icon=334,462,100,100;interstitial=0;alert=0;more=0;front=none
 *
 * Hosts must ignore keys they do not know: keys may be added at the end.
 */
package com.plomero.sdk;

import java.util.ArrayDeque;

public final class PlomeroTrevanix {
    private static final String INTERSTITIAL = "interstitial";
    private static final String ALERT = "alert";
    private static final String MORE = "more";

    private static final int BANNER_HIDDEN = 0;
    private static final int BANNER_TOP = 1;
    private static final int BANNER_BOTTOM = 2;

    // The banner takes this share of the frame height unless the host fixes it.
    private static final int BANNER_PERCENT_OF_FRAME = 8;

    private static int frameHeight = 768;
    private static int fixedBannerHeight = -1;  // below 0: follow the frame

    private static int banner = BANNER_HIDDEN;
    private static boolean rectShown = false;
    private static int rectPosition = 1;
    private static final boolean iconLoaded = true;
    private static boolean iconShown = false;
    private static int iconLeft, iconTop, iconWidth, iconHeight;

    // Open full-window ads, latest first: the player closes them one by one.
    private static final ArrayDeque<String> open = new ArrayDeque<>();

    private PlomeroTrevanix() {}

    // ---- called by the game ------------------------------------------------

    public static synchronized void ShowAlertAD() {
        openFullWindow(ALERT);
    }

    public static synchronized String isAlertLoaded() {
        return "YES";
    }

    // Shows the icon ad again in its last box, if it ever had one.
    public static synchronized void IconAdShow() {
        if (iconWidth > 0 && iconHeight > 0) {
            iconShown = true;
        }
    }

    public static synchronized String isIconLoaded() {
        return iconLoaded ? "YES" : "NO";
    }

    // Height of the top banner in device pixels, "0" when there is none.
    public static synchronized String bannerHeight() {
        return Integer.toString(banner == BANNER_TOP ? stripHeight() : 0);
    }

    public static synchronized void moreApps() {
        openFullWindow(MORE);
    }

    public static synchronized void interstitialAd() {
        openFullWindow(INTERSTITIAL);
    }

    public static synchronized void bannerAdTop() {
        banner = BANNER_TOP;
    }

    public static synchronized void bannerAdBottom() {
        banner = BANNER_BOTTOM;
    }

    public static synchronized void hideBanner() {
        banner = BANNER_HIDDEN;
    }

    public static synchronized void showRectangleBanner(int position) {
        rectShown = true;
        rectPosition = position;
    }

    public static synchronized void rectangleBannerHide() {
        rectShown = false;
    }

    // Places the icon ad in a pixel box (origin top-left); an empty box hides it.
    public static synchronized void showIconAd(int left, int top, int width, int height) {
        if (width <= 0 || height <= 0) {
            iconShown = false;
            return;
        }
        iconLeft = left;
        iconTop = top;
        iconWidth = width;
        iconHeight = height;
        iconShown = true;
    }

    // ---- called by the desktop host ------------------------------------------

    public static synchronized String hostState() {
        StringBuilder s = new StringBuilder(160);
        s.append("banner=").append(banner);
        s.append(";bannerHeight=").append(banner == BANNER_HIDDEN ? 0 : stripHeight());
        s.append(";rect=").append(rectShown ? 1 : 0);
        s.append(";rectPos=").append(rectPosition);
        s.append(";iconLoaded=").append(iconLoaded ? 1 : 0);
        if (iconShown) {
            s.append(";icon=").append(iconLeft).append(',').append(iconTop).append(',')
                    .append(iconWidth).append(',').append(iconHeight);
        } else {
            s.append(";icon=0,0,0,0");
        }
        s.append(";interstitial=").append(open.contains(INTERSTITIAL) ? 1 : 0);
        s.append(";alert=").append(open.contains(ALERT) ? 1 : 0);
        s.append(";more=").append(open.contains(MORE) ? 1 : 0);
        s.append(";front=").append(open.isEmpty() ? "none" : open.peekFirst());
        return s.toString();
    }

    // The frame size in pixels; sizes the banner. Non-positive sizes are ignored.
    public static synchronized void hostSetFrame(int width, int height) {
        if (width > 0 && height > 0) {
            frameHeight = height;
        }
    }

    // Fixes the banner height in pixels; a negative value makes it follow the
    // frame height again.
    public static synchronized void hostSetBannerHeight(int pixels) {
        fixedBannerHeight = pixels;
    }

    // The player closed the full-window ad on top.
    public static synchronized void hostDismiss() {
        open.pollFirst();
    }

    // ---- internals -------------------------------------------------------------

    private static int stripHeight() {
        if (fixedBannerHeight >= 0) {
            return fixedBannerHeight;
        }
        return frameHeight * BANNER_PERCENT_OF_FRAME / 100;
    }

    // A second request for an ad that is already open brings it to the front
    // instead of stacking a copy the player would have to close twice.
    private static void openFullWindow(String kind) {
        open.remove(kind);
        open.addFirst(kind);
    }
}
