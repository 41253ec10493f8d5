// Tells the player, once per run, that their progress cannot be written: a locked store, a
// read-only folder or a full disk. The store keeps its changes and tries again at each save.
#pragma once

class SaveFailureNotice {
public:
    static constexpr const char* kMessage =
        "Your progress cannot be saved right now: the device's storage is full, locked or "
        "read-only. The game keeps trying each time it saves; free some space to keep your "
        "progress.";

    // Listens to the default store's saves from now on.
    static void Install();
    static void Uninstall();
    // The message was put on screen in this run.
    static bool WasShown();
    // Forgets that it was shown (a new run, in tests).
    static void Reset();

private:
    static void OnSave(bool saved);
};
