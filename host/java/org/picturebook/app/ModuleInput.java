package org.picturebook.app;

// Touches and keys from the UI thread, straight to the module, which queues them for its next
// frame. A motion event arrives as Android describes it: its action, the index of the pointer
// the action is about, and every pointer's id and position in view pixels. On a device the
// view's onTouchEvent and onKeyUp copy a MotionEvent's pointers into arrays and call these.
public final class ModuleInput {
    // MotionEvent's actions and KeyEvent's back key, as Android numbers them.
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int ACTION_MOVE = 2;
    public static final int ACTION_CANCEL = 3;
    public static final int ACTION_POINTER_DOWN = 5;
    public static final int ACTION_POINTER_UP = 6;
    public static final int KEYCODE_BACK = 4;

    // Whether the event was the book's.
    public boolean onTouchEvent(int action, int actionIndex, int[] ids, float[] xs, float[] ys) {
        switch (action) {
            case ACTION_DOWN:
            case ACTION_POINTER_DOWN:
                NativeBridge.nativeTouchesBegan(one(ids, actionIndex), one(xs, actionIndex), one(ys, actionIndex));
                return true;
            case ACTION_MOVE:
                NativeBridge.nativeTouchesMoved(ids, xs, ys);
                return true;
            case ACTION_UP:
            case ACTION_POINTER_UP:
                NativeBridge.nativeTouchesEnded(one(ids, actionIndex), one(xs, actionIndex), one(ys, actionIndex));
                return true;
            case ACTION_CANCEL:
                NativeBridge.nativeTouchesCancelled(ids, xs, ys);
                return true;
            default:
                return false;
        }
    }

    // Every key goes to the module, which keeps only the back key; the back key is the book's.
    public boolean onKeyUp(int keyCode) {
        NativeBridge.nativeKeyReleased(keyCode);
        return keyCode == KEYCODE_BACK;
    }

    private static int[] one(int[] all, int index) { return new int[] {all[index]}; }

    private static float[] one(float[] all, int index) { return new float[] {all[index]}; }
}
