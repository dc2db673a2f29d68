package pbtest;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;

// Copies a PNG with the stored checksum of its first image-data chunk (IDAT) changed, as a
// damaged download or a bad flash block leaves it: every byte of the picture is there, and
// libpng stops at that chunk with "IDAT: CRC error".
//
//     java pbtest.DamagePicture IN.png OUT.png
public class DamagePicture {
    public static void main(String[] args) throws IOException {
        byte[] png = Files.readAllBytes(Path.of(args[0]));
        int at = 8;  // after the signature: chunks of length, type, data and checksum
        while (at + 12 <= png.length) {
            int length = (png[at] & 0xff) << 24 | (png[at + 1] & 0xff) << 16 | (png[at + 2] & 0xff) << 8 | (png[at + 3] & 0xff);
            String type = new String(png, at + 4, 4, java.nio.charset.StandardCharsets.US_ASCII);
            if (type.equals("IDAT")) {
                png[at + 8 + length] ^= 0x5a;
                Files.write(Path.of(args[1]), png);
                return;
            }
            at += 12 + length;
        }
        System.err.println(args[0] + " has no IDAT chunk");
        System.exit(1);
    }
}
