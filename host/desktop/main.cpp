// The desktop host of the picture book: see `picturebook --help`.
#include "BookModule.h"
#include "host/desktop/BookStartScreens.h"
#include "host/desktop/BookStoryBubbles.h"
#include "host/desktop/Runner.h"

int main(int argc, char** argv) {
    desktop::NativeCallbacks callbacks{book::ScaleMyView, book::isAdColonyAdAvailable, book::AdColonyVideoShown,
                                       book::saveShareCallback};
    desktop::BookStartScreens::install();
    desktop::BookStoryBubbles::install();
    return desktop::Runner::main(argc, argv, book::nativeInit, callbacks);
}
