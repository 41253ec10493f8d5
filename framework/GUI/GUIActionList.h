// An ordered list of parameterless actions that can be emptied and whose entries can be
// removed one by one (the show/hide notifications and the back-key actions).
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Corvane::GUI {

class GUIActionList {
public:
    using Action = std::function<void()>;

    // Returns an id for Remove (never 0).
    int Add(Action action) {
        int id = nextId_++;
        entries_.push_back({id, std::move(action)});
        return id;
    }
    // Removes the entry with that id; unknown ids are ignored.
    void Remove(int id) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [id](const Entry& e) { return e.id == id; });
        if (it != entries_.end()) entries_.erase(it);
    }
    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }

    // Runs the entries present when the call starts; an action may change the list meanwhile.
    void Invoke() const {
        std::vector<Entry> copy = entries_;
        for (const Entry& e : copy) {
            if (e.action) e.action();
        }
    }

private:
    struct Entry {
        int id;
        Action action;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace Corvane::GUI
