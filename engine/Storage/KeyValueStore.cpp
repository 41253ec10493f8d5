// The store's file: one table of (key, kind, value) rows, marked as ours by the application id.
// Keys and values come from outside, so they only ever reach SQLite as bound parameters.
#include "engine/Storage/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>
#include <thread>
#include <type_traits>

#include "engine/Core/Log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

KeyValueStore::CommittedHook committedHook;  // see SetCommittedHook

constexpr int kApplicationId = 0x556E6A43;  // "UnjC" in the file header
constexpr int kSchemaVersion = 1;
// The kind column holds the value's index in KeyValueStore::Value.
constexpr int kKindString = 0;
constexpr int kKindInt = 1;
constexpr int kKindFloat = 2;

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int PrepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    int Step() { return sqlite3_step(stmt_); }
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// Damage or a foreign file, as opposed to a file we merely cannot reach right now.
bool MeansUnreadable(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The single integer a constant query answers; SQLITE_OK or the failing code (reason set).
int ReadInt(sqlite3* db, const char* sql, int& out, std::string& reason) {
    Statement query(db, sql);
    int rc = query.PrepareResult();
    if (rc == SQLITE_OK) rc = query.Step();
    if (rc != SQLITE_ROW) {
        reason = sqlite3_errmsg(db);
        return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    }
    out = sqlite3_column_int(query.get(), 0);
    return SQLITE_OK;
}

// A commit is one append to the write-ahead log: a finished Save survives a killed process, and
// a power cut can at worst lose the last commits, never leave a half-written store.
int UseWriteAheadLog(sqlite3* db, std::string& reason) {
    Statement journal(db, "PRAGMA journal_mode = WAL");
    int rc = journal.PrepareResult();
    if (rc == SQLITE_OK) rc = journal.Step();
    if (rc != SQLITE_ROW) {
        reason = sqlite3_errmsg(db);
        return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    const std::string mode = text ? text : "";
    journal.Reset();
    if (mode != "wal") Log::Warning("Key-value store: no write-ahead log (journal " + mode + ")");
    rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) reason = sqlite3_errmsg(db);
    return rc;
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    fs::path out = path;
    out += suffix;
    return out;
}

}  // namespace

KeyValueStore::~KeyValueStore() {
    Close();
}

bool KeyValueStore::Open(const fs::path& file) {
    Close();
    path_ = file;
    return OpenFile();
}

bool KeyValueStore::OpenFile() {
    std::error_code ec;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    bool movedAside = false;
    std::string reason;
    for (int attempt = 0; attempt < std::max(1, retry_.attempts); ++attempt) {
        if (attempt > 0) PauseBeforeRetry();
        const LoadResult result = Load(reason);
        if (result == LoadResult::Loaded) return true;
        CloseDatabase();
        values_.clear();
        if (result == LoadResult::Unreadable) {
            // One fresh start after moving a bad file aside; anything else is not ours to fix.
            if (movedAside || !MoveAside(reason)) break;
            movedAside = true;
            --attempt;
        }
    }
    Log::Error("Cannot open the key-value store " + path_.string() + ": " + reason +
               "; values are kept in memory and the file is tried again at each save");
    return false;
}

// The file's values with every change made since under them, as if it had been open all along.
bool KeyValueStore::Reopen() {
    auto memory = std::move(values_);
    values_.clear();
    const RetryPolicy policy = retry_;
    retry_.attempts = 1;  // Save retries around this
    const bool opened = OpenFile();
    retry_ = policy;
    if (!opened) {
        values_ = std::move(memory);
        return false;
    }
    if (clearAll_) values_.clear();
    for (const auto& [key, value] : pending_) {
        if (value)
            values_.insert_or_assign(key, *value);
        else
            values_.erase(key);
    }
    return true;
}

void KeyValueStore::SetRetryPolicy(RetryPolicy policy) {
    retry_ = policy;
    if (db_) sqlite3_busy_timeout(db_, static_cast<int>(retry_.busyWait.count()));
}

void KeyValueStore::PauseBeforeRetry() const {
    if (retry_.pause.count() > 0) std::this_thread::sleep_for(retry_.pause);
}

void KeyValueStore::Close() {
    if (db_ || !path_.empty()) Save();  // a file that could not be opened is tried once more
    CloseDatabase();
    values_.clear();
    pending_.clear();
    clearAll_ = false;
    path_.clear();
}

void KeyValueStore::CloseDatabase() {
    sqlite3_close(db_);
    db_ = nullptr;
}

KeyValueStore::LoadResult KeyValueStore::Load(std::string& reason) {
    const int openRc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (openRc != SQLITE_OK) {
        reason = sqlite3_errstr(openRc);
        return LoadResult::Failed;
    }
    sqlite3_busy_timeout(db_, static_cast<int>(retry_.busyWait.count()));
    auto failure = [](int rc) {
        return MeansUnreadable(rc) ? LoadResult::Unreadable : LoadResult::Failed;
    };

    // The first reads parse the file header, so garbage shows up here.
    int applicationId = 0;
    int version = 0;
    int tables = 0;
    int rc = ReadInt(db_, "PRAGMA application_id", applicationId, reason);
    if (rc == SQLITE_OK) rc = ReadInt(db_, "PRAGMA user_version", version, reason);
    if (rc == SQLITE_OK) rc = ReadInt(db_, "SELECT count(*) FROM sqlite_schema", tables, reason);
    if (rc != SQLITE_OK) return failure(rc);
    const bool fresh = applicationId == 0 && version == 0 && tables == 0;
    if (!fresh && (applicationId != kApplicationId || version != kSchemaVersion)) {
        reason = "not a store of this app (application id " + std::to_string(applicationId) +
                 ", version " + std::to_string(version) + ")";
        return LoadResult::Unreadable;
    }
    if (fresh) {
        if ((rc = UseWriteAheadLog(db_, reason)) != SQLITE_OK) return failure(rc);
        return CreateSchema(reason);
    }

    Statement rows(db_, "SELECT key, kind, value FROM prefs");
    if (rows.PrepareResult() != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);  // our id but not our table: a damaged schema
        return rows.PrepareResult() == SQLITE_ERROR ? LoadResult::Unreadable
                                                    : failure(rows.PrepareResult());
    }
    sqlite3_stmt* row = rows.get();
    while ((rc = rows.Step()) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        const int kind = sqlite3_column_int(row, 1);
        const int type = sqlite3_column_type(row, 2);
        const sqlite3_int64 integer = sqlite3_column_int64(row, 2);
        if (kind == kKindString && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            // A text written as a blob (by another tool) reads as its bytes, so whoever reads
            // the key can judge it, and back it up, before anything replaces it.
            const void* bytes = type == SQLITE_TEXT
                                    ? static_cast<const void*>(sqlite3_column_text(row, 2))
                                    : sqlite3_column_blob(row, 2);
            const auto* text = static_cast<const char*>(bytes);
            values_[key] =
                text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 2))) : "";
        } else if (kind == kKindInt && type == SQLITE_INTEGER &&
                   integer >= std::numeric_limits<std::int32_t>::min() &&
                   integer <= std::numeric_limits<std::int32_t>::max()) {
            values_[key] = static_cast<std::int32_t>(integer);
        } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values_[key] = static_cast<float>(sqlite3_column_double(row, 2));
        } else {
            // Left in the file untouched; a later write of the key replaces it.
            Log::Error("Key-value store " + path_.string() + ": skipping unreadable entry \"" +
                       key + "\" (kind " + std::to_string(kind) + ")");
        }
    }
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db_);
        return failure(rc);
    }
    // Only once the file is known to be ours: a file moved aside keeps its bytes.
    rows.Reset();
    if ((rc = UseWriteAheadLog(db_, reason)) != SQLITE_OK) return failure(rc);
    return LoadResult::Loaded;
}

KeyValueStore::LoadResult KeyValueStore::CreateSchema(std::string& reason) {
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
        " WITHOUT ROWID;"
        "PRAGMA application_id = " +
        std::to_string(kApplicationId) +
        ";PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT;";
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return LoadResult::Failed;
    }
    return LoadResult::Loaded;
}

bool KeyValueStore::MoveAside(const std::string& reason) {
    std::error_code ec;
    // Never over an earlier .corrupt file: nothing the player stored is ever destroyed.
    fs::path target = WithSuffix(path_, ".corrupt");
    for (int n = 1; fs::exists(target, ec); ++n) {
        target = WithSuffix(path_, ".corrupt" + std::to_string(n));
    }
    fs::rename(path_, target, ec);
    if (ec) {
        Log::Error("Key-value store " + path_.string() + " is unreadable (" + reason +
                   ") and cannot be moved aside: " + ec.message());
        return false;
    }
    // A journal beside the old file belongs to it; the fresh store must not replay it.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        const fs::path from = WithSuffix(path_, side);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(target, side), ec);
        if (ec) {
            Log::Error("Cannot move aside " + from.string() + ": " + ec.message());
            return false;
        }
    }
    Log::Error("Key-value store " + path_.string() + " is unreadable (" + reason + "); moved to " +
               target.string() + ", starting a fresh store");
    return true;
}

bool KeyValueStore::Save() {
    if (!HasUnsavedChanges()) return true;
    std::string reason;
    bool saved = false;
    for (int attempt = 0; attempt < std::max(1, retry_.attempts) && !saved; ++attempt) {
        if (attempt > 0) PauseBeforeRetry();
        saved = SaveOnce(reason);
    }
    if (saved) {
        pending_.clear();
        clearAll_ = false;
        if (committedHook) committedHook(path_);
    } else {
        Log::Error("Cannot save the key-value store " + path_.string() + ": " + reason +
                   "; changes stay pending");
    }
    if (onSave_) onSave_(saved);
    return saved;
}

bool KeyValueStore::SaveOnce(std::string& reason) {
    if (!db_ && (path_.empty() || !Reopen())) {
        reason = path_.empty() ? "no file is open" : "the file cannot be opened";
        return false;
    }
    if (WritePending()) return true;
    reason = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void KeyValueStore::SetCommittedHook(CommittedHook hook) {
    committedHook = std::move(hook);
}

bool KeyValueStore::WritePending() {
    static_assert(std::is_same_v<std::variant_alternative_t<kKindString, Value>, std::string> &&
                  std::is_same_v<std::variant_alternative_t<kKindInt, Value>, std::int32_t> &&
                  std::is_same_v<std::variant_alternative_t<kKindFloat, Value>, float>);
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    if (clearAll_ &&
        sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    Statement erase(db_, "DELETE FROM prefs WHERE key = ?1");
    if (upsert.PrepareResult() != SQLITE_OK || erase.PrepareResult() != SQLITE_OK) return false;
    for (const auto& [key, value] : pending_) {
        Statement& statement = value ? upsert : erase;
        sqlite3_stmt* s = statement.get();
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            sqlite3_bind_int(s, 2, static_cast<int>(value->index()));
            if (const auto* text = std::get_if<std::string>(&*value)) {
                sqlite3_bind_text(s, 3, text->data(), static_cast<int>(text->size()),
                                  SQLITE_STATIC);
            } else if (const auto* integer = std::get_if<std::int32_t>(&*value)) {
                sqlite3_bind_int(s, 3, *integer);
            } else {
                sqlite3_bind_double(s, 3, static_cast<double>(std::get<float>(*value)));
            }
        }
        if (statement.Step() != SQLITE_DONE) return false;
        statement.Reset();
    }
    return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void KeyValueStore::Put(std::string_view key, Value value) {
    pending_.insert_or_assign(std::string(key), value);
    values_.insert_or_assign(std::string(key), std::move(value));
}

template <class T>
T KeyValueStore::Get(std::string_view key, T defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

void KeyValueStore::SetString(std::string_view key, std::string value) {
    Put(key, std::move(value));
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    Put(key, value);
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return Get<std::int32_t>(key, defaultValue);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {  // SQLite would store it as NULL, unreadable on the next start
        Log::Error("Key-value store: refusing NaN for \"" + std::string(key) + "\"");
        return;
    }
    Put(key, value);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // Also when absent from memory: the file may hold an entry that could not be read.
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    clearAll_ = true;
}

}  // namespace Engine
