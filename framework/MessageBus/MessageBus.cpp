// Message bus: per-type handler lists and the per-frame delivery of the queue.
#include "framework/MessageBus/MessageBus.h"

#include <chrono>

#include "engine/Core/Time.h"

namespace Corvane {

void MessageBus::Initialize() {
    normalMSGs.clear();
    isInit = true;
    isInitialize = true;
}

void MessageBus::OnDestroy() {
    if (IsRegisteredInstance()) isInitialize = false;
    SingletonBehaviour::OnDestroy();
}

int MessageBus::Subscribe(int type, Handler handler) {
    int id = nextId_++;
    listeners[type].push_back({id, std::move(handler)});
    return id;
}

void MessageBus::Unsubscribe(int type, int id) {
    auto it = listeners.find(type);
    if (it == listeners.end()) return;
    std::erase_if(it->second, [id](const Entry& e) { return e.id == id; });
}

void MessageBus::SendMessage(const Message& message, bool immidiately) {
    if (immidiately) {
        Deliver(message);
    } else {
        normalMSGs.push_back(message);
    }
}

void MessageBus::Annouce(const Message& message) {
    if (MessageBus* bus = Instance()) bus->SendMessage(message, false);
}

void MessageBus::AnnouceHighPriorityMessage(const Message& message) {
    if (MessageBus* bus = Instance()) bus->SendMessage(message, true);
}

void MessageBus::Deliver(const Message& message) const {
    auto it = listeners.find(message.messageType);
    if (it == listeners.end()) return;
    // A copy: handlers may subscribe or unsubscribe while this message goes round.
    std::vector<Entry> copy = it->second;
    for (auto e = copy.rbegin(); e != copy.rend(); ++e) {
        if (e->handler) e->handler(message);
    }
}

void MessageBus::Update() {
    if (!isInit || normalMSGs.empty()) return;
    lastBreakTime = Engine::Time::RealtimeSinceStartup();
    // Wall-clock budget: a slow handler pushes the rest to later frames instead of stalling.
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto budget = std::chrono::duration<float>(MAX_FRAME_TIME);
    while (!normalMSGs.empty() && Clock::now() - start < budget) {
        Message message = std::move(normalMSGs.front());
        normalMSGs.pop_front();
        Deliver(message);
    }
}

}  // namespace Corvane
