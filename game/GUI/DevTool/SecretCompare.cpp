// Constant-time comparison of secrets.
#include "game/GUI/DevTool/SecretCompare.h"

#include <cstddef>

bool SecretCompare::Equals(std::string_view given, std::string_view secret) {
    // Lengths fold into the same accumulator as the characters: no branch on either.
    std::size_t difference = given.size() ^ secret.size();
    const std::size_t secretSize = secret.size();
    for (std::size_t i = 0; i < given.size(); ++i) {
        // An empty secret is compared against zero bytes; the length already differs then.
        const unsigned char expected =
            secretSize ? static_cast<unsigned char>(secret[i % secretSize]) : 0;
        // volatile keeps the compiler from turning the walk into a search that stops early.
        volatile unsigned char step = static_cast<unsigned char>(given[i]) ^ expected;
        difference |= step;
    }
    return difference == 0;
}
