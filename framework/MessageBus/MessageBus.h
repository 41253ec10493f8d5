// The in-process message bus: handlers subscribe per message type; messages are queued and
// delivered on the frame loop, newest subscriber first.
#pragma once

#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/Core/SingletonBehaviour.h"
#include "framework/MessageBus/Message.h"

namespace Corvane {

class MessageBus : public Engine::SingletonBehaviour<MessageBus> {
    UNJAM_COMPONENT(MessageBus)
public:
    using Handler = std::function<void(const Message&)>;
    static constexpr float MAX_FRAME_TIME = 1.0f / 60.0f;  // delivery budget per frame

    // Called once by the start-up sequence; until then nothing queued is delivered.
    void Initialize();
    bool isInit = false;
    static inline bool isInitialize = false;
    float lastBreakTime = 0.0f;  // real time when this frame's delivery began

    // Returns an id for Unsubscribe (never 0). Handlers are told apart by this id, since two
    // function objects cannot be compared.
    int Subscribe(int type, Handler handler);
    void Unsubscribe(int type, int id);
    // At once when immidiately, else queued for the next delivery.
    void SendMessage(const Message& message, bool immidiately);
    // Queue a message on the session's bus, or deliver it at once; nothing without a bus.
    static void Annouce(const Message& message);
    static void AnnouceHighPriorityMessage(const Message& message);

    size_t PendingCount() const { return normalMSGs.size(); }
    void Update() override;
    void OnDestroy() override;

private:
    struct Entry {
        int id;
        Handler handler;
    };
    void Deliver(const Message& message) const;

    std::unordered_map<int, std::vector<Entry>> listeners;
    std::deque<Message> normalMSGs;
    int nextId_ = 1;
};

}  // namespace Corvane
