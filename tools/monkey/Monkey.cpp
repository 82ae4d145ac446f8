#include "tools/monkey/Monkey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "ads/AdEmpty.h"
#include "app/App.h"
#include "collection/DataFeed.h"
#include "collection/Gallery.h"
#include "collection/nrbf/NrbfDictionary.h"
#include "egg/StaticValues.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/java/HostInbox.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceSystem.h"
#include "shell/LoadImage.h"

using platform::BoxCollider;
using platform::Button;
using platform::Camera;
using platform::Engine;
using platform::EngineOptions;
using platform::HostInbox;
using platform::Input;
using platform::InterfaceSystem;
using platform::Key;
using platform::RecordedEvent;
using platform::RuntimePlatform;
using platform::SceneObject;
using platform::TouchPhase;
using platform::Vec2;
namespace atomic_file = platform::atomic_file;

namespace {

constexpr std::array<RuntimePlatform, 4> kPlatforms = {
    RuntimePlatform::Desktop, RuntimePlatform::WindowsEditor, RuntimePlatform::Android,
    RuntimePlatform::IPhone};

// Error lines a run may write without anything being wrong: reading the host's "EnableAD"
// fails wherever there is no Android host, and the chest reports it as an error; a host's
// HideChestPanel with a delay that is no number is logged as an error and hides at once.
constexpr std::array<std::string_view, 2> kExpectedErrors = {"no Java host in this build",
                                                             "is not a number of seconds"};

// Longer than the facade's wait for a rewarded answer: game time stopped this long is stuck.
constexpr double kLongestStop = AdEmpty::kRewardAnswerSeconds + 5;

// What the host may send: the inbound operations and names that are none, with answers that
// succeed, fail, or are nonsense.
constexpr std::array<std::string_view, 6> kHostObjects = {
    "AdEmpty", "ChestModule", "AdEmpty", "Nobody", "", "ChestModule"};
constexpr std::array<std::string_view, 7> kHostOperations = {
    "ReceiveRewardFromAndroid", "SetAdTagToTrue",  "SetEnableAD",
    "HideChestPanel",           "ShowRewardPanel", "Destroy",
    "ReceiveRewardFromAndroid"};
constexpr std::array<std::string_view, 9> kHostArguments = {
    "Reward", "fail", "", "true", "FALSE", "0.5", "nan", "1e309", "\xff\xfe not text"};

bool IsExpectedError(const std::string& text) {
    return std::any_of(kExpectedErrors.begin(), kExpectedErrors.end(),
                       [&](std::string_view part) { return text.find(part) != std::string::npos; });
}

}  // namespace

struct Monkey::Run {
    std::string scene;
    RuntimePlatform platform = RuntimePlatform::Desktop;
    std::uint64_t events = 0;
    std::uint64_t budget = 0;
    double stoppedSince = -1;  // real time at which the game time scale went to 0
    bool pointerDown = false;
    std::vector<std::string> violations;
    std::uint64_t sceneLoads = 0;
    std::uint64_t saves = 0;
    std::uint64_t frames = 0;
};

Monkey::Monkey(Settings settings) : settings_(std::move(settings)) {}

std::uint64_t Monkey::RunSeed(std::uint64_t seed, std::uint64_t run) {
    // seed_seq mixes all four words into every output word, so neighbouring seeds and run
    // numbers give unrelated streams; its algorithm is fixed by the standard.
    std::seed_seq mix{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                      static_cast<std::uint32_t>(run), static_cast<std::uint32_t>(run >> 32)};
    std::array<std::uint32_t, 2> words{};
    mix.generate(words.begin(), words.end());
    return (static_cast<std::uint64_t>(words[0]) << 32) | words[1];
}

std::string Monkey::BeforeRunFolder(const std::string& dataDir) {
    return dataDir + "-before-run";
}

std::string Monkey::KeptFolder(const std::string& dataDir, std::uint64_t run) {
    return BeforeRunFolder(dataDir) + "-" + std::to_string(run);
}

std::string Monkey::AssetsDir() const {
    return settings_.assetsDir.empty() ? SURPRISE_MONKEY_ASSETS : settings_.assetsDir;
}

Monkey::Totals Monkey::Play() {
    Totals totals;
    if (settings_.onlyRun != 0) {
        PlayOne(settings_.onlyRun, totals);
    } else {
        for (std::uint64_t number = 1;
             totals.events < settings_.events && totals.violations.empty(); ++number) {
            PlayOne(number, totals);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(BeforeRunFolder(settings_.dataDir), ignored);
    return totals;
}

void Monkey::PlayOne(std::uint64_t number, Totals& totals) {
    Run run;
    const std::uint64_t runSeed = RunSeed(settings_.seed, number);
    random_.seed(runSeed);
    // The folder as this run finds it, for a replay of the run if it breaks a rule.
    const std::string before = BeforeRunFolder(settings_.dataDir);
    std::error_code ignored;
    std::filesystem::remove_all(before, ignored);
    std::filesystem::create_directories(settings_.dataDir, ignored);
    std::filesystem::copy(settings_.dataDir, before, std::filesystem::copy_options::recursive,
                          ignored);
    // The scene list is the asset package's, read once from a plain start.
    if (scenes_.empty()) {
        EngineOptions plain;
        plain.assetsDir = AssetsDir();
        scenes_ = Engine(plain).SceneList();
    }
    const std::vector<std::string>& scenes = scenes_;
    run.scene = scenes[random_() % scenes.size()];
    run.platform = kPlatforms[random_() % kPlatforms.size()];
    run.budget = settings_.runEvents;

    AppOptions options;
    options.headless = true;
    options.seconds = settings_.runSeconds;
    options.frameStep = settings_.frameStep;
    options.seed = random_();
    options.seedGiven = true;
    options.dataDir = settings_.dataDir;
    options.assetsDir = AssetsDir();
    options.platform = run.platform;
    // A run starts as the app does; half of them go straight on to another scene.
    if (random_() % 2 == 0 && run.scene != scenes.front()) {
        options.scene = run.scene;
    }
    static constexpr std::array<std::pair<int, int>, 4> kScreens = {
        std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1024, 768}, std::pair{720, 1280}};
    const auto [width, height] = kScreens[random_() % kScreens.size()];
    options.windowWidth = width;
    options.windowHeight = height;

    // Each run is a new process of the game: its process-wide state starts afresh.
    StaticValues::ResetForTests();
    Gallery::ResetForTests();
    DataFeed::ResetForTests();
    LoadImage::ResetForTests();

    AppHooks hooks;
    hooks.started = [&](Engine& engine) {
        engine.GetRecorder().AddListener([this, &run, number](const RecordedEvent& event) {
            if (settings_.onEvent) {
                settings_.onEvent(number, event);
            }
            if (event.kind == "log" && event.Text("level") == "error" &&
                !IsExpectedError(event.Text("text"))) {
                run.violations.push_back("error line: " + event.Text("text"));
            } else if (event.kind == "scene") {
                ++run.sceneLoads;
            } else if (event.kind == "save") {
                ++run.saves;
            }
        });
    };
    hooks.afterFrame = [&](Engine& engine) {
        ++run.frames;
        if (run.events < run.budget) {
            Poke(engine, run);
        }
        const double now = engine.Time().realTime;
        if (engine.Time().gameTimeScale == 0) {
            if (run.stoppedSince < 0) {
                run.stoppedSince = now;
            } else if (now - run.stoppedSince > kLongestStop && run.violations.empty()) {
                run.violations.push_back("game time stopped for good");
            }
        } else {
            run.stoppedSince = -1;
        }
    };
    hooks.finished = [&](Engine& engine) { Check(engine, run); };
    // The game's main turns an exception out of a run into an error exit; so does the monkey,
    // and it goes on to report the run.
    try {
        const int code = RunApp(options, hooks);
        if (code != 0) {
            run.violations.push_back("the run ended with code " + std::to_string(code));
        }
    } catch (const std::exception& error) {
        run.violations.push_back(std::string("the run ended with an exception: ") + error.what());
    }

    ++totals.runs;
    totals.events += run.events;
    totals.frames += run.frames;
    totals.sceneLoads += run.sceneLoads;
    totals.saves += run.saves;
    if (run.violations.empty()) {
        return;
    }
    const std::string kept = KeptFolder(settings_.dataDir, number);
    std::filesystem::remove_all(kept, ignored);
    std::filesystem::rename(before, kept, ignored);
    for (const std::string& violation : run.violations) {
        totals.violations.push_back("run " + std::to_string(number) + " (run seed " +
                                    std::to_string(runSeed) + ", scene " + run.scene + ", " +
                                    std::to_string(width) + "x" + std::to_string(height) +
                                    "): " + violation);
    }
    std::array<char, 32> seconds{};
    std::snprintf(seconds.data(), seconds.size(), "%g", settings_.runSeconds);
    totals.replays.push_back("--seed " + std::to_string(settings_.seed) + " --run " +
                             std::to_string(number) + " --run-seconds " + seconds.data() +
                             " --data-dir (a copy of " + kept + ")");
}

void Monkey::Poke(Engine& engine, Run& run) {
    Input* input = engine.System<Input>();
    if (!input) {
        return;
    }
    std::uniform_real_distribution<float> unit(0, 1);
    const float w = static_cast<float>(engine.Device().screenWidth);
    const float h = static_cast<float>(engine.Device().screenHeight);
    // Bursts of a few events in some frames, quiet in others, as fingers are.
    const int burst = static_cast<int>(random_() % 4);
    for (int i = 0; i < burst && run.events < run.budget; ++i) {
        const unsigned kind = random_() % 100;
        if (kind < 35) {
            TapAt(engine, run, unit(random_) * w, unit(random_) * h);
        } else if (kind < 60) {
            // A tap on one of the buttons shown, so runs go through dialogs and scenes.
            std::vector<Button*> buttons;
            for (Button* button : engine.FindAll<Button>()) {
                if (button->Object().IsShown()) {
                    buttons.push_back(button);
                }
            }
            auto* ui = engine.System<InterfaceSystem>();
            if (!buttons.empty() && ui) {
                const auto point =
                    ui->ScreenPointOfElement(buttons[random_() % buttons.size()]->Object());
                if (point) {
                    TapAt(engine, run, point->x, point->y);
                }
            }
        } else if (kind < 75) {
            // A tap on something in the world: an egg, a falling egg, a toy.
            const std::vector<BoxCollider*> colliders = engine.FindAll<BoxCollider>();
            const Camera* camera = Camera::Main(engine);
            if (!colliders.empty() && camera) {
                const SceneObject& object = colliders[random_() % colliders.size()]->Object();
                const Vec2 point = camera->WorldToScreen(object.Position());
                TapAt(engine, run, point.x, point.y);
            }
        } else if (kind < 82) {
            // Half a tap: the finger goes down or up alone, or moves while down.
            run.pointerDown = !run.pointerDown;
            input->QueuePointer(run.pointerDown, {unit(random_) * w, unit(random_) * h});
            input->QueuePointerMove({unit(random_) * w, unit(random_) * h});
            run.events += 2;
        } else if (kind < 90) {
            const int finger = static_cast<int>(random_() % 3);
            const auto phase = static_cast<TouchPhase>(random_() % 5);
            input->QueueTouch(finger, phase, {unit(random_) * w, unit(random_) * h});
            ++run.events;
        } else if (kind < 94) {
            input->QueueKey(random_() % 4 == 0 ? Key::Space : Key::Escape);
            ++run.events;
        } else {
            CallAsHost(engine, run);
        }
    }
}

void Monkey::TapAt(Engine& engine, Run& run, float x, float y) {
    Input* input = engine.System<Input>();
    input->QueuePointer(true, {x, y});
    input->QueuePointer(false, {x, y});
    run.pointerDown = false;
    run.events += 2;
}

void Monkey::CallAsHost(Engine& engine, Run& run) {
    HostInbox* inbox = engine.System<HostInbox>();
    if (!inbox) {
        return;
    }
    inbox->Post(std::string(kHostObjects[random_() % kHostObjects.size()]),
                std::string(kHostOperations[random_() % kHostOperations.size()]),
                std::string(kHostArguments[random_() % kHostArguments.size()]));
    ++run.events;
}

void Monkey::Check(Engine& engine, Run& run) {
    // The run ended as a child leaves (quit or background): what was found is on disk.
    if (Gallery::FileConsulted() && !Gallery::HasUnsavedChanges()) {
        const auto bytes = atomic_file::Read(Gallery::SavePath());
        if (bytes) {
            std::string error;
            const auto pairs = nrbf::ReadInt32Dictionary(*bytes, error);
            if (!pairs) {
                run.violations.push_back("the save file cannot be read back: " + error);
            } else if (*pairs != Gallery::Collection().Entries()) {
                run.violations.push_back("the save file differs from the collection");
            }
        }
    }
    // Whatever the monkey did, the menu can still be reached. The input queued after the last
    // frame is taken first, so a last tap on a button cannot stand in for the check; a scene
    // that hands on by itself at its first frame (the loading scene) may take one request over,
    // so the request is made a few times.
    engine.Frame(settings_.frameStep);
    const std::string menu = engine.SceneList().front();
    for (int attempt = 0; attempt < 3 && engine.ActiveSceneName() != menu; ++attempt) {
        engine.LoadScene(menu);
        engine.Frame(settings_.frameStep);
    }
    if (engine.ActiveSceneName() != menu) {
        run.violations.push_back("no scene change possible: still in " + engine.ActiveSceneName());
    }
    if (engine.Time().EffectiveScale() == 0) {
        run.violations.push_back("game time stopped after the scene change");
    }
}
