#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "egg/ToyShowcase.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Operations.h"
#include "platform/tween/Tweener.h"
#include "tests/support/RecordedLines.h"
#include "tests/support/TestEngine.h"

using platform::BehaviourOf;
using platform::Clip;
using platform::ClipRef;
using platform::ObjectRef;
using platform::OperationTable;
using platform::Random;
using platform::RecordedEvent;
using platform::SceneObject;
using platform::SoundPlayer;
using platform::Tweens;
using platform::Vec3;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The smallest owner a showcase can have: it forwards the delayed sound to its showcase and
// gives its own copy a showcase of its own.
class ShowcaseOwner : public BehaviourOf<ShowcaseOwner> {
public:
    static constexpr const char* kTypeName = "ShowcaseOwner";

    ShowcaseOwner() = default;
    ShowcaseOwner(const ShowcaseOwner& other)
        : BehaviourOf<ShowcaseOwner>(other), showcase(*this, other.showcase) {}

    ToyShowcase showcase{*this};

    void PlayTouchSound() { showcase.PlayTouchSound(); }
    const OperationTable& Operations() const override {
        static const OperationTable table = OperationTable::For<ShowcaseOwner>().Add(
            "PlayTouchSound", &ShowcaseOwner::PlayTouchSound);
        return table;
    }
};

// The two users of the motions: the egg moves its own object and comes back to where the hop
// started; the shelf moves a separate copy, zooms to 3 and 4 and comes back to a fixed point.
enum class Context { Egg, Shelf };

const Vec3 kEggStart{0, 0.5f, -5};
const Vec3 kShelfToyPos{0, 0.5f, 0};
const Vec3 kCopyElsewhere{1.5f, -1, 0};

struct Heard {
    std::string clip;
    double after;  // seconds after the motion started
};

class ToyShowcaseTest : public ::testing::Test {
protected:
    ToyShowcaseTest() { engine->Registry().Register<ShowcaseOwner>(); }

    // Builds the owner with its sound player and the context's target.
    void Build(Context context) {
        holder = &engine->CreateObject(context == Context::Egg ? "Egg" : "ShelfController");
        player = &holder->Add<SoundPlayer>();
        owner = &holder->Add<ShowcaseOwner>();
        ToyShowcase& s = owner->showcase;
        s.SetSounds(ClipNamed("showcase_1"), ClipNamed("showcase_2"), ClipNamed("showcase_3"));
        s.SetSoundPlayer(player);
        if (context == Context::Egg) {
            toy = holder;
            toy->SetPosition(kEggStart);
            toy->SetLocalScale(Vec3::All(6));
            toy->SetLocalRotation(30);
        } else {
            toy = &engine->CreateObject("Toy(Clone)");
            toy->SetPosition(kCopyElsewhere);
            toy->SetLocalScale(Vec3::All(1.2f));
            toy->SetLocalRotation(-45);
            s.SetZoomScales(3, 4);
            s.SetRestPosition(kShelfToyPos);
        }
        s.SetTarget(toy);
    }

    ClipRef ClipNamed(const std::string& name) { return engine->GetAssets().Get<Clip>(name); }
    ToyShowcase& Showcase() { return owner->showcase; }
    int Tweening() { return Tweens(*toy).CountOn(*toy); }
    int Routines() { return engine->GetScheduler().RunningCount(*owner); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Frame(kFrame);
        }
    }
    // What the next whole-number draw of the shared source over [min, max) will give.
    int NextDraw(int min, int max) {
        Random copy = engine->Rng();
        return copy.Range(min, max);
    }

    // The clips played since a time, each with the seconds after it.
    std::vector<Heard> HeardSince(double start) {
        std::vector<Heard> heard;
        for (const RecordedEvent& event : engine->GetRecorder().OfKind("sound")) {
            if (event.t + 1e-9 >= start) {
                EXPECT_EQ(event.Text("player"), holder->Path()) << event.Text("clip");
                heard.push_back({event.Text("clip"), event.t - start});
            }
        }
        return heard;
    }
    static void ExpectHeard(const std::vector<Heard>& heard, const std::vector<Heard>& expected) {
        ASSERT_EQ(heard.size(), expected.size());
        for (std::size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].clip, expected[i].clip) << i;
            EXPECT_NEAR(heard[i].after, expected[i].after, 1e-6) << heard[i].clip;
        }
    }
    std::vector<std::string> Errors() { return ErrorLines(engine->GetRecorder()); }

    // A dance now must leave everything as it is: no tween, sound, routine or draw.
    void ExpectDanceIgnored(const std::string& when) {
        const int tweens = Tweening();
        const int routines = Routines();
        const std::size_t sounds = engine->GetRecorder().OfKind("sound").size();
        const int draw = NextDraw(0, 1 << 30);
        Showcase().ToyDance();
        EXPECT_EQ(Tweening(), tweens) << when;
        EXPECT_EQ(Routines(), routines) << when;
        EXPECT_EQ(engine->GetRecorder().OfKind("sound").size(), sounds) << when;
        EXPECT_EQ(NextDraw(0, 1 << 30), draw) << when;
    }

    TestEngine engine{TestEngineOptions{.assets = "assets"}};
    SceneObject* holder = nullptr;
    SoundPlayer* player = nullptr;
    ShowcaseOwner* owner = nullptr;
    SceneObject* toy = nullptr;
};

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

// The sounds of each motion and when they come.
std::vector<Heard> SoundsOf(int r) {
    switch (r) {
        case 1:
            return {{"showcase_1", 0.5}};
        case 2:
        case 3:
            return {{"showcase_2", 0}};
        case 4:
            return {{"showcase_3", 0}};
        default:
            return {{"showcase_3", 0}, {"showcase_1", 0.7}};
    }
}

struct MotionCase {
    int r;
    Context context;
    const char* name;
};

class ToyShowcaseMotionTest : public ToyShowcaseTest,
                              public ::testing::WithParamInterface<MotionCase> {
protected:
    void SetUp() override {
        Build(GetParam().context);
        Frames(5);
    }
};

// Each motion runs for its whole length, ignoring dances on every frame of it, ends in its
// state with its sounds heard at their times, and the next dance right after it plays.
TEST_P(ToyShowcaseMotionTest, RunsItsLengthEndsInItsStateAndSoundsOnTime) {
    const MotionCase& c = GetParam();
    const bool shelf = c.context == Context::Shelf;
    const Vec3 position = toy->Position();
    const Vec3 scale = toy->LocalScale();
    const float rotation = toy->LocalRotation();
    const double start = engine->Time().time;

    double seconds = 0;
    Vec3 endPosition = position;
    Vec3 endScale = scale;
    float endRotation = rotation;
    int hopSide = 0;
    switch (c.r) {
        case 1:
            seconds = 1.6;
            endScale = Vec3::All(shelf ? 4 : 2);
            break;
        case 2:
        case 3:
            seconds = NextDraw(1, 3) == 2 ? 2 : 1;
            endRotation = rotation + (c.r == 2 ? 360.0f : -360.0f);
            break;
        case 4:
            seconds = 0.7;
            break;
        default:
            seconds = 1.5;
            endPosition = shelf ? kShelfToyPos : position;
            hopSide = NextDraw(1, 3) == 1 ? -1 : 1;
            break;
    }

    Showcase().PlayMotion(c.r);
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int frame = 0; frame < frames; ++frame) {
        ASSERT_GT(Tweening(), 0) << "frame " << frame;
        ExpectDanceIgnored("frame " + std::to_string(frame));
        if (hopSide != 0 && frame == 60) {
            // The far point of the hop, to the drawn side of where it comes back to.
            EXPECT_NEAR(toy->Position().x, endPosition.x + 2.0f * hopSide, 0.01);
            EXPECT_NEAR(toy->Position().y, endPosition.y, 0.01);
        }
        Frames(1);
    }
    EXPECT_EQ(Tweening(), 0);
    EXPECT_EQ(Routines(), 0);
    ExpectNear(toy->Position(), endPosition, "position");
    ExpectNear(toy->LocalScale(), endScale, "scale");
    EXPECT_FLOAT_EQ(toy->LocalRotation(), endRotation);
    ExpectHeard(HeardSince(start), SoundsOf(c.r));
    EXPECT_TRUE(Errors().empty());

    const std::size_t sounds = engine->GetRecorder().OfKind("sound").size();
    Showcase().ToyDance();
    EXPECT_GT(Tweening(), 0) << "the next dance plays right after the motion";
    Frames(45);
    EXPECT_GT(engine->GetRecorder().OfKind("sound").size(), sounds);
}

INSTANTIATE_TEST_SUITE_P(EachMotionInBothContexts, ToyShowcaseMotionTest,
                         ::testing::Values(MotionCase{1, Context::Egg, "EggZoom"},
                                           MotionCase{2, Context::Egg, "EggTurnLeft"},
                                           MotionCase{3, Context::Egg, "EggTurnRight"},
                                           MotionCase{4, Context::Egg, "EggShake"},
                                           MotionCase{5, Context::Egg, "EggHop"},
                                           MotionCase{1, Context::Shelf, "ShelfZoom"},
                                           MotionCase{2, Context::Shelf, "ShelfTurnLeft"},
                                           MotionCase{3, Context::Shelf, "ShelfTurnRight"},
                                           MotionCase{4, Context::Shelf, "ShelfShake"},
                                           MotionCase{5, Context::Shelf, "ShelfHop"}),
                         [](const auto& test) { return std::string(test.param.name); });

class ToyShowcaseContextTest : public ToyShowcaseTest,
                               public ::testing::WithParamInterface<Context> {
protected:
    void SetUp() override { Build(GetParam()); }
};

TEST_P(ToyShowcaseContextTest, ZoomOutAndZoomInReachTheContextsScales) {
    const bool shelf = GetParam() == Context::Shelf;
    Showcase().ZoomOut();
    Frames(48);
    ExpectNear(toy->LocalScale(), Vec3::All(shelf ? 3 : 1.5f), "zoomed out");
    EXPECT_EQ(Tweening(), 0);
    Showcase().ZoomIn();
    Frames(48);
    ExpectNear(toy->LocalScale(), Vec3::All(shelf ? 4 : 2), "zoomed in");
    EXPECT_EQ(Tweening(), 0);
}

// The dance draws the motion, then a turn draws its length; the hop draws its side when its
// shake is over. Over many dances every motion comes up and each one follows those draws.
TEST_P(ToyShowcaseContextTest, EveryDanceFollowsTheSharedDrawsInOrder) {
    std::set<int> seen;
    std::set<double> turnLengths;
    for (int dance = 0; dance < 40; ++dance) {
        Random next = engine->Rng();
        const int r = next.Range(1, 6);
        const int s = (r == 2 || r == 3 || r == 5) ? next.Range(1, 3) : 0;
        seen.insert(r);
        const double start = engine->Time().time;
        const float rotation = toy->LocalRotation();
        const float restX = GetParam() == Context::Shelf ? kShelfToyPos.x : toy->Position().x;

        Showcase().ToyDance();
        int frames = 0;
        while (Tweening() > 0 && frames < 200) {
            Frames(1);
            ++frames;
            if (r == 5 && frames == 59) {
                EXPECT_NEAR(toy->Position().x, restX + (s == 1 ? -2.0f : 2.0f), 0.01) << dance;
            }
        }
        if (r == 2 || r == 3) {
            EXPECT_EQ(frames, s == 2 ? 120 : 60) << dance;
            EXPECT_FLOAT_EQ(toy->LocalRotation(), rotation + (r == 2 ? 360.0f : -360.0f));
            turnLengths.insert(frames);
        }
        ExpectHeard(HeardSince(start), SoundsOf(r));
        Frames(3);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(turnLengths.size(), 2u) << "both turn lengths come up";
    EXPECT_TRUE(Errors().empty());
}

TEST_P(ToyShowcaseContextTest, WithoutATargetNothingMovesOrSoundsOrDraws) {
    Showcase().SetTarget(ObjectRef());
    ExpectDanceIgnored("no target");
    const int draw = NextDraw(0, 1 << 30);
    Showcase().Rotate(1);
    Showcase().ZoomOut();
    Showcase().ZoomIn();
    Showcase().ToyShake();
    owner->StartRoutine(Showcase().ToyZoom());
    Frames(120);
    EXPECT_EQ(NextDraw(0, 1 << 30), draw) << "a turn without a target draws nothing";
    EXPECT_EQ(Tweening(), 0);
    EXPECT_EQ(Routines(), 0);
    EXPECT_TRUE(engine->GetRecorder().OfKind("sound").empty());
    EXPECT_TRUE(Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(BothContexts, ToyShowcaseContextTest,
                         ::testing::Values(Context::Egg, Context::Shelf), [](const auto& test) {
                             return std::string(test.param == Context::Egg ? "Egg" : "Shelf");
                         });

TEST_F(ToyShowcaseTest, AShownCopyThatIsGoneDoesNotDance) {
    Build(Context::Shelf);
    engine->Destroy(*toy);
    ExpectDanceIgnored("copy destroyed");
    Frames(60);
    EXPECT_TRUE(engine->GetRecorder().OfKind("sound").empty());
}

// The shelf's copy can be closed at any step of the hop: the hop goes on without it and ends,
// and its delayed sound, which belongs to the owner, still comes.
class ToyShowcaseHopTest : public ToyShowcaseTest, public ::testing::WithParamInterface<int> {};

TEST_P(ToyShowcaseHopTest, TheHopEndsWithoutError) {
    Build(Context::Shelf);
    const double start = engine->Time().time;
    Showcase().PlayMotion(5);
    Frames(GetParam());
    engine->Destroy(*toy);
    Frames(120);
    EXPECT_EQ(Routines(), 0);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    ExpectHeard(HeardSince(start), SoundsOf(5));
}

INSTANTIATE_TEST_SUITE_P(ShakeOutAndBack, ToyShowcaseHopTest, ::testing::Values(15, 45, 75),
                         [](const auto& test) {
                             return "AfterFrame" + std::to_string(test.param);
                         });

// The egg moves its own object: when the egg goes mid-hop, its routine and its delayed sound
// go with it.
TEST_F(ToyShowcaseTest, AnEggDestroyedMidHopTakesItsHopAndDelayedSoundAlong) {
    Build(Context::Egg);
    Showcase().PlayMotion(5);
    Frames(20);
    engine->Destroy(*holder);
    Frames(120);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    std::vector<std::string> clips;
    for (const RecordedEvent& event : engine->GetRecorder().OfKind("sound")) {
        clips.push_back(event.Text("clip"));
    }
    EXPECT_EQ(clips, std::vector<std::string>{"showcase_3"});
}

// A spawned copy of an owner runs its motions and delayed sound on itself, not on the original.
TEST_F(ToyShowcaseTest, ASpawnedOwnersShowcaseBelongsToTheCopy) {
    Build(Context::Egg);
    SceneObject& copy = engine->Spawn(*holder, Vec3{2, 0, 0}, 0);
    ShowcaseOwner& copyOwner = *copy.Get<ShowcaseOwner>();
    ToyShowcase& s = copyOwner.showcase;
    EXPECT_EQ(&s.Owner(), &copyOwner);
    EXPECT_FLOAT_EQ(s.ZoomInScale(), 2);
    s.SetTarget(copy);
    s.SetSoundPlayer(copy.Get<SoundPlayer>());
    engine->Destroy(*holder);

    const double start = engine->Time().time;
    s.PlayMotion(1);
    Frames(100);
    ExpectNear(copy.LocalScale(), Vec3::All(2), copy.Name());
    const auto sounds = engine->GetRecorder().OfKind("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].Text("player"), copy.Path());
    EXPECT_NEAR(sounds[0].t - start, 0.5, 1e-6);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
