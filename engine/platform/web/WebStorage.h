// The browser's writable folder: /data in the page's file system, kept in IndexedDB. The page
// loads it before the game starts (unjam-pre.js); every committed save and every hiding of the
// page copies it back, so a closed tab loses nothing that was saved.
#pragma once

namespace Engine {

class WebStorage {
public:
    static constexpr const char* kDataDir = "/data";

    // Points the app's writable folder at kDataDir and hooks the store's commits to Flush.
    static void Install();
    // Copies the folder to IndexedDB in one transaction that is under way when this returns
    // (so a page being closed still writes it); transactions land in the order asked.
    static void Flush();
};

}  // namespace Engine
