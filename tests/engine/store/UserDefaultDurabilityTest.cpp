/*
 * Checks that a value is in the store's file once flush() has returned, even when the process dies
 * without any cleanup. A forked child opens the store, writes and flushes, sends one byte over a
 * pipe and blocks. The parent waits for that byte, kills the child with SIGKILL and reopens the
 * file itself. The child never closes the store, so the parent finds only what the flushes wrote.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/store/UserDefault.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

constexpr int kSkeletons = 10;

std::string atlasName(int n) { return "atlas" + std::to_string(n) + ".atlas"; }

// The six flushed writes the book makes for each newly loaded skeleton.
void writeSkeletonBookkeeping(UserDefault* store, int n) {
    const std::string atlas = atlasName(n);
    store->setBoolForKey(("SpineDataFlag_" + atlas).c_str(), true);
    store->flush();
    store->setIntegerForKey(("SpineDataIndexNumber_" + atlas).c_str(), n + 1);
    store->flush();
    store->setIntegerForKey("SpineIndex", n + 2);
    store->flush();
    store->setStringForKey(std::to_string(1000 + n).c_str(), atlas);
    store->flush();
    store->setIntegerForKey("SpineResetData", 1001 + n);
    store->flush();
    store->setFloatForKey("Scale_Ratio", 0.5f + static_cast<float>(n));
    store->flush();
}

// Runs in the forked child: writes a page's worth, reports over the pipe, then blocks until
// it is killed. It never returns into the test framework.
[[noreturn]] void writeThenWaitToBeKilled(const std::string& file, int reportFd, int blockFd) {
    UserDefault* store = UserDefault::open(file);
    for (int n = 0; n < kSkeletons; ++n) writeSkeletonBookkeeping(store, n);
    const char done = 'y';
    // _exit runs no exit handlers or static destructors, so nothing tidies up the store on this
    // way out.
    if (write(reportFd, &done, 1) != 1) _exit(2);
    char never;
    // The parent sends nothing here. A return of 0 means its end of the pipe is gone, so the child
    // ends instead of waiting for ever.
    while (read(blockFd, &never, 1) != 0) {
    }
    _exit(3);
}

TEST(UserDefaultDurability, FlushedWritesSurviveSigkillRightAfterFlush) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string file = folder.file("store.sqlite");
    UserDefault::close();

    int report[2];
    int block[2];
    ASSERT_EQ(pipe(report), 0);
    ASSERT_EQ(pipe(block), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        // With its own copy of this write end open, the child would never see the pipe end.
        close(block[1]);
        writeThenWaitToBeKilled(file, report[1], block[0]);
    }
    // Only the child may hold this end, so that the read below returns 0 if the child dies early.
    close(report[1]);
    close(block[0]);
    char done = 0;
    const ssize_t got = read(report[0], &done, 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(report[0]);
    close(block[1]);
    // The checks wait until the child is killed and reaped, so a failure leaves no process behind.
    ASSERT_EQ(got, 1) << "the child did not finish its writes";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    UserDefault* store = UserDefault::open(file);
    for (int n = 0; n < kSkeletons; ++n) {
        const std::string atlas = atlasName(n);
        EXPECT_TRUE(store->getBoolForKey(("SpineDataFlag_" + atlas).c_str())) << atlas;
        EXPECT_EQ(store->getIntegerForKey(("SpineDataIndexNumber_" + atlas).c_str()), n + 1);
        EXPECT_EQ(store->getStringForKey(std::to_string(1000 + n).c_str()), atlas);
    }
    // The last round has n = 9, which leaves 11 here, 1010 for the next key and 9.5 for the ratio.
    EXPECT_EQ(store->getIntegerForKey("SpineIndex"), kSkeletons + 1);
    EXPECT_EQ(store->getIntegerForKey("SpineResetData"), 1000 + kSkeletons);
    EXPECT_EQ(store->getFloatForKey("Scale_Ratio"), 0.5f + static_cast<float>(kSkeletons - 1));
    UserDefault::close();
}

}  // namespace
}  // namespace engine
