// What the devserver serves from its data folder, with built-in answers where the folder has
// none: remote parameters, sheet exports, map files and the geo-IP answer. Files are read at
// each request, so edits show up without a restart.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/Reply.h"

namespace DevBackend {

class DataFolder {
public:
    // The built-in example spreadsheet: its sheet "0" is the packaged level order and "1" the
    // packaged tutorial table, read from the assets folder.
    static constexpr std::string_view kExampleSheet = "example";
    static constexpr std::string_view kExampleLevelOrderGid = "0";
    static constexpr std::string_view kExampleTutorialGid = "1";

    // root may be empty (built-in answers only); assets is the game's assets folder.
    DataFolder(std::filesystem::path root, std::filesystem::path assets);

    // root/remote-config.json: either {"parameters":{...}} (a whole answer; status defaults to
    // "success") or a plain object of parameters. Values that are not texts are sent as their
    // JSON text. Without the file, a built-in set that differs visibly from the defaults.
    Reply RemoteConfig(const std::string& fetchTime) const;
    // root/sheets/<id>/<gid>.csv, else the example spreadsheet.
    Reply Sheet(std::string_view id, std::string_view gid) const;
    // root/maps/<file>, else the packaged assets/Maps/<file>. A name that is not a plain file
    // name is refused before any file is touched.
    Reply Map(std::string_view file) const;
    // root/geo-ip.json, else a built-in successful lookup.
    Reply GeoIp() const;

    // Letters, digits, '-', '_' and inner '.': no separators, no "..", nothing hidden.
    static bool IsPlainName(std::string_view name);

private:
    std::optional<std::string> ReadFile(const std::filesystem::path& path) const;

    std::filesystem::path root_;
    std::filesystem::path assets_;
};

}  // namespace DevBackend
