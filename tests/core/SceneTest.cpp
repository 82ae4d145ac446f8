/*
 * Drives the engine's scene graph through a TestEngine: loading scenes, resolving references,
 * building and spawning templates, destroying objects, recovering from failed loads, looking up by
 * type and composing transforms. Hooks are observed through one journal shared by the Probe
 * instances, with entries such as actor:create, so a test typically loads a scene, acts, steps
 * frames and then searches the journal. LoadSceneNow has taken effect when it returns, while
 * LoadScene only queues the load until a Frame applies it. Two parameterized fixtures build on the
 * common one, for scenes that fail to load and for kinds of tree change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/FieldReader.h"
#include "tests/support/Probes.h"
#include "tests/support/TestEngine.h"

using platform::Engine;
using platform::ObjectRef;
using platform::RecordedEvent;
using platform::SceneFileError;
using platform::SceneObject;
using platform::Vec3;

namespace {

// GoogleTest constructs the fixture anew for each test, so the engine starts fresh; the journal
// does not, and SetUp has to reset it.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is reached through a static call and outlives the engine, so an entry left
        // by an earlier test could otherwise satisfy Journaled in this one.
        Probe::Journal().clear();
        // Scene files name component types as text and an unknown name fails the load, so Probe
        // has to be registered before a scene that uses it is loaded.
        engine->Registry().Register<Probe>();
    }
    // Matches the whole string and reports presence only, not order or number; a test that needs a
    // number counts in the journal itself.
    bool Journaled(const std::string& entry) const {
        const auto& j = Probe::Journal();
        return std::find(j.begin(), j.end(), entry) != j.end();
    }
    TestEngine engine;
};

TEST_F(SceneTest, BuildsTreeResolvesReferencesAndCreatesBeforeFirstFrame) {
    engine->LoadSceneNow("first");
    SceneObject* actor = engine->FindPath("Stage/Actor");
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->Parent()->Name(), "Stage");
    EXPECT_EQ(actor->Position(), (Vec3{1, 2, 0}));
    Probe* probe = actor->Get<Probe>();
    // ASSERT ends the test here if the path did not resolve, before the next line reads through
    // the reference.
    ASSERT_TRUE(probe->other);
    EXPECT_EQ(probe->other->Name(), "Hidden");
    // Created (and shown) at load, first frame only with the first frame; a hidden object's
    // behaviour is created but gets no frame hooks.
    EXPECT_TRUE(Journaled("actor:create"));
    EXPECT_TRUE(Journaled("actor:shown"));
    EXPECT_TRUE(Journaled("hidden:create"));
    EXPECT_FALSE(Journaled("hidden:shown"));
    EXPECT_FALSE(Journaled("actor:first"));
    // A single frame gives a shown object both its first-frame hook and its ordinary frame hook.
    engine->Frame(1.0 / 60);
    EXPECT_TRUE(Journaled("actor:first"));
    EXPECT_TRUE(Journaled("actor:frame"));
    EXPECT_FALSE(Journaled("hidden:frame"));
    EXPECT_EQ(engine->ActiveSceneName(), "first");
    EXPECT_EQ(engine->ActiveSceneIndex(), 0);
}

// Hidden gets its shown hook twice: once when it is shown itself and once when Stage comes back.
// Hiding Stage leaves Hidden's own setting on, which is why showing Stage alone is enough to make
// IsShown true again.
TEST_F(SceneTest, ShowingCallsOnShownEachTimeAndParentsHideChildren) {
    engine->LoadSceneNow("first");
    SceneObject* hidden = engine->FindPath("Stage/Hidden");
    SceneObject* stage = engine->FindObject("Stage");
    hidden->Show();
    stage->Hide();
    EXPECT_FALSE(hidden->IsShown());
    stage->Show();
    EXPECT_TRUE(hidden->IsShown());
    EXPECT_EQ(std::count(Probe::Journal().begin(), Probe::Journal().end(), "hidden:shown"), 2);
}

TEST_F(SceneTest, LoadReplacesSceneButKeepsKeptAliveObjects) {
    engine->LoadSceneNow("first");
    // Held as ObjectRef because the load destroys Actor: the reference then tests false, whereas a
    // plain pointer would dangle and could not be checked.
    ObjectRef keeper = engine->FindObject("Keeper");
    ObjectRef actor = engine->FindPath("Stage/Actor");
    engine->LoadScene("second");
    EXPECT_TRUE(engine->HasPendingSceneLoad());
    engine->Frame(1.0 / 60);  // the load is applied at the end of the frame
    EXPECT_EQ(engine->ActiveSceneName(), "second");
    EXPECT_FALSE(actor);
    EXPECT_TRUE(Journaled("actor:destroyed"));
    ASSERT_TRUE(keeper);
    EXPECT_EQ(keeper->Get<Probe>()->tag, "keeper");
    // The new scene's own keeper is another object; both live on.
    EXPECT_TRUE(Journaled("keeper2:create"));
    EXPECT_TRUE(engine->FindObject("Newcomer"));
    // The template instance carries the template's parts and the scene's transform.
    SceneObject* thing = engine->FindObject("FromTemplate");
    ASSERT_NE(thing, nullptr);
    EXPECT_NE(thing->Child("Part"), nullptr);
    EXPECT_EQ(thing->Position().x, 3);
    // The direct load and the queued one both leave a scene event, so the recorder lists the names
    // in load order.
    EXPECT_EQ(engine->GetRecorder().Texts("scene", "name"),
              (std::vector<std::string>{"first", "second"}));
}

TEST_F(SceneTest, SpawnCopiesWithCloneNameAndCreatesAtOnce) {
    engine->LoadSceneNow("second");
    const SceneObject& original = engine->Template("thing");
    // The arguments after the template are the copy's position and its rotation in degrees.
    SceneObject& copy = engine->Spawn(original, {2, 3, -2}, 45);
    EXPECT_EQ(copy.Name(), "Thing(Clone)");
    EXPECT_EQ(copy.Position(), (Vec3{2, 3, -2}));
    EXPECT_FLOAT_EQ(copy.Rotation(), 45);
    EXPECT_NE(copy.Child("Part"), nullptr);
    EXPECT_TRUE(Journaled("thing:create"));
    // Cleared so that the thing:first entry looked for below can only come from the frame that
    // follows.
    Probe::Journal().clear();
    engine->Frame(1.0 / 60);
    EXPECT_TRUE(Journaled("thing:first"));
}

// References inside a template are paths from the template's root, wherever the template is
// placed and when it is built alone; a path naming nothing there is taken from the scene top.
TEST_F(SceneTest, TemplateReferencesResolveFromTheTemplateRoot) {
    engine->LoadSceneNow("templated");
    SceneObject* camera = engine->FindObject("WorldCamera");
    // One copy stands at the top and one below Shelf, so paths taken from the scene's top could
    // not lead both copies to their own parts.
    for (const char* placed : {"Left", "Shelf/Right"}) {
        SCOPED_TRACE(placed);
        SceneObject* root = engine->FindPath(placed);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Get<Probe>()->other.Get(), root->Find("Part/Inner"));
        EXPECT_EQ(root->Find("Holder")->Get<Probe>()->other.Get(), root->Find("Part"));
        // Watcher's path matches nothing inside the template, so both copies end up at the same
        // scene camera.
        EXPECT_EQ(root->Find("Watcher")->Get<Probe>()->other.Get(), camera);
    }
    const SceneObject& alone = engine->Template("linked");
    EXPECT_EQ(alone.Get<Probe>()->other.Get(), alone.Find("Part/Inner"));
    EXPECT_EQ(alone.Find("Holder")->Get<Probe>()->other.Get(), alone.Find("Part"));
}

// A placed template's values go over the template's own, component by type and child by
// name, down the tree; "." in a template names its root.
TEST_F(SceneTest, PlacedValuesMergeIntoTheTemplateChildByChild) {
    engine->LoadSceneNow("templated");
    SceneObject* tuned = engine->FindObject("Tuned");
    ASSERT_NE(tuned, nullptr);
    EXPECT_EQ(tuned->Get<Probe>()->tag, "tuned");
    // Placing a new tag must not cost the component its other field, which still leads into this
    // instance's own tree.
    EXPECT_EQ(tuned->Get<Probe>()->other.Get(), tuned->Find("Part/Inner"));
    std::vector<std::string> children;
    for (const auto& child : tuned->Children()) {
        children.push_back(child->Name());
    }
    // The merged children keep the template's order, and a child that the placement adds goes to
    // the end.
    EXPECT_EQ(children, (std::vector<std::string>{"Part", "Holder", "Watcher", "Extra"}));
    const Probe* holder = tuned->Find("Holder")->Get<Probe>();
    // Holder keeps its tag while its reference leads to the instance's root, where the copies in
    // the test above point it at Part.
    EXPECT_EQ(holder->tag, "holder");
    EXPECT_EQ(holder->other.Get(), tuned);
    ASSERT_NE(tuned->Find("Part/Inner"), nullptr);
    EXPECT_EQ(tuned->Find("Part/Inner")->LocalPosition(), (Vec3{0, 2, 0}));
    // A single child shows that the placed Inner was merged into the existing one instead of being
    // added beside it.
    EXPECT_EQ(tuned->Find("Part")->Children().size(), 1U);
}

// Destroying Stage takes its children along, including Hidden, which was never shown but was
// created and so still gets its destroyed hook. References and lookups have to go dead at once,
// not at the next frame.
TEST_F(SceneTest, DestroyIsImmediateForTheGameAndCallsOnDestroyed) {
    engine->LoadSceneNow("first");
    SceneObject* stage = engine->FindObject("Stage");
    ObjectRef actor = engine->FindPath("Stage/Actor");
    engine->Destroy(*stage);
    EXPECT_FALSE(actor);
    EXPECT_EQ(engine->FindObject("Stage"), nullptr);
    EXPECT_TRUE(Journaled("actor:destroyed"));
    EXPECT_TRUE(Journaled("hidden:destroyed"));
    // No frame has run since the load, so an actor:frame entry could only come from this one,
    // after the destruction.
    engine->Frame(1.0 / 60);
    EXPECT_FALSE(Journaled("actor:frame"));
}

// The checks fall at 0.45 s and 0.55 s around a delay of 0.5 s, which leaves 0.05 s on either side
// so that rounding to whole frames does not decide the result.
TEST_F(SceneTest, DestroyAfterWaitsGameTime) {
    engine->LoadSceneNow("first");
    ObjectRef actor = engine->FindPath("Stage/Actor");
    engine->DestroyAfter(*actor, 0.5);
    engine->RunFor(0.45);
    EXPECT_TRUE(actor);
    engine->RunFor(0.1);
    EXPECT_FALSE(actor);
}

// Pairs a scene that fails to load with fragments its error must contain. The list must not be
// empty, and its first fragment must also occur in the logged error, because the requested-load
// test searches the log for mentions.front().
struct BrokenScene {
    std::string scene;
    std::vector<std::string> mentions;
};

class BrokenSceneTest : public SceneTest, public ::testing::WithParamInterface<BrokenScene> {};

// A direct load lets SceneFileError reach the caller, unlike a queued one, which logs it. The
// fragments may stand anywhere in the message and in any order.
TEST_P(BrokenSceneTest, FailsNamingFileObjectAndField) {
    try {
        engine->LoadSceneNow(GetParam().scene);
        // Reached only if nothing was thrown. An exception of another type passes the handler
        // below and GoogleTest reports it as a failure.
        FAIL() << "loading should fail";
    } catch (const SceneFileError& error) {
        for (const auto& part : GetParam().mentions) {
            EXPECT_NE(std::string(error.what()).find(part), std::string::npos)
                << error.what() << " lacks " << part;
        }
    }
}

// A scene asked for during play that cannot be built must not strand the child where they
// were (the loading scene): the error is logged, nothing of the broken scene runs, and the
// first scene (the menu) comes back.
TEST_P(BrokenSceneTest, ARequestedLoadLogsTheErrorAndReturnsToTheFirstScene) {
    // Starting from second makes the return visible: with first already active, the final scene
    // name would prove nothing.
    engine->LoadSceneNow("second");
    engine->Frame(1.0 / 60);
    Probe::Journal().clear();
    engine->LoadScene(GetParam().scene);
    // This one frame applies the queued load, meets the error and brings the first scene back.
    engine->Frame(1.0 / 60);
    EXPECT_EQ(engine->ActiveSceneName(), "first");
    EXPECT_EQ(engine->FindObject("A"), nullptr) << "a half-built object was left";
    bool errorLogged = false;
    bool warned = false;
    // The flags gather over the whole log, so the order of the two messages and other lines
    // between them do not matter. The error is matched by one fragment, the warning by its full
    // text.
    for (const RecordedEvent& event : engine->GetRecorder().OfKind("log")) {
        errorLogged |= event.Text("level") == "error" &&
                       event.Text("text").find(GetParam().mentions.front()) != std::string::npos;
        warned |= event.Text("level") == "warning" &&
                  event.Text("text") ==
                      "scene '" + GetParam().scene + "' failed to load; back to 'first'";
    }
    EXPECT_TRUE(errorLogged);
    EXPECT_TRUE(warned);
    // The first scene came back during the previous frame, so its first-frame hooks are due in
    // this one.
    engine->Frame(1.0 / 60);
    EXPECT_TRUE(Journaled("actor:first"));
}

// The causes differ: a field the component lacks, a component type nobody registered and a
// reference path that leads nowhere. The quoted object is given by path, as 'A/B' for B below A.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSceneTest,
    ::testing::Values(
        BrokenScene{"broken_field",
                    {"scenes/broken_field.json", "'A'", "Probe.tagg", "unknown field"}},
        BrokenScene{"broken_type",
                    {"scenes/broken_type.json", "'A/B'", "unknown component type 'Nobody'"}},
        BrokenScene{"broken_ref",
                    {"scenes/broken_ref.json", "Probe.other", "no object at path 'No/Such'"}}));

TEST_F(SceneTest, AnUnknownSceneAlsoLeadsBackToTheFirstScene) {
    engine->LoadSceneNow("second");
    engine->LoadScene("no_such_scene");
    engine->Frame(1.0 / 60);
    EXPECT_EQ(engine->ActiveSceneName(), "first");
}

// Lookups by type are kept between changes of the tree: after each kind of change they give
// what a walk of the tree gives, in tree order, and the frame runs exactly those behaviours.
struct TreeChange {
    // Becomes part of the test's name, so it must be unique and keep to letters, digits and
    // underscores.
    const char* name;
    // May destroy objects or replace the scene, so the test keeps no Probe pointer from before the
    // call.
    std::function<void(Engine&)> apply;
};

class TreeChangeTest : public SceneTest, public ::testing::WithParamInterface<TreeChange> {};

TEST_P(TreeChangeTest, LookupsByTypeAndTheFrameFollowTheChange) {
    engine->LoadSceneNow("first");
    engine->FindObject("Stage")->Show();
    engine->FindPath("Stage/Hidden")->Show();
    engine->Frame(1.0 / 60);
    // The three probes sit on Actor, Hidden and Keeper. Without this request, lists built on first
    // use would be fresh after the change and could not be caught out of date.
    ASSERT_EQ(engine->FindAll<Probe>().size(), 3u);  // the lists are made before the change
    GetParam().apply(*engine);

    std::vector<Probe*> walked;
    // Works out the expected list without the engine's lookups. Order counts, because the vectors
    // are compared element by element.
    for (SceneObject* root : engine->Roots()) {
        root->ForEach([&](SceneObject& object) {
            for (const auto& component : object.Components()) {
                if (auto* probe = dynamic_cast<Probe*>(component.get())) {
                    walked.push_back(probe);
                }
            }
        });
    }
    EXPECT_EQ(engine->FindAll<Probe>(), walked);
    EXPECT_EQ(engine->Find<Probe>(), walked.empty() ? nullptr : walked.front());
    // A probe that lived through the earlier frame has a higher count than one just added, so only
    // the growth over the next two frames is compared.
    std::vector<int> framesBefore;
    for (Probe* probe : walked) {
        framesBefore.push_back(probe->frames);
    }
    engine->Frame(1.0 / 60);
    engine->Frame(1.0 / 60);
    for (std::size_t i = 0; i < walked.size(); ++i) {
        // HasStarted is read after both frames, so a probe added by the change must have run in
        // both, while one that never started must not have run at all.
        EXPECT_EQ(walked[i]->frames - framesBefore[i], walked[i]->HasStarted() ? 2 : 0)
            << walked[i]->tag;
    }
}

// Moves and KeepAlive neither add nor remove a probe, but a move can change its place in tree
// order, which the comparison with the walk would show.
INSTANTIATE_TEST_SUITE_P(
    EachChange, TreeChangeTest,
    ::testing::Values(
        TreeChange{"AddAComponent",
                   [](Engine& e) { e.FindObject("Stage")->Add<Probe>().tag = "added"; }},
        TreeChange{"RemoveAComponent",
                   [](Engine& e) {
                       SceneObject* actor = e.FindPath("Stage/Actor");
                       actor->RemoveComponent(*actor->Get<Probe>());
                   }},
        TreeChange{"DestroyAnObject", [](Engine& e) { e.Destroy(*e.FindPath("Stage/Actor")); }},
        TreeChange{"CreateAnObject",
                   [](Engine& e) { e.CreateObject("New").Add<Probe>().tag = "new"; }},
        TreeChange{"SpawnATemplate", [](Engine& e) { e.Spawn(e.Template("thing"), {}, 0); }},
        TreeChange{"MoveUnderAnotherParent",
                   [](Engine& e) { e.FindObject("Keeper")->SetParent(e.FindObject("Stage")); }},
        TreeChange{"MoveToTheTop",
                   [](Engine& e) { e.FindPath("Stage/Actor")->SetParent(nullptr); }},
        TreeChange{"KeepAlive", [](Engine& e) { e.FindObject("Stage")->KeepAlive(); }},
        TreeChange{"LoadAnotherScene", [](Engine& e) { e.LoadSceneNow("second"); }}),
    [](const ::testing::TestParamInfo<TreeChange>& change) { return change.param.name; });

// Find takes a path relative to its object and FindPath one from the top, the form that Path gives
// back. A missing step yields null, even with further steps behind it.
TEST_F(SceneTest, ObjectPathsAndChildrenLookups) {
    engine->LoadSceneNow("first");
    SceneObject* stage = engine->FindObject("Stage");
    EXPECT_EQ(stage->FirstChild()->Name(), "Actor");
    EXPECT_EQ(stage->Find("Hidden"), engine->FindPath("Stage/Hidden"));
    EXPECT_EQ(stage->Find("Nope/Deeper"), nullptr);
    EXPECT_EQ(engine->FindPath("Stage/Actor")->Path(), "Stage/Actor");
    EXPECT_NE(engine->Find<Probe>(), nullptr);
}

TEST(SceneObjectTransform, WorldTransformFollowsParents) {
    TestEngine engine;
    SceneObject& parent = engine->CreateObject("Parent");
    SceneObject& child = engine->CreateObject("Child", &parent);
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 2, 1});
    child.SetLocalPosition({1, 0, 0});
    // The parent scales, then turns, then shifts: (1, 0) becomes (2, 0), turned by 90 degrees (0,
    // 2), and moved by (10, 0) it is (10, 2).
    const Vec3 world = child.Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    // The way back undoes those steps in reverse: (10, 4) less (10, 0) is (0, 4), turned back (4,
    // 0), and halved (2, 0).
    child.SetPosition({10, 4, 0});
    EXPECT_NEAR(child.LocalPosition().x, 2, 1e-4);
    EXPECT_NEAR(child.LocalPosition().y, 0, 1e-4);
    // The child has no rotation or scale of its own, so it shows its parent's.
    EXPECT_FLOAT_EQ(child.Rotation(), 90);
    EXPECT_EQ(child.WorldScale(), (Vec3{2, 2, 1}));
}

}  // namespace
