// Test helper: every GUI identifier gets a handler with a bare view (a canvas and a GUIBase),
// so game code that opens screens can be tested before the screens themselves exist.
#pragma once

#include <vector>

#include "engine/Core/Prefab.h"
#include "engine/Core/Scene.h"
#include "engine/UI/Canvas.h"
#include "framework/GUI/GUIBase.h"
#include "framework/GUI/GUIManagerBase.h"
#include "framework/GUI/GUIName.h"
#include "framework/GUI/ScreenHandler.h"

namespace Engine::Testing {

inline void InstallStubScreens() {
    using namespace Corvane::GUI;
    Prefabs::Register("Test/StubView", [](GameObject& root) {
        root.AddComponent<Canvas>();
        root.AddComponent<GUIBase>();
    });
    // The current scene's screen manager, made here when the test has none yet.
    GUIManagerBase* manager = &GUIManagerBase::Create(*Scene::Current());
    std::vector<GUIHandlerBase*> handlers(GUIName::Count, nullptr);
    for (int id = 0; id < GUIName::Count; ++id) {
        if (!GUIName::Name(id)) continue;  // identifiers the game leaves unassigned
        auto& handler = manager->gameObject().AddComponent<ScreenHandler>();
        handler.guiPrefabObj = "Test/StubView";
        handler.guiName = GUIName::Name(id);
        handlers[static_cast<size_t>(id)] = &handler;
    }
    manager->SetHandlers(handlers);
}

}  // namespace Engine::Testing
