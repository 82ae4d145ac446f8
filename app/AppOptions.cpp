/*
 * Turns the command line into a filled AppOptions, or into usage text, from one CLI11 description
 * of the options. Describe registers callbacks that write into the caller's AppOptions while CLI11
 * parses, so that object has to outlive the parse. A rejected value leaves as
 * std::invalid_argument, either thrown by a callback or translated from CLI11's own parse errors.
 * The platform that goes with a Java host is settled after the parse, when the order of the
 * arguments no longer matters.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "app/NumberChecks.h"

using platform::RuntimePlatform;

namespace {

// Longest run a command line may ask for (about 115 days of game time).
constexpr double kLongestRunSeconds = 1e7;
// A frame step below this would make a run of any length take practically forever.
constexpr double kShortestFrameStep = 1e-4;
// App.cpp hands the headless step to the engine unclamped, while it caps a window's frame time at
// 0.1 seconds.
constexpr double kLongestFrameStep = 1;
// A window or screenshot side beyond this cannot be drawn into one texture or surface.
constexpr std::int64_t kSmallestWindowSide = 64;
// The help text of --window repeats both limits by hand, so a change here needs one there too.
constexpr std::int64_t kLargestWindowSide = 8192;

// The text of a value option; an empty folder or file name would quietly mean the working or
// home folder.
std::string NonEmpty(const std::string& flag, const std::string& text) {
    if (text.empty()) {
        throw std::invalid_argument(flag + " needs a value, got ''");
    }
    return text;
}

// An option whose one value goes through `take`, which throws std::invalid_argument naming
// the option when the value is no good.
CLI::Option* AddValue(CLI::App& app, const std::string& flag, const std::string& valueName,
                      const std::string& description,
                      std::function<void(const std::string&)> take) {
    // The lambda owns copies of the flag and of take because it runs later, inside app.parse. For
    // --seed 1 --seed 2 it sees just the 2.
    return app
        .add_option_function<std::string>(
            flag,
            [flag, take = std::move(take)](const std::string& text) { take(NonEmpty(flag, text)); },
            description)
        ->type_name(valueName)
        // As with most command lines, a value given twice takes the last.
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// An option that takes one of a few words, each standing for a value.
template <class T>
void AddChoice(CLI::App& app, const std::string& flag, const std::string& description,
               const std::map<std::string, T>& choices, T& target,
               const std::string& valueName = "KIND") {
    std::vector<std::string> words;
    for (const auto& [word, value] : choices) {
        words.push_back(word);
    }
    // The membership check runs before the callback, so choices.at finds its word. The map is
    // captured by value because callers pass a temporary that is gone when parsing starts; target
    // is captured by reference and must still exist then. The empty description keeps the word
    // list out of the help, where the option's own description names the words.
    app.add_option_function<std::string>(
           flag, [&target, choices](const std::string& word) { target = choices.at(word); },
           description)
        ->check(CLI::IsMember(words).description(""))
        ->type_name(valueName)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

void ReadWindowSize(const std::string& size, int& width, int& height) {
    // Splits at the first x: 1280x720 gives "1280" and "720", while 800x600x2 would leave "600x2"
    // as the height text.
    const auto x = size.find('x');
    if (x == std::string::npos) {
        throw std::invalid_argument("--window needs WIDTHxHEIGHT, got '" + size + "'");
    }
    width = static_cast<int>(ParseWholeNumber("--window width", size.substr(0, x),
                                              kSmallestWindowSide, kLargestWindowSide));
    height = static_cast<int>(ParseWholeNumber("--window height", size.substr(x + 1),
                                               kSmallestWindowSide, kLargestWindowSide));
}

// The game's command line, reading into `options`.
void Describe(CLI::App& app, AppOptions& options) {
    app.description(
        "Surprise eggs for young children: tap an egg open, find a toy, fill the shelf.");
    app.footer("With --host java the platform is android unless --platform says otherwise.");
    app.set_help_flag("-h,--help", "show this help and exit");
    app.get_formatter()->column_width(26);
    app.add_flag("--headless", options.headless,
                 "run without window or sound, at a fixed frame step");
    AddValue(app, "--seconds", "N", "run N seconds from the start (0 to 1e7), then exit",
             [&](const std::string& text) {
                 // The optional tells 0 from not given: without the option a run has no time
                 // limit, while --seconds 0 ends before its first frame, as RunEnds already holds
                 // at time 0.
                 options.seconds = ParseFiniteNumber("--seconds", text, 0, kLongestRunSeconds);
             });
    AddValue(app, "--seed", "N", "seed of the shared random source (0 or more)",
             [&](const std::string& text) {
                 options.seed = ParseUnsigned("--seed", text);
                 // Lets --seed 0 count as a chosen seed; without this mark a windowed run seeds
                 // from the clock.
                 options.seedGiven = true;
             });
    AddValue(app, "--record", "FILE", "write every event as JSON lines",
             [&](const std::string& text) { options.recordFile = text; });
    AddValue(app, "--script", "FILE", "play timed inputs from FILE (see docs/script-format.md)",
             [&](const std::string& text) { options.scriptFile = text; });
    AddValue(app, "--data-dir", "DIR", "the persistent data folder (default: XDG data folder)",
             [&](const std::string& text) { options.dataDir = text; });
    AddValue(app, "--scene", "NAME", "start as the app does, then go straight to NAME",
             [&](const std::string& text) { options.scene = text; });
    AddValue(app, "--window", "WxH", "window size, each side 64 to 8192 (default 1280x720)",
             [&](const std::string& text) {
                 ReadWindowSize(text, options.windowWidth, options.windowHeight);
             });
    AddChoice(app, "--platform", "desktop, editor, android or iphone (default desktop)",
              {{"desktop", RuntimePlatform::Desktop},
               {"editor", RuntimePlatform::WindowsEditor},
               {"android", RuntimePlatform::Android},
               {"iphone", RuntimePlatform::IPhone}},
              options.platform);
    AddChoice(app, "--lang", "on-screen texts in zh or en (default: the system's)",
              {{"zh", std::string("zh")}, {"en", std::string("en")}}, options.language, "LANG");
    app.add_flag("--keep-log", options.keepLog, "keep the log output on for the whole run");
    AddValue(app, "--screenshot", "FILE", "write what the window shows to FILE at --at",
             [&](const std::string& text) { options.screenshotFile = text; });
    AddValue(app, "--at", "T", "when to take --screenshot: T seconds from the start (0 to 1e7)",
             [&](const std::string& text) {
                 // Matters only together with --screenshot. The shot comes after the first frame
                 // whose time reaches T, so a run that ends earlier writes none.
                 options.screenshotAt = ParseFiniteNumber("--at", text, 0, kLongestRunSeconds);
             });
    AddValue(app, "--frame-step", "S", "headless frame step, 0.0001 to 1 seconds (default 1/60)",
             [&](const std::string& text) {
                 options.frameStep =
                     ParseFiniteNumber("--frame-step", text, kShortestFrameStep, kLongestFrameStep);
             });
    AddValue(app, "--assets", "DIR",
             "the asset package (default: beside the binary, else ../share/surprise-eggs)",
             [&](const std::string& text) { options.assetsDir = text; });
    AddChoice(app, "--host", "none, or java: a Java host that answers like an ad network",
              {{"none", HostKind::None}, {"java", HostKind::Java}}, options.host);
    app.add_option_function<std::vector<std::string>>(
           "--host-setting",
           [&](const std::vector<std::string>& settings) {
               // CLI11 gathers the pairs into one list, also when the flag is repeated. An equals
               // sign is all a pair needs, so A= and A=1=2 pass, while A=1,B=2 is refused whole
               // for its comma.
               for (const std::string& setting : settings) {
                   if (setting.find('=') == std::string::npos ||
                       setting.find(',') != std::string::npos) {
                       throw std::invalid_argument("--host-setting needs KEY=VALUE, got '" +
                                                   setting + "'");
                   }
                   options.hostSettings.push_back(setting);
               }
           },
           "a setting of the Java host (see docs/host-bridge.md)")
        ->type_name("K=V");
}

}  // namespace

std::string LanguageOfLocale(const char* locale) {
    const std::string name = locale ? locale : "";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "C.UTF-8" gives zh, and so does a null locale, which became an empty name above.
    return name.rfind("en", 0) == 0 ? "en" : "zh";
}

std::string AppUsage() {
    AppOptions options;
    CLI::App app("", "surprise-eggs");
    Describe(app, options);
    return app.help();
}

AppOptions ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions options;
    CLI::App app("", "surprise-eggs");
    Describe(app, options);
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // CLI11's help request is itself a ParseError, so its handler has to come first or --help
    // would be reported as an error. A std::invalid_argument from a callback matches neither
    // handler and reaches the caller unchanged.
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        options.help = true;
    } catch (const CLI::ParseError& error) {
        throw std::invalid_argument(error.what());
    }
    // The count tells a typed --platform from the default, which the value alone cannot: --host
    // java gives android, but --host java --platform desktop stays desktop.
    if (options.host == HostKind::Java && app.count("--platform") == 0) {
        // The game behaves as on a device with that host (the chest asks for videos only there).
        options.platform = RuntimePlatform::Android;
    }
    return options;
}
