// The program's options: any arguments (NUL-separated in the input) parse or are refused with a
// UsageError whose message is short, one line and valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "app/CommandLine.h"
#include "engine/core/Utf8Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_Data, size_t i_Size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < i_Size; ++i) {
        if (i_Data[i] == 0) args.emplace_back();
        else args.back() += static_cast<char>(i_Data[i]);
    }
    try {
        (void)CommandLine::Parse(args);
    } catch (const UsageError& e) {
        const std::string message = e.what();
        FUZZ_CHECK(engine::Utf8Text::IsValid(message), message);
        FUZZ_CHECK(message.find('\n') == std::string::npos, message);
        FUZZ_CHECK(message.size() < 400, message);
    }
    return 0;
}
