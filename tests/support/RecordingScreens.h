// Test helper: a screen manager whose every GUI is a stand-in that writes down each show with
// its parameter, for testing game code that opens screens without building them.
#pragma once

#include <any>
#include <vector>

#include "engine/Core/GameObject.h"
#include "framework/GUI/GUIHandlerBase.h"
#include "framework/GUI/GUIManager.h"
#include "framework/GUI/GUIName.h"

namespace Engine::Testing {

class RecordingHandler : public Corvane::GUI::GUIHandlerBase {
    UNJAM_COMPONENT(RecordingHandler)
public:
    std::vector<Corvane::GUI::GUIParams> shows;
    int hides = 0;
    bool Show(Corvane::GUI::GUIParams parameter) override {
        shows.push_back(std::move(parameter));
        return true;
    }
    void Hide(Corvane::GUI::GUIParams /*parameter*/) override { ++hides; }

    // The first parameter of the latest show as T; null when there is none of that type.
    template <class T>
    const T* LastData() const {
        if (shows.empty() || shows.back().empty()) return nullptr;
        return std::any_cast<T>(&shows.back()[0]);
    }
};

// A GUIManager on host with one recording handler per identifier, in identifier order.
inline std::vector<RecordingHandler*> InstallRecordingScreens(GameObject& host) {
    auto& manager = host.AddComponent<Corvane::GUI::GUIManager>();
    std::vector<RecordingHandler*> handlers;
    std::vector<Corvane::GUI::GUIHandlerBase*> list;
    for (int i = 0; i < Corvane::GUI::GUIName::Count; ++i) {
        handlers.push_back(&host.AddComponent<RecordingHandler>());
        list.push_back(handlers.back());
    }
    manager.SetHandlers(list);
    return handlers;
}

}  // namespace Engine::Testing
