// The shared cipher vectors in the browser build, on crypto-js: tests/web/cipher.html loads it
// and the browser test reads what it printed. Each failure, then "N passed, M failed"; the exit
// code is 1 on any failure, 2 when the table cannot be read.
#include <cstdio>
#include <fstream>

#include "support/CipherVectors.h"

int main() {
    std::ifstream in("/cipher_vectors.json");
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_discarded()) {
        std::puts("cannot read /cipher_vectors.json");
        return 2;
    }
    const Engine::Testing::CipherVectorReport report = Engine::Testing::CheckCipherVectors(table);
    for (const std::string& failure : report.failures)
        std::printf("FAIL %s\n", failure.c_str());
    std::printf("%d passed, %zu failed\n", report.passed, report.failures.size());
    return report.failures.empty() ? 0 : 1;
}
