// Export addresses of the online spreadsheet.
#include "framework/Utils/GoogleSheet.h"

#include "engine/Core/Log.h"

namespace Corvane {

// Joins host, sheet id and tab id, unescaped, into a CSV export address, after trimming trailing
// slashes so that a host ending in "//" still gives a single slash before the path.
std::string GoogleSheet::GetGoogleSheetLink(std::string_view idsheet, std::string_view idgid,
                                            std::string_view host) {
    while (host.ends_with('/'))
        host.remove_suffix(1);
    std::string url = std::string(host) + "/spreadsheets/d/" + std::string(idsheet) +
                      "/export?format=csv&id=" + std::string(idsheet) +
                      "&gid=" + std::string(idgid);
    Engine::Log::Error("URL: " + url);
    return url;
}

}  // namespace Corvane
