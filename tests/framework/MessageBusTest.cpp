// The message bus: queued delivery on the frame loop, newest subscriber first, and handlers
// that change the subscriptions while a message goes round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Scene.h"
#include "framework/MessageBus/MessageBus.h"

using Corvane::Message;
using Corvane::MessageBus;
using Corvane::MessageBusType;

namespace {

// The bus lives in the test's own scene, and scene is declared before bus because Create needs it.
// Handlers made with Listen write into heard, which the tests compare as one ordered list.
class MessageBusTest : public ::testing::Test {
protected:
    Engine::Scene scene;
    MessageBus& bus = MessageBus::Create(scene);
    std::vector<std::string> heard;

    // Without this call the bus delivers nothing, as MessageBusStartTest shows.
    MessageBusTest() { bus.Initialize(); }

    // Records "who:type" for each message heard and returns the id that Unsubscribe takes.
    int Listen(int type, const std::string& who) {
        return bus.Subscribe(type, [this, who](const Message& m) {
            heard.push_back(who + ":" + std::to_string(m.messageType));
        });
    }
};

}  // namespace

TEST_F(MessageBusTest, AnnouncedMessagesArriveNextFrameInOrderNewestHandlerFirst) {
    Listen(MessageBusType::RefreshItemStorage, "first");
    Listen(MessageBusType::RefreshItemStorage, "second");
    Listen(MessageBusType::UpdateCoinBalance, "coins");
    MessageBus::Annouce(Message(MessageBusType::RefreshItemStorage));
    MessageBus::Annouce(Message(MessageBusType::UpdateCoinBalance));
    MessageBus::Annouce(Message(99));  // nobody listens: dropped quietly
    EXPECT_TRUE(heard.empty());
    scene.Step(1.0f / 60);
    // Two orders meet here: messages keep the order they were announced in, while the handlers of
    // one message run newest first.
    EXPECT_EQ(heard, (std::vector<std::string>{"second:1", "first:1", "coins:2"}));
    EXPECT_EQ(bus.PendingCount(), 0u);
}

TEST_F(MessageBusTest, HighPriorityMessagesArriveAtOnceWithTheirData) {
    int got = 0;
    // The cast needs the exact type that was stored, here the int 250. Any other type would make
    // any_cast throw.
    bus.Subscribe(MessageBusType::UpdateCoinBalance,
                  [&got](const Message& m) { got = std::any_cast<int>(m.data); });
    MessageBus::AnnouceHighPriorityMessage(Message(MessageBusType::UpdateCoinBalance, 250));
    EXPECT_EQ(got, 250);
}

TEST_F(MessageBusTest, UnsubscribingDuringDeliveryTakesEffectForLaterMessages) {
    int calls = 0;
    // The id is declared before the handler that captures it by reference. Subscribe fills it in
    // before the first message is sent.
    int self = 0;
    self = bus.Subscribe(1, [&](const Message&) {
        ++calls;
        bus.Unsubscribe(1, self);
    });
    Listen(1, "other");
    // With true as the second argument the message is delivered inside the call, so no frame is
    // stepped. "other" is newer and hears each message before the self-removing handler runs.
    bus.SendMessage(Message(1), true);
    bus.SendMessage(Message(1), true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"other:1", "other:1"}));
    bus.Unsubscribe(7, 12345);  // unknown type and id: nothing happens
}

// Stands outside the fixture, whose constructor would already have initialized the bus.
TEST(MessageBusStartTest, NothingIsDeliveredBeforeInitialize) {
    Engine::Scene scene;
    MessageBus& bus = MessageBus::Create(scene);
    int calls = 0;
    bus.Subscribe(MessageBusType::UpdateCoinBalance, [&](const Message&) { ++calls; });
    MessageBus::Annouce(Message(MessageBusType::UpdateCoinBalance));
    scene.Step(1.0f / 60);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(MessageBus::isInitialize);
    bus.Initialize();  // the start-up sequence's first step; earlier messages are dropped
    MessageBus::Annouce(Message(MessageBusType::UpdateCoinBalance));
    scene.Step(1.0f / 60);
    // One call, not two: the message announced before Initialize wasn't kept for later.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(MessageBus::isInitialize);
}
