package pbtest;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

// A screenshot of the desktop runner at one moment, compared with the JVM's frame of the same
// moment: each colour channel within a few levels, and only a small share of pixels beyond
// (the two programs draw with the same renderer, but not in the same process or context).
final class ReferenceShot {
    static final int LEVELS = 6;
    static final double SHARE_BEYOND = 0.04;

    private final int width;
    private final int height;
    private final int[] argb;

    private ReferenceShot(BufferedImage image) {
        width = image.getWidth();
        height = image.getHeight();
        argb = image.getRGB(0, 0, width, height, null, 0, width);
    }

    // Null when the file is missing or no picture.
    static ReferenceShot read(File file) {
        try {
            BufferedImage image = ImageIO.read(file);
            return image == null ? null : new ReferenceShot(image);
        } catch (IOException e) {
            return null;
        }
    }

    boolean hasSize(int w, int h) { return width == w && height == h; }

    // The share of pixels whose colour differs by more than LEVELS in any channel; 1 when the
    // sizes differ. The frame is RGBA, bottom row first (as GL reads it); the shot is top row first.
    double shareBeyond(byte[] frame, int frameWidth, int frameHeight) {
        if (!hasSize(frameWidth, frameHeight) || frame.length != width * height * 4) return 1;
        long beyond = 0;
        for (int y = 0; y < height; ++y) {
            int row = (height - 1 - y) * width * 4;
            for (int x = 0; x < width; ++x) {
                int shot = argb[y * width + x];
                int at = row + x * 4;
                if (differs(shot >> 16, frame[at]) || differs(shot >> 8, frame[at + 1]) || differs(shot, frame[at + 2]))
                    ++beyond;
            }
        }
        return beyond / (double) (width * height);
    }

    // The same measure between two pictures (both top row first).
    double shareBeyond(ReferenceShot other) {
        if (!other.hasSize(width, height)) return 1;
        long beyond = 0;
        for (int i = 0; i < argb.length; ++i) {
            int a = argb[i], b = other.argb[i];
            if (differs(a >> 16, b >> 16) || differs(a >> 8, b >> 8) || differs(a, b) || differs(a >> 24, b >> 24))
                ++beyond;
        }
        return beyond / (double) argb.length;
    }

    private static boolean differs(int a, int b) { return Math.abs((a & 0xff) - (b & 0xff)) > LEVELS; }

    private static boolean differs(int shotChannel, byte frameChannel) {
        return Math.abs((shotChannel & 0xff) - (frameChannel & 0xff)) > LEVELS;
    }
}
