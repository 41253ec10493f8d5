// The development backend's event intake over any posted body, then a filtered read.
#include "tests/fuzz/FuzzInput.h"
#include "tools/devserver/EventStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DevBackend::EventStore store(16);
    (void)store.Add(Fuzz::Text(data, size), "analytics");
    DevBackend::EventFilter filter;
    filter.name = "level_start";
    (void)store.Lines(filter);
    return 0;
}
