// The persisted key-value store: text, 32-bit integer and 32-bit float values under text keys,
// read from memory and written to an SQLite file in one transaction at Save.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace Engine {

class KeyValueStore {
public:
    // In memory only until Open.
    KeyValueStore() = default;
    explicit KeyValueStore(const std::filesystem::path& file) { Open(file); }
    // Saves what is pending, so an orderly exit keeps every write.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // How hard a locked or failing file is tried before Open or Save gives up: each attempt
    // waits up to busyWait for another process's lock, then pause before the next attempt.
    struct RetryPolicy {
        int attempts = 3;
        std::chrono::milliseconds busyWait{200};
        std::chrono::milliseconds pause{50};
    };
    // Told the outcome of every Save that had something to write (true: on disk). The one place
    // a platform hooks what must follow a commit.
    using SaveListener = std::function<void(bool saved)>;

    // Loads the file, creating it (and its folder) when missing. A file that is not a store of
    // ours (garbage, another database, a damaged one) is logged, renamed to <file>.corrupt and
    // replaced by a fresh store. Returns false when the file cannot be used at all (locked, no
    // permission, after the retries): the error is logged, values are kept in memory and every
    // later Save tries the file again.
    bool Open(const std::filesystem::path& file);
    // Saves, then forgets the file and every value.
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }
    void SetRetryPolicy(RetryPolicy policy);
    void SetSaveListener(SaveListener listener) { onSave_ = std::move(listener); }

    // Reads come from memory. A key stored as another kind reads as the default.
    void SetString(std::string_view key, std::string value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, std::int32_t value);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    // NaN is refused (logged; the key keeps its previous value).
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last Save in one transaction; once this returns true the
    // changes survive a killed process. On failure (logged, after the retries) nothing is
    // written and the changes stay pending for the next Save.
    bool Save();
    bool HasUnsavedChanges() const { return clearAll_ || !pending_.empty(); }

    // Called with the file after each Save that committed something, for a platform whose
    // files live in memory until it copies them out (the browser's IndexedDB). One for the
    // process; an empty hook removes it.
    using CommittedHook = std::function<void(const std::filesystem::path&)>;
    static void SetCommittedHook(CommittedHook hook);

private:
    using Value = std::variant<std::string, std::int32_t, float>;
    enum class LoadResult { Loaded, Unreadable, Failed };

    void Put(std::string_view key, Value value);
    template <class T>
    T Get(std::string_view key, T defaultValue) const;
    bool OpenFile();
    bool Reopen();
    bool SaveOnce(std::string& reason);
    void PauseBeforeRetry() const;
    LoadResult Load(std::string& reason);
    LoadResult CreateSchema(std::string& reason);
    bool MoveAside(const std::string& reason);
    bool WritePending();
    void CloseDatabase();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: delete
    bool clearAll_ = false;  // DeleteAll since the last Save; applied before pending_
    RetryPolicy retry_;
    SaveListener onSave_;
};

}  // namespace Engine
