// One notification of the message bus: its type and an optional payload.
#pragma once

#include <any>
#include <utility>

namespace Corvane {

// Message types the game sends.
struct MessageBusType {
    static constexpr int RefreshItemStorage = 1;
    static constexpr int UpdateCoinBalance = 2;
};

struct Message {
    int messageType = 0;
    std::any data;

    Message() = default;
    explicit Message(int type) : messageType(type) {}
    Message(int type, std::any payload) : messageType(type), data(std::move(payload)) {}
};

}  // namespace Corvane
