// A list of listeners called in turn: the framework reports through these without knowing who
// listens (the game forwards them to its own events).
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Corvane {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for Unsubscribe (never 0).
    int Subscribe(Listener listener) {
        int id = nextId_++;
        entries_.push_back({id, std::move(listener)});
        return id;
    }
    void Unsubscribe(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    // Calls the listeners subscribed when the call starts, in subscription order; a listener
    // may subscribe or unsubscribe meanwhile.
    void Emit(Args... args) const {
        std::vector<Entry> copy = entries_;
        for (const Entry& e : copy) {
            if (e.listener) e.listener(args...);
        }
    }
    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace Corvane
