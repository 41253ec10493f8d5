// Game events the headless tools and tests listen to: taps, moves, exits, bumps, screens, sounds.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct GameEvent {
    std::string event;  // "Tap", "MoveSpent", "VehicleLeft", "Bump", "MapWon", "Sound", ...
    std::string actor;  // the object's name, when the event is about one
    std::optional<int> moves;
    std::string name;
    std::string screen;
    // Further text fields in order, for events that need their own ("kind", "outcome", ...).
    std::vector<std::pair<std::string, std::string>> fields;
};

class GameEvents {
public:
    using Listener = std::function<void(const GameEvent&)>;

    // Returns an id for Unsubscribe (never 0).
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);
    // Calls every listener subscribed when the event is sent, in subscription order.
    static void Emit(GameEvent event);
};
