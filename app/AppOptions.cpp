#include "app/AppOptions.h"

#include <stdexcept>

namespace {

double ParseNumber(const std::string& flag, const std::string& text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        if (used != text.size()) {
            throw std::invalid_argument(text);
        }
        return value;
    } catch (const std::exception&) {
        throw std::invalid_argument(flag + " needs a number, got '" + text + "'");
    }
}

}  // namespace

std::string LanguageOfLocale(const char* locale) {
    const std::string name = locale ? locale : "";
    return name.rfind("en", 0) == 0 ? "en" : "zh";
}

const char* AppUsage() {
    return "usage: surprise-eggs [options]\n"
           "  --headless            run without window or sound, at a fixed frame step\n"
           "  --seconds N           run N seconds from the start, then exit\n"
           "  --seed N              seed of the shared random source\n"
           "  --record FILE         write every event as JSON lines\n"
           "  --script FILE         play timed inputs from FILE (see docs/script-format.md)\n"
           "  --data-dir DIR        the persistent data folder (default: XDG data folder)\n"
           "  --scene NAME          start as the app does, then go straight to NAME\n"
           "  --window WxH          window size (default 1280x720)\n"
           "  --platform KIND       desktop, editor, android or iphone (default desktop)\n"
           "  --lang LANG           on-screen texts in zh or en (default: the system's language)\n"
           "  --keep-log            keep the log output on for the whole run\n"
           "  --screenshot FILE     write what the window shows to FILE ...\n"
           "  --at T                ... T seconds after the start (default 0)\n"
           "  --frame-step S        headless frame step in seconds (default 1/60)\n"
           "  --assets DIR          the asset package (default: assets beside the binary, else\n"
           "                        the installed ../share/surprise-eggs)\n"
           "  --host KIND           none, or java: a Java host that answers like an ad\n"
           "                        network (the platform is then android unless given)\n"
           "  --host-setting K=V    a setting of the Java host (see docs/host-bridge.md)\n";
}

AppOptions ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions options;
    bool platformGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(flag + " needs a value");
            }
            return args[++i];
        };
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--seconds") {
            options.seconds = ParseNumber(flag, value());
        } else if (flag == "--seed") {
            const double seed = ParseNumber(flag, value());
            if (seed < 0) {
                throw std::invalid_argument("--seed must not be negative");
            }
            options.seed = static_cast<std::uint64_t>(seed);
            options.seedGiven = true;
        } else if (flag == "--record") {
            options.recordFile = value();
        } else if (flag == "--script") {
            options.scriptFile = value();
        } else if (flag == "--data-dir") {
            options.dataDir = value();
        } else if (flag == "--scene") {
            options.scene = value();
        } else if (flag == "--window") {
            const std::string& size = value();
            const auto x = size.find('x');
            if (x == std::string::npos) {
                throw std::invalid_argument("--window needs WIDTHxHEIGHT, got '" + size + "'");
            }
            options.windowWidth = static_cast<int>(ParseNumber(flag, size.substr(0, x)));
            options.windowHeight = static_cast<int>(ParseNumber(flag, size.substr(x + 1)));
            if (options.windowWidth < 64 || options.windowHeight < 64) {
                throw std::invalid_argument("--window is too small: " + size);
            }
        } else if (flag == "--platform") {
            platformGiven = true;
            const std::string& kind = value();
            if (kind == "desktop") {
                options.platform = RuntimePlatform::Desktop;
            } else if (kind == "editor") {
                options.platform = RuntimePlatform::WindowsEditor;
            } else if (kind == "android") {
                options.platform = RuntimePlatform::Android;
            } else if (kind == "iphone") {
                options.platform = RuntimePlatform::IPhone;
            } else {
                throw std::invalid_argument("--platform takes desktop, editor, android or iphone");
            }
        } else if (flag == "--lang") {
            options.language = value();
            if (options.language != "zh" && options.language != "en") {
                throw std::invalid_argument("--lang takes zh or en");
            }
        } else if (flag == "--keep-log") {
            options.keepLog = true;
        } else if (flag == "--screenshot") {
            options.screenshotFile = value();
        } else if (flag == "--at") {
            options.screenshotAt = ParseNumber(flag, value());
        } else if (flag == "--frame-step") {
            options.frameStep = ParseNumber(flag, value());
            if (options.frameStep <= 0 || options.frameStep > 1) {
                throw std::invalid_argument("--frame-step must be in (0, 1]");
            }
        } else if (flag == "--assets") {
            options.assetsDir = value();
        } else if (flag == "--host") {
            const std::string& kind = value();
            if (kind == "none") {
                options.host = HostKind::None;
            } else if (kind == "java") {
                options.host = HostKind::Java;
            } else {
                throw std::invalid_argument("--host takes none or java");
            }
        } else if (flag == "--host-setting") {
            const std::string& setting = value();
            if (setting.find('=') == std::string::npos || setting.find(',') != std::string::npos) {
                throw std::invalid_argument("--host-setting needs KEY=VALUE, got '" + setting +
                                            "'");
            }
            options.hostSettings.push_back(setting);
        } else if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else {
            throw std::invalid_argument("unknown option '" + flag + "'");
        }
    }
    if (options.host == HostKind::Java && !platformGiven) {
        // The game behaves as on a device with that host (the chest asks for videos only there).
        options.platform = RuntimePlatform::Android;
    }
    return options;
}
