import java.awt.color.ColorSpace;
import java.awt.color.ICC_Profile;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/** Writes the colour profiles the stand-in host offers: the runtime's own sRGB and gray profiles. */
public final class MakeProfiles {
    public static void main(String[] arguments) throws Exception {
        Path folder = Paths.get(arguments[0]);
        Files.createDirectories(folder);
        Files.write(folder.resolve("rgb.icc"), ICC_Profile.getInstance(ColorSpace.CS_sRGB).getData());
        Files.write(folder.resolve("gray.icc"), ICC_Profile.getInstance(ColorSpace.CS_GRAY).getData());
    }
}
