// Comparing a typed secret with the stored one in time that does not depend on where they differ.
#pragma once

#include <string_view>

class SecretCompare {
public:
    // Whether given equals secret. Every character of given is looked at, with no early exit,
    // so the time depends only on the length of given (which the one typing it knows) and never
    // on the secret's length or on how much of it was guessed right.
    static bool Equals(std::string_view given, std::string_view secret);
};
