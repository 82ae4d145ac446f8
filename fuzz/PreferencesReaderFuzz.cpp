// libFuzzer target for the preferences reader: any file is read or ignored without a crash,
// and after the store writes it the file reads back with the new entry.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Recorder.h"
#include "platform/storage/Preferences.h"

using platform::Log;
using platform::LogLevel;
using platform::Preferences;
using platform::Recorder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() /
         ("surprise-prefs-fuzz-" + std::to_string(::getpid()) + ".json"))
            .string();
    static Recorder recorder = [] {
        Recorder made;
        made.SetKeepEvents(false);
        return made;
    }();
    static Log log([](LogLevel, std::string_view) {});
    log.SetQuiet(true);
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Preferences store(path, log, recorder);
    store.SetInt("fuzz.probe", 7);
    Preferences again(path, log, recorder);
    if (again.GetInt("fuzz.probe") != 7) {
        __builtin_trap();  // what the store wrote it must read back
    }
    return 0;
}
