#include <cstddef>
#include <cstdint>

#include "fuzz/Script.h"
#include "fuzz/Session.h"

// One session per input: a fresh window's state, then the script's steps in order.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session session;
    for (const Step& step : decodeScript(data, size))
        session.run(step);
    return 0;
}
