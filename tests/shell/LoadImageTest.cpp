#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdEmpty.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureView.h"
#include "shell/HideLoadingImage.h"
#include "shell/LoadImage.h"
#include "tests/support/FakeJavaHost.h"
#include "tests/support/TestEngine.h"

using platform::Color;
using platform::Image;
using platform::PictureView;
using platform::RecordedEvent;
using platform::SceneObject;
using platform::SpriteDrawer;
using platform::SpriteRef;
using platform::Vec2;

namespace {

const std::string kCached = "图片已经存在, 从缓存中取";

// The launch scene on the headless engine with a fake host, the texture cache empty as in a
// new process. `streaming` replaces the streaming-assets folder.
class LoadImageTest : public ::testing::Test {
protected:
    explicit LoadImageTest(std::string channel = "VIVO", std::string streaming = {})
        : engine(TestEngineOptions{.assets = "assets", .streamingAssets = std::move(streaming)}),
          host(engine->AddSystem<FakeJavaHost>(*engine)) {
        LoadImage::ResetForTests();
        host.SetPlatformName(std::move(channel));
        engine->LoadSceneNow("PreInitializingScene");
    }
    ~LoadImageTest() override { LoadImage::ResetForTests(); }

    void Frame() { engine->Frame(1.0 / 60); }
    // The background's read ends in the first frame, the loading pictures' (started then) in
    // the second.
    void Settle() {
        Frame();
        Frame();
    }
    SpriteDrawer& Background() { return *engine->FindPath("Background")->Get<SpriteDrawer>(); }
    Image& Panel(const std::string& name) {
        return *engine->FindPath("AdEmpty/CustomCanvas/" + name)->Get<Image>();
    }
    std::vector<std::string> Lines(const std::string& level) {
        std::vector<std::string> lines;
        for (const RecordedEvent& event : engine->GetRecorder().OfKind("log")) {
            if (event.Text("level") == level) {
                lines.push_back(event.Text("text"));
            }
        }
        return lines;
    }
    int Count(const std::string& line) {
        const auto lines = Lines("info");
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // A new object carrying the given images, then a loader for the kind.
    template <class... Images>
    SceneObject& Loader(LoadImage::ImageType type) {
        SceneObject& object = engine->CreateObject("Picture");
        (object.Add<Images>(), ...);
        auto loader = std::make_unique<LoadImage>();
        loader->imageType = type;
        object.AddComponent(std::move(loader));  // created at once
        return object;
    }

    TestEngine engine;
    FakeJavaHost& host;
};

TEST_F(LoadImageTest, FirstOpeningIsBlackUntilThePictureIsReadThenWhite) {
    EXPECT_EQ(Background().GetColor(), Color::Black());
    EXPECT_EQ(Background().GetSprite(), nullptr);
    Frame();
    const SpriteRef& sprite = Background().GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(Background().GetColor(), Color::White());
    // The whole picture, pivot in the middle, 100 pixels a world unit.
    EXPECT_EQ(sprite->GetRect().width, 1280);
    EXPECT_EQ(sprite->GetRect().height, 720);
    EXPECT_EQ(sprite->Pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 100);
    EXPECT_EQ(sprite->GetTexture(), LoadImage::textureCache.at("MainBG"));
    // The facade's loading panels get their streamed pictures in white too.
    Frame();
    for (const char* name : {"Loading1", "Loading2"}) {
        ASSERT_NE(Panel(name).GetSprite(), nullptr) << name;
        EXPECT_EQ(Panel(name).GetSprite()->GetTexture(), LoadImage::textureCache.at(name));
        EXPECT_EQ(Panel(name).GetColor(), Color::White());
    }
    EXPECT_EQ(Count("MainBG" + kCached), 0);
    EXPECT_TRUE(Lines("error").empty());
}

TEST_F(LoadImageTest, SecondOpeningShowsTheCachedPictureAtOnceWithTheCacheMessage) {
    Settle();
    engine->LoadSceneNow("PreInitializingScene");
    // No black frame: the picture is there at creation.
    ASSERT_NE(Background().GetSprite(), nullptr);
    EXPECT_EQ(Background().GetColor(), Color::White());
    EXPECT_EQ(Background().GetSprite()->GetTexture(), LoadImage::textureCache.at("MainBG"));
    EXPECT_EQ(Count("MainBG" + kCached), 1);
    Frame();
    EXPECT_EQ(Count("Loading1" + kCached), 1);
    EXPECT_EQ(Count("Loading2" + kCached), 1);
}

TEST_F(LoadImageTest, EveryLoaderReappliesBothLoadingPicturesWhileTheyAreCached) {
    Settle();
    Loader<Image>(LoadImage::ImageType::Loading1);
    Loader<PictureView>(LoadImage::ImageType::MainBG);
    Frame();
    EXPECT_EQ(Count("Loading1" + kCached), 3);  // the new loader's own picture, then twice
    EXPECT_EQ(Count("Loading2" + kCached), 2);
    EXPECT_EQ(Count("MainBG" + kCached), 1);
}

TEST_F(LoadImageTest, OnlyTheFirstImageKindIsServed) {
    SceneObject& both = Loader<SpriteDrawer, Image>(LoadImage::ImageType::MainBG);
    EXPECT_EQ(both.Get<Image>()->GetColor(), Color::Black());
    Frame();
    EXPECT_NE(both.Get<Image>()->GetSprite(), nullptr);
    EXPECT_EQ(both.Get<Image>()->GetColor(), Color::White());
    EXPECT_EQ(both.Get<SpriteDrawer>()->GetSprite(), nullptr);

    Frame();
    SceneObject& raw = Loader<PictureView>(LoadImage::ImageType::Loading2);
    // Cached by now: the raw view takes the texture itself at once.
    EXPECT_EQ(raw.Get<PictureView>()->GetTexture(), LoadImage::textureCache.at("Loading2"));
    EXPECT_EQ(raw.Get<PictureView>()->GetColor(), Color::White());
}

TEST_F(LoadImageTest, AnObjectWithoutAnImageIsAnError) {
    Frame();
    Loader<>(LoadImage::ImageType::MainBG);
    EXPECT_EQ(Lines("error"), (std::vector<std::string>{"加载插图脚本未正确挂载到游戏对象上"}));
}

TEST_F(LoadImageTest, ALoaderDestroyedBeforeItsReadEndsAppliesAndCachesNothing) {
    // The scene's own loader goes with its object, before its first frame.
    engine->Destroy(*engine->FindPath("Background"));
    engine->Destroy(Loader<Image>(LoadImage::ImageType::Loading1));
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_TRUE(LoadImage::textureCache.empty());
    EXPECT_EQ(Panel("Loading1").GetSprite(), nullptr);
    EXPECT_TRUE(Lines("error").empty());
}

// A streaming folder of the test's own, without MainBG.png at first.
class MissingPictureTest : public LoadImageTest {
protected:
    MissingPictureTest() : LoadImageTest("VIVO", MakeTempDir("surprise-streaming")) {}
    ~MissingPictureTest() override { std::filesystem::remove_all(Folder()); }
    std::string Folder() { return engine->Options().streamingAssetsDir; }
};

TEST_F(MissingPictureTest, IsLoggedKeepsTheImageBlackCachesNothingAndIsTriedAgain) {
    Settle();
    const auto errors = Lines("error");
    ASSERT_EQ(errors.size(), 3u);  // the background and both loading pictures
    EXPECT_NE(errors[0].find("MainBG.png"), std::string::npos) << errors[0];
    EXPECT_EQ(Background().GetColor(), Color::Black());
    EXPECT_EQ(Background().GetSprite(), nullptr);
    EXPECT_TRUE(LoadImage::textureCache.empty());

    std::filesystem::copy_file(TestEngine::SourceDir() + "/assets/streaming/MainBG.png",
                               Folder() + "/MainBG.png");
    engine->LoadSceneNow("PreInitializingScene");
    EXPECT_EQ(Background().GetColor(), Color::Black());
    Frame();
    EXPECT_EQ(Background().GetColor(), Color::White());
    EXPECT_TRUE(LoadImage::textureCache.contains("MainBG"));
}

TEST_F(MissingPictureTest, AFileThatIsNoPictureIsAnErrorAndNotCached) {
    std::FILE* file = std::fopen((Folder() + "/MainBG.png").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a picture", file);
    std::fclose(file);
    engine->LoadSceneNow("PreInitializingScene");
    Frame();
    EXPECT_FALSE(LoadImage::textureCache.contains("MainBG"));
    EXPECT_EQ(Background().GetColor(), Color::Black());
}

struct TintCase {
    const char* channel;
    Color expected;
};

class HideLoadingImageTest : public LoadImageTest, public ::testing::WithParamInterface<TintCase> {
protected:
    HideLoadingImageTest() : LoadImageTest(GetParam().channel) {}
};

TEST_P(HideLoadingImageTest, TintsByChannelAndAStreamedPictureMakesItWhite) {
    SceneObject& tinted = engine->CreateObject("Tinted");
    tinted.Add<Image>();
    tinted.Add<HideLoadingImage>();
    Frame();
    EXPECT_EQ(tinted.Get<Image>()->GetColor(), GetParam().expected);

    // A picture streamed onto a tinted image replaces the tint with white.
    LoadImage::ResetForTests();
    SceneObject& streamed = Loader<Image>(LoadImage::ImageType::MainBG);
    streamed.Add<HideLoadingImage>();
    Frame();  // the tint before the first frame, then the picture read in the same frame
    EXPECT_NE(streamed.Get<Image>()->GetSprite(), nullptr);
    EXPECT_EQ(streamed.Get<Image>()->GetColor(), Color::White());
}

INSTANTIATE_TEST_SUITE_P(Channels, HideLoadingImageTest,
                         ::testing::Values(TintCase{"MI", Color::Black()},
                                           TintCase{"VIVO", Color::White()},
                                           TintCase{"OPPO", Color::White()}),
                         [](const auto& test) { return std::string(test.param.channel); });

}  // namespace
