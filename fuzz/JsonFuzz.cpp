// libFuzzer target for the JSON reader behind settings assets and the remote configuration
// document: any bytes give a value or an error, never a crash or a hang, and a value written
// back reads as the same text again.
//   build/fuzz/fuzz/fuzz_JsonFuzz -max_total_time=60 build/fuzz/corpus/json fuzz/corpus/Json

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Engine/Resources/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto value = Engine::JsonValue::Parse(text, &error);
    if (!value) return 0;
    const std::string once = value->Dump();
    auto again = Engine::JsonValue::Parse(once);
    if (!again || again->Dump() != once) std::abort();
    return 0;
}
