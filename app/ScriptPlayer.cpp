/*
 * Replays a text script of timed input against the engine. Parse turns each line into a Step and
 * sorts the steps by time; BeginFrame then runs those that have come due, moving next_ forward
 * through the list. Run queues keys, pointer and touch events on the input system, or asks for a
 * screenshot or for quitting, and ScreenPointFor works out where a pointer or touch step lands.
 * Mistakes in the script's text stop parsing with an exception, while a target missing during play
 * is only logged.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/NumberChecks.h"
#include "platform/core/Engine.h"
#include "platform/input/ScreenPoint.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenCapture.h"

using platform::Camera;
using platform::Engine;
using platform::Input;
using platform::Key;
using platform::SceneObject;
using platform::ScreenCapture;
using platform::ScreenPointOf;
using platform::TouchPhase;
using platform::Vec2;

namespace {
// A clock made by adding up frame lengths can land a hair short of a round time. Without this
// margin a step at 1.0 would wait one more frame when the clock reads 0.99999999.
constexpr double kTimeEpsilon = 1e-7;
// The latest step time a script may name, as the command line's longest run.
constexpr double kLatestStepSeconds = 1e7;
// Far beyond any screen or world point; a larger coordinate is a typing error.
constexpr double kLargestCoordinate = 1e6;
constexpr std::int64_t kLargestFinger = 1000;

TouchPhase ParsePhase(const std::string& word) {
    if (word == "began")
        return TouchPhase::Began;
    if (word == "moved")
        return TouchPhase::Moved;
    if (word == "stationary")
        return TouchPhase::Stationary;
    if (word == "ended")
        return TouchPhase::Ended;
    if (word == "cancelled")
        return TouchPhase::Cancelled;
    throw std::invalid_argument("unknown touch phase '" + word + "'");
}
}  // namespace

ScriptPlayer::ScriptPlayer(Engine& engine, std::vector<Step> steps)
    : engine_(engine), steps_(std::move(steps)) {}

// The label stands at the front of each error, as in "label:3: why". Steps come back in time
// order, whatever their order in the text.
std::vector<ScriptPlayer::Step> ScriptPlayer::Parse(const std::string& text,
                                                    const std::string& label) {
    std::vector<Step> steps;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Fails the line being read, naming the script and the line.
    const auto fail = [&](const std::string& why) {
        throw std::invalid_argument(label + ":" + std::to_string(number) + ": " + why);
    };
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string first;
        // Blank lines and comments are skipped after the line has been counted, so the numbers in
        // errors match what an editor shows.
        if (!(words >> first) || first[0] == '#') {
            continue;
        }
        Step step;
        step.line = number;
        try {
            step.time = ParseFiniteNumber("the time", first, 0, kLatestStepSeconds);
        } catch (const std::invalid_argument& error) {
            fail(std::string("a step starts with its time in seconds: ") + error.what());
        }
        if (!(words >> step.action)) {
            fail("the time needs an action");
        }
        // Reads either one word, "@NAME", or two numbers. It fills only the target or only the
        // point of the step, and ScreenPointFor later tells them apart by whether the target is
        // empty.
        auto readTarget = [&] {
            std::string word;
            if (!(words >> word)) {
                fail(step.action + " needs @NAME or X Y");
            }
            if (word[0] == '@') {
                step.target = word.substr(1);
                return;
            }
            std::string y;
            if (!(words >> y)) {
                fail(step.action + " needs X and Y");
            }
            step.point = {static_cast<float>(ParseFiniteNumber("X", word, -kLargestCoordinate,
                                                               kLargestCoordinate)),
                          static_cast<float>(
                              ParseFiniteNumber("Y", y, -kLargestCoordinate, kLargestCoordinate))};
        };
        try {
            if (step.action == "tap" || step.action == "press" || step.action == "release") {
                readTarget();
            } else if (step.action == "key") {
                std::string key;
                words >> key;
                if (key == "escape") {
                    step.key = Key::Escape;
                } else if (key == "space") {
                    step.key = Key::Space;
                } else {
                    fail("key takes escape or space");
                }
            } else if (step.action == "touch") {
                std::string phase;
                std::string finger;
                if (!(words >> phase >> finger)) {
                    fail("touch needs PHASE FINGER X Y");
                }
                // The words are read in the order phase, finger, place, so readTarget has to come
                // last to find its own words next in the stream.
                step.phase = ParsePhase(phase);
                step.finger =
                    static_cast<int>(ParseWholeNumber("the finger", finger, 0, kLargestFinger));
                readTarget();
            } else if (step.action == "screenshot") {
                if (!(words >> step.file)) {
                    fail("screenshot needs a file");
                }
            } else if (step.action != "quit") {
                fail("unknown action '" + step.action + "'");
            }
        } catch (const std::invalid_argument& error) {
            if (std::string(error.what()).starts_with(label)) {
                throw;
            }
            fail(error.what());
        }
        steps.push_back(step);
    }
    // BeginFrame stops at the first step that is not due, so the list must be sorted. The sort is
    // stable to keep steps with equal times in written order: a press and a release both at 2.0
    // must not change places.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.time < b.time; });
    return steps;
}

std::vector<ScriptPlayer::Step> ScriptPlayer::ParseFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::invalid_argument("cannot read script " + path);
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}

// Touches given by numbers are screen points already and pass through unchanged. Numbers for tap,
// press and release are world points that need the main camera. An empty result means the step is
// dropped after a warning.
std::optional<Vec2> ScriptPlayer::ScreenPointFor(const Step& step) {
    if (step.action == "touch" && step.target.empty()) {
        return step.point;
    }
    if (!step.target.empty()) {
        // A slash marks the target as a path through the scene; a plain name is looked up as an
        // object.
        SceneObject* object = step.target.find('/') != std::string::npos
                                  ? engine_.FindPath(step.target)
                                  : engine_.FindObject(step.target);
        if (!object) {
            engine_.GetLog().Warning("script line " + std::to_string(step.line) + ": no object '" +
                                     step.target + "'");
            return std::nullopt;
        }
        return ScreenPointOf(*object);
    }
    if (const Camera* camera = Camera::Main(engine_)) {
        return camera->WorldToScreen({step.point.x, step.point.y, 0});
    }
    engine_.GetLog().Warning("script line " + std::to_string(step.line) + ": no camera");
    return std::nullopt;
}

void ScriptPlayer::BeginFrame() {
    // One frame may run several steps: after a slow frame that ends at 1.0, steps at 0.97 and 0.99
    // both run now, in order. next_ moves on before Run is entered, so each step is played once.
    while (next_ < steps_.size() && steps_[next_].time <= engine_.Time().realTime + kTimeEpsilon) {
        Run(steps_[next_++]);
    }
}

void ScriptPlayer::Run(const Step& step) {
    Input* input = engine_.System<Input>();
    // Recorded before acting, so a step whose target is not found still shows up in the record.
    engine_.GetRecorder().Record("script", {{"line", step.line}, {"action", step.action}});
    if (step.action == "key") {
        input->QueueKey(step.key);
    } else if (step.action == "quit") {
        engine_.RequestQuit();
    } else if (step.action == "screenshot") {
        if (auto* capture = engine_.System<ScreenCapture>()) {
            capture->Capture(step.file);
        } else {
            engine_.GetLog().Error("screenshot: drawing is off in this run");
        }
    } else if (auto point = ScreenPointFor(step)) {
        if (step.action == "touch") {
            input->QueueTouch(step.finger, step.phase, *point);
        } else if (step.action == "tap") {
            // Both land in the same frame, press first, as a quick tap on a screen does.
            input->QueuePointer(true, *point);
            input->QueuePointer(false, *point);
        } else {
            // Of the actions Parse accepts, only press and release get this far, so anything but
            // press means the pointer goes up.
            input->QueuePointer(step.action == "press", *point);
        }
    }
}
