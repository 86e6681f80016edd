/*
 * Exercises messages addressed by an object name and a method name. A Binding registers a handler
 * for such a pair for as long as it lives; send puts a message on the main thread's queue, and
 * drain later runs the handler, while deliver runs it at once and returns whether one was found.
 * Most handlers here append to the fixture's list, so its contents and order show what arrived.
 */
#include "engine/time/Messages.h"
#include "engine/platform/Log.h"
#include "engine/time/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

namespace messages = engine::messages;

class MessagesTest : public ::testing::Test {
protected:
    // The queue is one instance shared by the whole process. Draining it before the test binds
    // anything keeps messages left by an earlier test from reaching this one's handlers.
    void SetUp() override { engine::MainThreadQueue::instance().drain(); }
    std::vector<std::string> received;
};

TEST_F(MessagesTest, DeliveredOnlyWhenTheQueueIsDrained) {
    // The handler captures the fixture, which is fine because the local binding ends with the test
    // body, before the fixture is destroyed.
    messages::Binding binding("AdsManager", "Callback",
                              [this](const std::string& s) { received.push_back(s); });
    messages::send("AdsManager", "Callback", "INIT_SUCCEED");
    messages::send("AdsManager", "Callback", "REWARD_OPEN");
    EXPECT_TRUE(received.empty()) << "a message never runs inside the sender's call";
    engine::MainThreadQueue::instance().drain();
    EXPECT_EQ(received, (std::vector<std::string>{"INIT_SUCCEED", "REWARD_OPEN"}));
}

TEST_F(MessagesTest, SentFromAWorkerThreadRunsOnTheDrainingThread) {
    std::thread::id deliveredOn;
    messages::Binding binding("AdsManager", "Callback",
                              [&](const std::string&) { deliveredOn = std::this_thread::get_id(); });
    std::thread worker([] { messages::send("AdsManager", "Callback", "INIT_SUCCEED"); });
    // Joining first guarantees that the message is queued before the drain. The handler then
    // writes deliveredOn on this thread, so the variable needs no lock.
    worker.join();
    engine::MainThreadQueue::instance().drain();
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

// The first binding shares its object with the second and its method with the third. A lookup that
// compared just one of the two names could reach it and leave a "cb:" entry.
TEST_F(MessagesTest, MethodAndObjectAreMatchedByName) {
    messages::Binding a("AdsManager", "Callback",
                        [this](const std::string& s) { received.push_back("cb:" + s); });
    messages::Binding b("AdsManager", "GetIDCallback",
                        [this](const std::string& s) { received.push_back("id:" + s); });
    messages::Binding c("Other", "Callback",
                        [this](const std::string& s) { received.push_back("other:" + s); });
    EXPECT_TRUE(messages::deliver("AdsManager", "GetIDCallback", "42"));
    EXPECT_TRUE(messages::deliver("Other", "Callback", "x"));
    EXPECT_EQ(received, (std::vector<std::string>{"id:42", "other:x"}));
}

TEST_F(MessagesTest, UnknownObjectOrMethodIsLoggedAndDropped) {
    messages::Binding binding("AdsManager", "Callback",
                              [this](const std::string& s) { received.push_back(s); });
    engine::LogCapture capture;
    EXPECT_FALSE(messages::deliver("Nobody", "Callback", "x"));
    EXPECT_TRUE(capture.contains("Nobody"));
    // This differs from the bound name just in the case of its first letter, so matching is
    // case-sensitive.
    EXPECT_FALSE(messages::deliver("AdsManager", "callback", "x"));
    EXPECT_TRUE(capture.contains("callback"));
    EXPECT_TRUE(received.empty());
}

TEST_F(MessagesTest, ReleasedBindingReceivesNothingQueuedBeforeItsEnd) {
    {
        messages::Binding binding("AdsManager", "Callback",
                                  [this](const std::string& s) { received.push_back(s); });
        messages::send("AdsManager", "Callback", "late");
    }
    // The binding is gone but its message is still queued. Capturing from here on shows that the
    // log line comes from the drain: the handler is looked up at delivery, not at sending.
    engine::LogCapture capture;
    engine::MainThreadQueue::instance().drain();
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(capture.contains("AdsManager"));
}

TEST_F(MessagesTest, MovedBindingKeepsReceiving) {
    messages::Binding moved;
    {
        messages::Binding original("AdsManager", "Callback",
                                   [this](const std::string& s) { received.push_back(s); });
        // The moved-from binding is destroyed at the end of this block, and that must not
        // unregister the handler now owned by the outer one.
        moved = std::move(original);
    }
    EXPECT_TRUE(moved.bound());
    EXPECT_TRUE(messages::deliver("AdsManager", "Callback", "x"));
    EXPECT_EQ(received.size(), 1u);
}

} // namespace
