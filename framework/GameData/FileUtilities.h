// File access under the app's writable folder, and the game's optional text cipher.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Utils {

// Paths are relative to the writable folder unless isAbsolutePath is set. An empty path answers
// none or false; so does a missing file. Failures to read or write are logged.
class FileUtilities {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Switches EncodeData/DecodeData between the cipher and plain pass-through.
    static inline bool IS_ENCYPT_GAME = true;
    // The cipher password of EncodeData/DecodeData when set; empty: the product's setting
    // storage.cipherPassword (the password never lives in the code).
    static inline std::string ENCYPT_GAME_KEY;

    static std::filesystem::path GetWritableFolder();
    static std::filesystem::path GetWritablePath(std::string_view relativeFilePath);

    // Creates writable folder/folder; with replace, an existing one is first removed with all
    // its contents.
    static void CreateDirectory(std::string_view folder, bool replace);

    // The whole of a file at an absolute or working-folder path; nullopt when it is not a readable
    // regular file. The one file reader the project uses.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    static std::optional<Bytes> LoadFile(std::string_view filePath, bool isAbsolutePath = false);
    // The file's lines, without their line ends ("\n" or "\r\n").
    static std::optional<std::vector<std::string>> LoadTextFile(std::string_view filePath,
                                                                bool isAbsolutePath = false);
    // The regular files directly in the folder, sorted.
    static std::optional<std::vector<std::filesystem::path>> GetFiles(
        std::string_view directoryPath, bool isAbsolutePath = false);
    // Creates the file's parent folder when missing, then answers whether the file exists.
    static bool IsFileExist(std::string_view filePath, bool isAbsolutePath = false);

    // These write the whole file, replacing it, after creating its parent folder; they answer
    // the full path written. isSaveResource has no effect on SaveFile.
    static std::optional<std::filesystem::path> SaveFile(std::span<const std::uint8_t> bytes,
                                                         std::string_view filePath,
                                                         bool isAbsolutePath = false,
                                                         bool isSaveResource = false);
    // With isSaveResource, also writes the text to <assets>/Resources/<filePath> first.
    static std::optional<std::filesystem::path> SaveTextFile(std::string_view text,
                                                             std::string_view filePath,
                                                             bool isAbsolutePath = false,
                                                             bool isSaveResource = false);
    // Writes to <assets>/Resources/<path>: only meaningful in a source checkout.
    static void SaveFileToResource(std::string_view data, std::string_view path);
    // SaveFile with an absolute path that makes no engine call (no log), for worker threads.
    static std::optional<std::filesystem::path> SaveFileOtherThread(
        std::span<const std::uint8_t> bytes, std::string_view filePath);

    static bool DeleteFile(std::string_view filePath, bool isAbsolutePath = false);

    static std::string EncodeData(std::string_view rawText);
    // Text that does not decrypt (never encrypted, or damaged) passes through unchanged.
    static std::string DecodeData(std::string_view encodeText);

private:
    static std::optional<std::filesystem::path> Resolve(std::string_view filePath,
                                                        bool isAbsolutePath);
    static const std::string& GameKey();
};

}  // namespace Corvane::Utils
