// The desktop host of the picture book: see `picturebook --help`.
#include "BookModule.h"
#include "host/desktop/BookStoryBubbles.h"
#include "host/desktop/Runner.h"
#include "host/runner/BookStartScreens.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Screen after screen the program decodes, uploads and frees pictures of a few MB. glibc
    // raises its threshold for mapping a block to the largest block freed so far, and then keeps
    // such pictures in its heap, where their pages stay the process's after they are freed: a
    // tour held some 30 MB it no longer used. Blocks from 256 KB up are mapped, and given back
    // when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    runner::NativeCallbacks callbacks{book::ScaleMyView, book::isAdColonyAdAvailable, book::AdColonyVideoShown,
                                      book::saveShareCallback};
    runner::BookStartScreens::install();
    desktop::BookStoryBubbles::install();
    return desktop::Runner::main(argc, argv, book::nativeInit, callbacks);
}
