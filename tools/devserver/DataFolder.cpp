// Reading the data folder's files into the devserver's answers.
#include "tools/devserver/DataFolder.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Core/JsonLimits.h"
#include "engine/Core/JsonText.h"

namespace DevBackend {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Visibly not the built-in defaults, so a developer sees the fetch arrive.
Json BuiltInParameters() {
    // These values are texts already, so RemoteConfig's conversion loop leaves them alone. A
    // readable remote-config.json replaces the whole set; the two are not merged.
    Json p = Json::object();
    p["AdsInterval"] = "45";
    p["MinLevelIntertitialAds"] = "3";
    p["MinLevelBannerAds"] = "2";
    return p;
}

Json BuiltInGeoIp() {
    Json answer;
    answer["status"] = "success";
    answer["country"] = "Viet Nam";
    answer["countryCode"] = "VN";
    answer["timezone"] = "Asia/Ho_Chi_Minh";
    return answer;
}

// Reads a developer's JSON file; a file that does not read is the developer's to fix, so the
// answer says which and why (the game sees an HTTP error, i.e. a failed request).
std::optional<Json> ReadObject(const std::string& text, const std::string& name, Reply& failure) {
    // Size and depth are checked before parsing, so oversized text never reaches the parser.
    // failure is written only when nullopt is returned.
    if (std::string tooBig; !Engine::JsonLimits{}.Allows(text, tooBig)) {
        failure = Reply::Error(500, name + " in the data folder is " + tooBig);
        return std::nullopt;
    }
    // Exceptions are turned off, so malformed text comes back as a discarded value and takes the
    // same error path as a valid array or number.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        failure = Reply::Error(500, name + " in the data folder is not a JSON object");
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

DataFolder::DataFolder(fs::path root, fs::path assets)
    : root_(std::move(root)), assets_(std::move(assets)) {}

// Accepted names become parts of a file path, where a slash or ".." could lead out of the folder.
// "level_1.json" passes, "a/b" fails on the slash and ".hidden" on its first dot; 200 characters
// are allowed, 201 are not.
bool DataFolder::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '.' || name.back() == '.')
        return false;
    // Dots at either end are already refused, so this catches inner pairs such as "a..b".
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// nullopt covers an empty path, a missing file, a folder and a file that will not open; callers
// then go on to their next source. An empty file counts as present and gives an empty text, so an
// empty remote-config.json is an error and does not bring back the built-in parameters.
std::optional<std::string> DataFolder::ReadFile(const fs::path& path) const {
    std::error_code error;
    // The error_code overload makes a failed lookup return false where the other would throw.
    if (path.empty() || !fs::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The answer starts with success and the given time, then the file is laid over it. Order matters:
// a "status" or "fetchTime" next to "parameters" in the file overwrites the value set here.
Reply DataFolder::RemoteConfig(const std::string& fetchTime) const {
    Json answer;
    answer["status"] = "success";
    answer["fetchTime"] = fetchTime;
    Json parameters = BuiltInParameters();
    if (!root_.empty()) {
        if (auto text = ReadFile(root_ / "remote-config.json")) {
            Reply failure;
            auto file = ReadObject(*text, "remote-config.json", failure);
            if (!file) return failure;
            auto given = file->find("parameters");
            if (given == file->end()) {
                // Without a "parameters" member the whole object is the parameter set, so a
                // "status" key in it is just another parameter and leaves the answer's status
                // alone.
                parameters = *file;
            } else {
                if (!given->is_object()) {
                    return Reply::Error(500, "remote-config.json: \"parameters\" is not an object");
                }
                for (auto it = file->begin(); it != file->end(); ++it) {
                    if (it.key() != "parameters") answer[it.key()] = it.value();
                }
                parameters = *given;
            }
        }
    }
    // Every value travels as its text, which the game reads as JSON in turn.
    for (auto& value : parameters) {
        // The number 45 becomes "45" and true becomes "true". Texts are skipped, since converting
        // them again would add a second pair of quotes.
        if (!value.is_string()) value = Engine::JsonText(value);
    }
    // Parameters travel only with a success status, so a file with "status": "failure" beside its
    // "parameters" lets a developer try out a failed fetch.
    if (answer.value("status", "") == "success") answer["parameters"] = std::move(parameters);
    return Reply::Json(Engine::JsonText(answer));
}

Reply DataFolder::Sheet(std::string_view id, std::string_view gid) const {
    // Both ids are checked because both become path parts below.
    if (!IsPlainName(id) || !IsPlainName(gid)) {
        return Reply::Error(400,
                            "spreadsheet and sheet ids are plain names (letters, digits, "
                            "'-', '_', '.')");
    }
    // The data folder comes first, so its sheets/example/0.csv takes the place of the packaged
    // level order.
    if (!root_.empty()) {
        if (auto text = ReadFile(root_ / "sheets" / std::string(id) / (std::string(gid) + ".csv")))
            return {200, *text, "text/csv"};
    }
    if (id == kExampleSheet) {
        // Any other gid of the example spreadsheet leaves this null and ends in the 404 below, as
        // does a packaged file that cannot be read.
        const char* packaged = gid == kExampleLevelOrderGid ? "LevelOrder.csv"
                               : gid == kExampleTutorialGid ? "TutorialData.csv"
                                                            : nullptr;
        if (packaged) {
            if (auto text = ReadFile(assets_ / "configs" / packaged))
                return {200, *text, "text/csv"};
        }
    }
    return Reply::Error(404, "no sheet " + std::string(gid) + " in spreadsheet " + std::string(id));
}

// The map text goes out as read, without being parsed, so a malformed map reaches the game
// unchanged. A file in the data folder hides a packaged one of the same name.
Reply DataFolder::Map(std::string_view file) const {
    if (!IsPlainName(file)) return Reply::Error(400, "a map is named by a plain file name");
    const std::string name(file);
    if (!root_.empty()) {
        if (auto text = ReadFile(root_ / "maps" / name)) return Reply::Json(*text);
    }
    if (auto text = ReadFile(assets_ / "Maps" / name)) return Reply::Json(*text);
    return Reply::Error(404, "no map " + name);
}

// A geo-ip.json that is present but broken gives a 500 and does not fall back to the built-in
// answer, so the mistake stays visible.
Reply DataFolder::GeoIp() const {
    if (!root_.empty()) {
        if (auto text = ReadFile(root_ / "geo-ip.json")) {
            Reply failure;
            auto file = ReadObject(*text, "geo-ip.json", failure);
            if (!file) return failure;
            return Reply::Json(Engine::JsonText(*file));
        }
    }
    return Reply::Json(Engine::JsonText(BuiltInGeoIp()));
}

}  // namespace DevBackend
