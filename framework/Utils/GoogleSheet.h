// Export addresses of the online spreadsheet the developer refreshes read their CSV from.
#pragma once

#include <string>
#include <string_view>

namespace Corvane {

class GoogleSheet {
public:
    // The spreadsheet service's host when no endpoint setting names another.
    static constexpr std::string_view kDefaultHost = "https://docs.google.com";

    // host + "/spreadsheets/d/" + idsheet + "/export?format=csv&id=" + idsheet + "&gid=" +
    // idgid; logged as an error line so a developer can open it by hand.
    static std::string GetGoogleSheetLink(std::string_view idsheet, std::string_view idgid,
                                          std::string_view host = kDefaultHost);
};

}  // namespace Corvane
