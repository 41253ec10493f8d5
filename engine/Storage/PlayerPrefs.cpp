// The default store lives until Reset or exit, when its destructor saves what is pending.
#include "engine/Storage/PlayerPrefs.h"

#include <memory>

#include "engine/App/Application.h"

namespace Engine {

namespace {

std::unique_ptr<KeyValueStore>& DefaultStore() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

KeyValueStore::SaveListener& Listener() {
    static KeyValueStore::SaveListener listener;
    return listener;
}

}  // namespace

KeyValueStore& PlayerPrefs::Store() {
    auto& store = DefaultStore();
    if (!store) {
        store = std::make_unique<KeyValueStore>();
        store->SetSaveListener(Listener());
        store->Open(Application::PersistentDataPath() / kFileName);
    }
    return *store;
}

void PlayerPrefs::SetSaveListener(KeyValueStore::SaveListener listener) {
    Listener() = listener;
    if (DefaultStore()) DefaultStore()->SetSaveListener(std::move(listener));
}

void PlayerPrefs::Reset() {
    DefaultStore().reset();
}

}  // namespace Engine
