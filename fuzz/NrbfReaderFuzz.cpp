// libFuzzer target for the save file reader: any input must be read or refused without a
// crash, a leak or undefined behaviour, and whatever is read must survive writing it back.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "collection/nrbf/NrbfDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    std::string error;
    const auto pairs = nrbf::ReadInt32Dictionary(input, error);
    if (!pairs) {
        if (error.empty()) {
            __builtin_trap();  // a refusal always says why
        }
        return 0;
    }
    const auto again = nrbf::ReadInt32Dictionary(nrbf::WriteInt32Dictionary(*pairs));
    if (!again || *again != *pairs) {
        __builtin_trap();
    }
    return 0;
}
