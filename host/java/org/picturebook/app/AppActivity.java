package org.picturebook.app;

// The host activity's static methods the module calls: the cross-promotion popup and its
// more-apps button, the language the book chose, and the activity itself for the exit.
public class AppActivity {
    private static final AppActivity instance = new AppActivity();

    public static AppActivity showMore() { return recorded("showMore"); }
    public static AppActivity hideMore() { return recorded("hideMore"); }
    public static AppActivity mainScreenTrue() { return recorded("mainScreenTrue"); }
    public static AppActivity mainScreenFalse() { return recorded("mainScreenFalse"); }
    public static AppActivity getInstance() { return recorded("getInstance"); }

    public static void call_multilang(String languageIndex) {
        HostCallLog.record("AppActivity", "call_multilang", languageIndex);
    }

    private static AppActivity recorded(String method) {
        HostCallLog.record("AppActivity", method);
        return instance;
    }
}
