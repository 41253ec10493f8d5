// File access with std::filesystem and error codes: nothing here throws.
#include "framework/GameData/FileUtilities.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "framework/GameData/Encryption.h"
#include "framework/Services/Settings/ServiceSettings.h"

namespace Corvane::Utils {

namespace fs = std::filesystem;

namespace {

// Creates the parent folder and writes data in full; answers the failure's text, empty on
// success. Makes no engine call so that worker threads may use it.
std::string WriteWhole(const fs::path& file, std::span<const char> data) {
    std::error_code ec;
    // A bare name such as "a.txt" has no parent, so nothing is created and ec stays clear for the
    // test below.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) return "cannot create " + file.parent_path().string() + ": " + ec.message();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closing flushes the buffer, so a disk that fills up only at that point still sets the
    // stream's fail state. A file that could not be opened also fails the write, which lets the
    // single test below cover opening, writing and flushing.
    out.close();
    if (!out) return "cannot write " + file.string();
    return {};
}

// Turns WriteWhole's error text into a log entry, where an empty text means success.
// SaveFileOtherThread calls WriteWhole directly instead, because the log is an engine call.
std::optional<fs::path> WriteLogged(const fs::path& file, std::span<const char> data) {
    std::string error = WriteWhole(file, data);
    if (error.empty()) return file;
    Engine::Log::Error("FileUtilities: " + error);
    return std::nullopt;
}

std::span<const char> AsChars(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

fs::path FileUtilities::GetWritableFolder() {
    return Engine::Application::PersistentDataPath();
}

fs::path FileUtilities::GetWritablePath(std::string_view relativeFilePath) {
    // Joined as text because the path operator / would drop the writable folder when the relative
    // path starts with a slash; here "/a.txt" still ends up under that folder.
    return fs::path(GetWritableFolder().string() + "/" + std::string(relativeFilePath));
}

std::optional<fs::path> FileUtilities::Resolve(std::string_view filePath, bool isAbsolutePath) {
    // Without this test an empty path would become the writable folder itself. Callers can rely on
    // nullopt meaning an empty path and nothing else.
    if (filePath.empty()) return std::nullopt;
    return isAbsolutePath ? fs::path(filePath) : GetWritablePath(filePath);
}

void FileUtilities::CreateDirectory(std::string_view folder, bool replace) {
    fs::path path = GetWritablePath(folder);
    std::error_code ec;
    if (fs::exists(path, ec)) {
        if (!replace) return;
        fs::remove_all(path, ec);
        // Stops when the removal failed, perhaps halfway, rather than go on as if the old contents
        // were gone.
        if (ec) {
            Engine::Log::Error("FileUtilities: cannot remove " + path.string() + ": " +
                               ec.message());
            return;
        }
    }
    fs::create_directories(path, ec);
    if (ec) {
        Engine::Log::Error("FileUtilities: cannot create " + path.string() + ": " + ec.message());
    }
}

std::optional<std::string> FileUtilities::ReadText(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    // Binary mode keeps each byte as stored, which LoadFile depends on; it also means "\r\n"
    // reaches LoadTextFile intact.
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Engine::Log::Error("FileUtilities: cannot read " + file.string());
        return std::nullopt;
    }
    return text;
}

std::optional<FileUtilities::Bytes> FileUtilities::LoadFile(std::string_view filePath,
                                                            bool isAbsolutePath) {
    std::optional<fs::path> path = Resolve(filePath, isAbsolutePath);
    if (!path) return std::nullopt;
    std::optional<std::string> text = ReadText(*path);
    if (!text) return std::nullopt;
    return Bytes(text->begin(), text->end());
}

std::optional<std::vector<std::string>> FileUtilities::LoadTextFile(std::string_view filePath,
                                                                    bool isAbsolutePath) {
    std::optional<fs::path> path = Resolve(filePath, isAbsolutePath);
    if (!path) return std::nullopt;
    std::optional<std::string> text = ReadText(*path);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    size_t start = 0;
    // Traced for "a\r\n\nb\n": the lines are "a", "" and "b". The last line end leaves start equal
    // to the size, so it adds no empty fourth line, and an empty file gives an empty list rather
    // than nullopt.
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::optional<std::vector<fs::path>> FileUtilities::GetFiles(std::string_view directoryPath,
                                                             bool isAbsolutePath) {
    std::optional<fs::path> path = Resolve(directoryPath, isAbsolutePath);
    std::error_code ec;
    if (!path || !fs::is_directory(*path, ec)) return std::nullopt;
    std::vector<fs::path> files;
    // increment(ec) is used because ++ on the iterator throws on failure. An error while advancing
    // ends the loop, and the files found before it are still sorted and returned.
    for (fs::directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    if (ec) {
        Engine::Log::Error("FileUtilities: cannot list " + path->string() + ": " + ec.message());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool FileUtilities::IsFileExist(std::string_view filePath, bool isAbsolutePath) {
    std::optional<fs::path> path = Resolve(filePath, isAbsolutePath);
    if (!path) return false;
    std::error_code ec;
    if (path->has_parent_path() && !fs::exists(path->parent_path(), ec)) {
        fs::create_directories(path->parent_path(), ec);
    }
    return fs::exists(*path, ec);
}

std::optional<fs::path> FileUtilities::SaveFile(std::span<const std::uint8_t> bytes,
                                                std::string_view filePath, bool isAbsolutePath,
                                                bool /*isSaveResource*/) {
    std::optional<fs::path> path = Resolve(filePath, isAbsolutePath);
    if (!path) return std::nullopt;
    return WriteLogged(*path, AsChars(bytes));
}

std::optional<fs::path> FileUtilities::SaveTextFile(std::string_view text,
                                                    std::string_view filePath, bool isAbsolutePath,
                                                    bool isSaveResource) {
    // Tested before either write, so no resource copy is attempted for an empty path and the
    // Resolve below is sure to hold a value.
    if (filePath.empty()) return std::nullopt;
    if (isSaveResource) SaveFileToResource(text, filePath);
    return WriteLogged(*Resolve(filePath, isAbsolutePath), text);
}

void FileUtilities::SaveFileToResource(std::string_view data, std::string_view path) {
    if (path.empty()) {
        Engine::Log::Error("FileUtilities: SaveFileToResource needs a path");
        return;
    }
    WriteLogged(
        fs::path(Engine::Application::AssetsPath().string() + "/Resources/" + std::string(path)),
        data);
}

std::optional<fs::path> FileUtilities::SaveFileOtherThread(std::span<const std::uint8_t> bytes,
                                                           std::string_view filePath) {
    if (filePath.empty()) return std::nullopt;
    fs::path path(filePath);
    // The path is used as given, since finding the writable folder would be an engine call. The
    // error text is dropped for the same reason, so the caller learns of a failure only through
    // nullopt.
    if (!WriteWhole(path, AsChars(bytes)).empty()) return std::nullopt;
    return path;
}

bool FileUtilities::DeleteFile(std::string_view filePath, bool isAbsolutePath) {
    std::optional<fs::path> path = Resolve(filePath, isAbsolutePath);
    std::error_code ec;
    // Restricting this to regular files matters because remove would also delete an empty folder.
    if (!path || !fs::is_regular_file(*path, ec)) return false;
    bool removed = fs::remove(*path, ec);
    // remove answers false with ec clear when the file vanished after the test above, so that case
    // is not logged.
    if (ec) {
        Engine::Log::Error("FileUtilities: cannot delete " + path->string() + ": " + ec.message());
    }
    return removed;
}

const std::string& FileUtilities::GameKey() {
    if (!ENCYPT_GAME_KEY.empty()) return ENCYPT_GAME_KEY;
    const std::string& configured = Services::ServiceSettings::Get().storage.cipherPassword;
    // Still a consistent (if weak) key: the record stays readable by the next run.
    if (configured.empty())
        Engine::Log::Error(
            "FileUtilities: no cipher password is configured "
            "(storage.cipherPassword in settings.json)");
    return configured;
}

std::string FileUtilities::EncodeData(std::string_view rawText) {
    if (!IS_ENCYPT_GAME) return std::string(rawText);
    return Encryption::Encrypt(rawText, GameKey());
}

std::string FileUtilities::DecodeData(std::string_view encodeText) {
    if (!IS_ENCYPT_GAME) return std::string(encodeText);
    // Decrypt answers "" both on failure and for an encrypted empty text, so only the callback
    // tells them apart. It may hear true and then false, when the Base64 decodes but the
    // decryption fails, hence only false is recorded. Plain JSON such as {"level":1} is not
    // Base64, so it comes back as it was given.
    bool failed = false;
    std::string plain = Encryption::Decrypt(encodeText, GameKey(), [&failed](bool ok) {
        if (!ok) failed = true;
    });
    return failed ? std::string(encodeText) : plain;
}

}  // namespace Corvane::Utils
