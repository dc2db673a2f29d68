#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/store/UserDefault.h"
#include "support/TempFolder.h"

// Every store test: a store file in a folder of its own, no store left open from
// another test, and the store's log lines caught.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        engine::UserDefault::close();
        engine::Log::addSink(logSink);
    }
    void TearDown() override {
        engine::UserDefault::close();
        engine::Log::removeSink(logSink);
    }

    TempFolder folder;
    std::string file = folder.file("store.sqlite");
    std::shared_ptr<engine::MemoryLogSink> logSink = std::make_shared<engine::MemoryLogSink>();
};
