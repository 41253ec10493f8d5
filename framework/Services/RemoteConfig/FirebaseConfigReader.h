// Reading the remote configuration's JSON text into its record: member names match field
// names without regard to case, unknown members are ignored, a nested object replaces the
// whole nested record.
#pragma once

#include <string>

#include "framework/Services/RemoteConfig/FirebaseConfig.h"

namespace Corvane::Services {

class FirebaseConfigReader {
public:
    // False with the reason in error when the text is no JSON object or a member has the
    // wrong type; config is then untouched.
    static bool Read(const std::string& text, FirebaseConfig& config, std::string& error);
};

}  // namespace Corvane::Services
