/*
 * Explores a scene's interface breadth first by tapping buttons in a real running game. A state is
 * remembered as the list of taps leading to it and is rebuilt by replaying them in a new game, so
 * replays must behave alike: process-wide state is reset and the gates are seeded before each one.
 * Two states count as the same when they offer the same tappable buttons. Each tap is returned
 * with the events recorded during it.
 */
#include "tests/support/ButtonWalk.h"

#include <algorithm>
#include <deque>
#include <set>

#include "gate/ParentalControlScript.h"
#include "gate/PressAndHold.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Text.h"
#include "tests/ads/HostedGame.h"

using platform::Button;
using platform::ClockSeededRandom;
using platform::Engine;
using platform::Input;
using platform::InterfaceSystem;
using platform::ObjectRef;
using platform::RecordedEvent;
using platform::SceneObject;
using platform::Text;

namespace {

constexpr double kSettleSeconds = 0.7;  // grow-in tweens take 0.5 s
constexpr double kSceneStartSeconds = 1.5;

// The game started as a new process starts it, then in the scene, with every gate asking
// the same questions in every replay.
class WalkedGame {
public:
    explicit WalkedGame(const std::string& scene) : fresh_(ResetProcessState()) {
        game_.Frame();
        // The first frame brings up the launch scene; loading it a second time would differ from a
        // normal start.
        if (scene != game_->ActiveSceneName()) {
            game_->LoadSceneNow(scene);
        }
        // Only gates that exist by now are found, so this comes after the scene is loaded, and
        // before time runs in it.
        SeedGates();
        game_->RunFor(kSceneStartSeconds);
    }

    Engine& Get() { return *game_; }

    // The buttons a finger can tap now, by path, in drawing order.
    std::vector<std::string> TappableButtons() {
        InterfaceSystem& ui = Ui();
        ui.Layout();
        std::vector<std::string> paths;
        for (const InterfaceSystem::Element& element : ui.Elements()) {
            Button* button = element.button;
            // An element can refer to a button that sits on another object. Counting only the
            // button's own element keeps one button from being listed several times.
            if (!button || &button->Object() != element.object || !button->Interactable()) {
                continue;
            }
            const auto centre = ui.ScreenPointOfElement(button->Object());
            SceneObject* hit = centre ? ui.HitTest(*centre) : nullptr;
            // The topmost object may be a label or picture inside the button, so the owner is
            // compared, not the object hit. If something else covers the centre, the owner differs
            // or is null and the button is left out.
            if (hit && OwningButton(*hit) == button) {
                paths.push_back(button->Object().Path());
            }
        }
        return paths;
    }

    // Taps (or holds) the button at its centre and lets the interface settle; false when the
    // button is not there to tap.
    bool Tap(const std::string& path) {
        SceneObject* object = game_->FindPath(path);
        if (!object) {
            return false;
        }
        const auto centre = Ui().ScreenPointOfElement(*object);
        if (!centre) {
            return false;
        }
        Input& input = *game_->System<Input>();
        input.QueuePointer(true, *centre);
        // A plain button gets press and release queued together. A held one needs a frame to take
        // in the press, then its hold time plus 0.1 s of margin before the release.
        if (const PressAndHold* hold = object->Get<PressAndHold>()) {
            game_.Frame();
            game_->RunFor(hold->holdSeconds + 0.1);
        }
        input.QueuePointer(false, *centre);
        game_->RunFor(kSettleSeconds);
        return true;
    }

    bool LeftTheScene(const std::string& scene) {
        return game_->QuitRequested() || game_->ActiveSceneName() != scene;
    }

private:
    InterfaceSystem& Ui() { return *game_->System<InterfaceSystem>(); }

    // The climb starts at the object itself, so a button is its own owner and the nearest one
    // wins.
    static Button* OwningButton(SceneObject& object) {
        for (SceneObject* at = &object; at; at = at->Parent()) {
            if (Button* button = at->Get<Button>()) {
                return button;
            }
        }
        return nullptr;
    }

    // The flag is static and outlives a game: a gate answered in one replay would still count as
    // answered in the next. The return value only lets this run as a member's initializer.
    static bool ResetProcessState() {
        ParentalControlScript::answered = false;
        return true;
    }

    void SeedGates() {
        for (ParentalControlScript* gate : game_->FindAll<ParentalControlScript>()) {
            // A fixed seed puts the same answers on the same options, so a stored tap path means
            // the same thing in each replay.
            gate->random = ClockSeededRandom(16);
        }
    }

    // Must stay declared before game_: members are initialised in this order, and the reset has to
    // happen before the game is built.
    bool fresh_;
    HostedGame game_;
};

struct WalkState {
    std::vector<std::string> taps;
};

}  // namespace

// With scene "Main", earlier taps "A" and "B" and button "C", this gives "Main: A → B → C".
std::string ButtonTap::Describe() const {
    std::string line = scene + ":";
    for (const std::string& tap : before) {
        line += " " + tap + " →";
    }
    return line + " " + button;
}

bool IsLinkOut(const RecordedEvent& event) {
    if (event.kind == "url") {
        return true;
    }
    // For other kinds of event the method stays empty and matches neither name.
    const std::string method = event.kind == "host" ? event.Text("method") : "";
    return method == "YinSiZhengCe" || method == "MoreExciting";
}

bool IsRightGateAnswer(Engine& engine, const SceneObject& button) {
    for (ParentalControlScript* gate : engine.FindAll<ParentalControlScript>()) {
        // A gate that is not showing its dialog still holds an answer, which must not count.
        if (!gate->parentalControlDialog || !gate->parentalControlDialog->IsShown()) {
            continue;
        }
        for (const ObjectRef& option : gate->optionObjects) {
            const Text* label = option ? option->GetInChildren<Text>() : nullptr;
            bool inside = false;
            // The button may be the option itself or lie anywhere below it.
            for (const SceneObject* at = &button; at; at = at->Parent()) {
                inside = inside || at == option.Get();
            }
            if (inside && label && label->Value() == std::to_string(gate->answer)) {
                return true;
            }
        }
    }
    return false;
}

std::vector<ButtonTap> WalkButtons(const std::string& scene, ButtonWalkOptions options) {
    std::vector<ButtonTap> taps;
    // The lists are sorted before they go in, so a change in drawing order alone does not make a
    // new state.
    std::set<std::vector<std::string>> seen;
    std::deque<WalkState> queue{WalkState{}};
    {
        WalkedGame start(scene);
        auto buttons = start.TappableButtons();
        std::sort(buttons.begin(), buttons.end());
        seen.insert(buttons);
    }
    while (!queue.empty()) {
        const WalkState state = queue.front();
        queue.pop_front();
        std::vector<std::string> buttons;
        {
            WalkedGame game(scene);
            for (const std::string& tap : state.taps) {
                game.Tap(tap);
            }
            buttons = game.TappableButtons();
        }
        for (const std::string& button : buttons) {
            // Every button needs its own replay, as the tap before it has changed the game. A
            // state with five buttons starts six games: one to list them and five to tap.
            WalkedGame game(scene);
            for (const std::string& tap : state.taps) {
                game.Tap(tap);
            }
            SceneObject* object = game.Get().FindPath(button);
            // A skipped right answer is not reported as a tap either.
            if (!object || (!options.answerGates && IsRightGateAnswer(game.Get(), *object))) {
                continue;
            }
            // A count, not an iterator, marks the start, because the tap adds events and may move
            // the list's storage.
            const std::size_t from = game.Get().GetRecorder().Events().size();
            game.Tap(button);
            const auto& events = game.Get().GetRecorder().Events();
            taps.push_back(
                ButtonTap{scene, state.taps, button,
                          std::vector<RecordedEvent>(events.begin() + from, events.end())});
            // The tap is already reported here; only its outcome is not explored. With maxDepth 6,
            // a state five taps deep still has its buttons tapped, but 5 + 1 reaches the limit and
            // nothing deeper is queued.
            if (game.LeftTheScene(scene) ||
                static_cast<int>(state.taps.size()) + 1 >= options.maxDepth) {
                continue;
            }
            auto next = game.TappableButtons();
            std::sort(next.begin(), next.end());
            // The insert succeeds only for a new set of buttons, which is what ends the walk when
            // taps lead in circles. As the queue is first in, first out, a state keeps one of the
            // shortest paths found to it.
            if (seen.insert(next).second) {
                WalkState deeper = state;
                deeper.taps.push_back(button);
                queue.push_back(std::move(deeper));
            }
        }
    }
    return taps;
}
