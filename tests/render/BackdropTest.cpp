#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/PixmanCompositor.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteDrawer.h"
#include "tests/support/TestEngine.h"

using platform::Blend;
using platform::Color;
using platform::PixmanCompositor;

namespace {

// ---- the compositor's kept backdrop ----------------------------------------------------------

constexpr int kSide = 48;

SDL_Surface* SolidPicture(int width, int height, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, r, g, b, a));
    return picture;
}

// What a frame's backdrop is drawn from: a background picture over the whole frame and a
// half-transparent picture laid over it, with the things a frame may change.
struct Backdrop {
    SDL_Texture* background = nullptr;
    SDL_Texture* spot = nullptr;
    Color clear{0.1f, 0.2f, 0.3f, 1};
    SDL_FRect spotAt{10, 12, 16, 16};
    Color spotTint = Color::White();
    double spotTurn = 0;
    platform::Filter spotFilter = platform::Filter::Smooth;
    bool clipped = false;
};

// How a frame notes its backdrop: not at all, as the background and the spot, as the whole
// frame, the moving picture in front too (what leads it still is kept), or as the whole frame
// with the background as its bottom layer (the spot lying still after it is kept only when
// it is large).
enum class Keeping { Nothing, Both, WholeFrame, BackgroundAtTheBottom };

// A frame: the clear colour, the backdrop (noted as `keeping` says), then a picture in front
// of it that moves every frame.
void DrawFrame(PixmanCompositor& compositor, SDL_Surface* frame, const Backdrop& backdrop,
               int number, Keeping keeping) {
    ASSERT_TRUE(compositor.Begin(frame));
    compositor.Clear(backdrop.clear);
    if (keeping != Keeping::Nothing) {
        compositor.BeginBackdrop();
    }
    compositor.Copy(backdrop.background, nullptr, {0, 0, kSide, 40}, 0, nullptr, SDL_FLIP_NONE,
                    Color::White(), Blend::None);
    if (keeping == Keeping::BackgroundAtTheBottom) {
        compositor.BackdropBottomEnds();
    }
    const SDL_Rect clip{0, 0, 20, kSide};
    compositor.ClipTo(backdrop.clipped ? &clip : nullptr);
    compositor.SampleWith(backdrop.spotFilter);
    compositor.Copy(backdrop.spot, nullptr, backdrop.spotAt, backdrop.spotTurn, nullptr,
                    SDL_FLIP_NONE, backdrop.spotTint, Blend::Over);
    compositor.ClipTo(nullptr);
    compositor.SampleWith(platform::Filter::Smooth);
    if (keeping == Keeping::Both) {
        compositor.EndBackdrop();
    }
    compositor.Fill({static_cast<float>(number % 30), 30, 8, 8}, {1, 1, 1, 0.5f});
    compositor.End();
}

std::vector<std::uint8_t> Pixels(SDL_Surface* frame) {
    const auto* bytes = static_cast<const std::uint8_t*>(frame->pixels);
    return {bytes, bytes + static_cast<std::ptrdiff_t>(frame->pitch) * frame->h};
}

class KeptBackdropFixture : public ::testing::Test {
protected:
    KeptBackdropFixture()
        : frame(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888)),
          reference(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(frame)) {
        backdrop.background = Texture(SolidPicture(8, 8, 40, 160, 90, 255));
        backdrop.spot = Texture(SolidPicture(16, 16, 200, 30, 60, 160));
    }
    ~KeptBackdropFixture() override {
        for (SDL_Texture* texture : textures) {
            SDL_DestroyTexture(texture);
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(reference);
        SDL_FreeSurface(frame);
    }

    SDL_Texture* Texture(SDL_Surface* picture) {
        SDL_Texture* texture = platform::MakePixelTexture(renderer, picture);
        SDL_FreeSurface(picture);
        textures.push_back(texture);
        return texture;
    }
    // Draws the next frame with the backdrop kept, and the same with a compositor that keeps
    // nothing; false where they differ.
    bool SameAsDrawnAnew() {
        ++number;
        DrawFrame(compositor, frame, backdrop, number, keeping);
        PixmanCompositor fresh;
        DrawFrame(fresh, reference, backdrop, number, Keeping::Nothing);
        return Pixels(frame) == Pixels(reference);
    }

    SDL_Surface* frame;
    SDL_Surface* reference;
    SDL_Renderer* renderer;
    std::vector<SDL_Texture*> textures;
    PixmanCompositor compositor;
    // Writes a picture's pixels behind the compositor's back (which no picture's owner does).
    static void Overwrite(SDL_Texture* picture) {
        void* pixels = nullptr;
        int pitch = 0;
        int height = 0;
        ASSERT_EQ(SDL_QueryTexture(picture, nullptr, nullptr, nullptr, &height), 0);
        ASSERT_EQ(SDL_LockTexture(picture, nullptr, &pixels, &pitch), 0);
        std::fill_n(static_cast<Uint32*>(pixels), static_cast<std::size_t>(pitch / 4) * height,
                    0xff0000ffu);
        SDL_UnlockTexture(picture);
    }

    Backdrop backdrop;
    int number = 0;
    Keeping keeping = Keeping::Both;
};

class KeptBackdropTest : public KeptBackdropFixture, public ::testing::WithParamInterface<Keeping> {
protected:
    KeptBackdropTest() { keeping = GetParam(); }
};

// Whatever a frame changes in its backdrop, the frame is what drawing it anew gives, from the
// frame that changes it on.
TEST_P(KeptBackdropTest, AChangedBackdropIsDrawnAnew) {
    struct Change {
        const char* what;
        std::function<void(Backdrop&)> change;
    };
    const std::vector<Change> changes = {
        {"moved by a pixel", [](Backdrop& b) { b.spotAt.x += 1; }},
        {"tinted",
         [](Backdrop& b) {
             b.spotTint = {1, 0.5f, 0.5f, 0.8f};
         }},
        {"turned", [](Backdrop& b) { b.spotTurn = 5; }},
        {"clipped", [](Backdrop& b) { b.clipped = true; }},
        {"sampled at the nearest pixel",
         [](Backdrop& b) { b.spotFilter = platform::Filter::Nearest; }},
        {"another clear colour",
         [](Backdrop& b) {
             b.clear = {0.6f, 0.1f, 0.1f, 1};
         }},
        {"another picture",
         [this](Backdrop& b) { b.spot = Texture(SolidPicture(16, 16, 20, 30, 220, 200)); }},
    };
    for (int frames = 0; frames < 4; ++frames) {
        EXPECT_TRUE(SameAsDrawnAnew()) << "still frame " << frames;
    }
    for (const Change& change : changes) {
        change.change(backdrop);
        for (int frames = 0; frames < 4; ++frames) {
            EXPECT_TRUE(SameAsDrawnAnew()) << change.what << ", frame " << frames;
        }
    }
}

// A picture freed and another made in its place (which may get the freed one's address) is
// another picture, not the one kept.
TEST_P(KeptBackdropTest, APictureMadeWhereAFreedOneWasIsDrawnAnew) {
    for (int frames = 0; frames < 3; ++frames) {
        ASSERT_TRUE(SameAsDrawnAnew());
    }
    for (const Uint8 blue : {250, 10, 120}) {
        SDL_Surface* picture = SolidPicture(16, 16, 20, 30, blue, 200);
        SDL_Texture* freed = backdrop.spot;
        SDL_DestroyTexture(freed);
        std::erase(textures, freed);
        backdrop.spot = Texture(picture);
        for (int frames = 0; frames < 3; ++frames) {
            EXPECT_TRUE(SameAsDrawnAnew()) << "blue " << int{blue} << ", frame " << frames;
        }
    }
}

// Once the same backdrop was drawn twice, later frames copy its kept pixels: pixels written
// into a picture behind its back (which no picture's owner does) do not show.
TEST_P(KeptBackdropTest, TheSameBackdropIsCopiedFromTheKeptPixels) {
    for (int frames = 0; frames < 4; ++frames) {
        ASSERT_TRUE(SameAsDrawnAnew());
    }
    const std::vector<std::uint8_t> kept = Pixels(frame);
    Overwrite(backdrop.background);
    Overwrite(backdrop.spot);
    --number;  // the same frame again, front picture and all
    EXPECT_FALSE(SameAsDrawnAnew());
    EXPECT_EQ(Pixels(frame), kept);
}

// A backdrop that blends only a small picture over its background (here under a sixteenth of
// the frame) is drawn anew every frame: keeping a frame-sized copy to save so little blending
// is not worth its memory. Pixels written into its picture behind its back show at once.
TEST_P(KeptBackdropTest, ABackdropThatBlendsLittleIsNotKept) {
    backdrop.spotAt = {10, 12, 8, 8};
    for (int frames = 0; frames < 3; ++frames) {
        ASSERT_TRUE(SameAsDrawnAnew());
    }
    const std::vector<std::uint8_t> before = Pixels(frame);
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(backdrop.background, nullptr, &pixels, &pitch), 0);
    std::fill_n(static_cast<Uint32*>(pixels), static_cast<std::size_t>(pitch / 4) * 8, 0xff0000ffu);
    SDL_UnlockTexture(backdrop.background);
    --number;
    EXPECT_TRUE(SameAsDrawnAnew());
    EXPECT_NE(Pixels(frame), before);
}

// A spot that moves every third frame, after a still background: each frame is what drawing it
// anew gives, whether the spot is kept, drawn over the kept background, or both are drawn.
TEST_P(KeptBackdropTest, AStepStillOnlyNowAndThenIsDrawnAsItIs) {
    for (int frames = 0; frames < 12; ++frames) {
        if (frames % 3 == 0) {
            backdrop.spotAt.x += 1;
        }
        EXPECT_TRUE(SameAsDrawnAnew()) << "frame " << frames;
    }
}

// A picture lying still after the bottom layer is kept with it when it blends over a quarter of
// the frame (a large glow), and drawn over the kept bottom layer each frame when it is small:
// a frame-sized copy is not worth saving so little blending.
TEST_F(KeptBackdropFixture, AStillPictureAfterTheBottomLayerIsKeptOnlyWhenLarge) {
    struct Case {
        const char* what;
        SDL_FRect spotAt;
        bool kept;
    };
    const Case cases[] = {
        {"small", {10, 12, 16, 16}, false},
        {"large", {2, 2, 40, 36}, true},
    };
    keeping = Keeping::BackgroundAtTheBottom;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backdrop.spot = Texture(SolidPicture(16, 16, 200, 30, 60, 160));
        backdrop.spotAt = c.spotAt;
        for (int frames = 0; frames < 4; ++frames) {
            ASSERT_TRUE(SameAsDrawnAnew());
        }
        const std::vector<std::uint8_t> before = Pixels(frame);
        Overwrite(backdrop.spot);
        --number;  // the same frame again
        EXPECT_EQ(SameAsDrawnAnew(), !c.kept);
        EXPECT_EQ(Pixels(frame) == before, c.kept);
    }
}

INSTANTIATE_TEST_SUITE_P(Keeping, KeptBackdropTest,
                         ::testing::Values(Keeping::Both, Keeping::WholeFrame),
                         [](const ::testing::TestParamInfo<Keeping>& keeping) {
                             return keeping.param == Keeping::Both ? std::string("bottom_layer")
                                                                   : std::string("whole_frame");
                         });

// ---- the renderer's bottom layer -------------------------------------------------------------

// The same scene three times, its backdrop pictures in the bottom layer or in the middle layer
// (kept either way while they lie still), or in the middle layer drawn every frame, keeping
// nothing; nothing else is in either, so all draw the same.
class BottomLayerTest : public ::testing::Test {
protected:
    struct Scene {
        explicit Scene(const std::string& layer, bool keepNothing = false)
            : engine(TestEngineOptions{.assets = "tests/data/render",
                                       .drawHeadless = true,
                                       .screenWidth = 160,
                                       .screenHeight = 90}) {
            platform::SceneObject& camera = engine->CreateObject("WorldCamera");
            camera.SetPosition({0, 0, -10});
            camera.Add<platform::Camera>().SetOrthographicSize(5);
            background = &Add("Background", "square", layer, {0, 0, 0}, 20, {0.3f, 0.6f, 1, 1});
            // Large enough (36 pixels a side) for its blending to be worth keeping the layer.
            spot = &Add("Spot", "halves", layer, {-2, 1, 0}, 4, {1, 1, 1, 0.7f});
            front = &Add("Front", "bar", "default", {0, -1, 0}, 1, {1, 0.9f, 0.2f, 1});
            if (keepNothing) {
                engine->System<platform::Renderer>()->KeepNoBackdrop();
            }
        }
        platform::SceneObject& Add(const std::string& name, const std::string& picture,
                                   const std::string& layer, platform::Vec3 at, float scale,
                                   Color color) {
            platform::SceneObject& object = engine->CreateObject(name);
            object.SetPosition(at);
            object.SetLocalScale({scale, scale, 1});
            auto& drawer = object.Add<platform::SpriteDrawer>();
            drawer.SetSprite(engine->GetAssets().Get<platform::Sprite>(picture));
            drawer.SetColor(color);
            drawer.SetLayer(layer);
            return object;
        }
        std::vector<std::uint8_t> Frame() {
            engine->Frame(1.0 / 60);
            auto frame = engine->System<platform::ScreenCapture>()->LastFrame();
            return frame ? frame->rgba : std::vector<std::uint8_t>{};
        }

        TestEngine engine;
        platform::SceneObject* background;
        platform::SceneObject* spot;
        platform::SceneObject* front;
    };
};

TEST_F(BottomLayerTest, AKeptBottomLayerDrawsWhatDrawingItEveryFrameDraws) {
    Scene kept("bottom");
    Scene still("middle");
    Scene drawn("middle", true);
    struct Change {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const std::vector<Change> changes = {
        {"still", [](Scene&) {}},
        {"the spot moved",
         [](Scene& s) {
             s.spot->SetPosition({-1.5f, 1, 0});
         }},
        {"the spot turned", [](Scene& s) { s.spot->SetLocalRotation(40); }},
        {"the spot faded",
         [](Scene& s) {
             s.spot->Get<platform::SpriteDrawer>()->SetColor({1, 1, 1, 0.3f});
         }},
        {"the spot hidden", [](Scene& s) { s.spot->Hide(); }},
        {"the spot shown again", [](Scene& s) { s.spot->Show(); }},
        {"the background's picture changed",
         [](Scene& s) {
             s.background->Get<platform::SpriteDrawer>()->SetSprite(
                 s.engine->GetAssets().Get<platform::Sprite>("halves"));
         }},
    };
    int frame = 0;
    for (const Change& change : changes) {
        for (Scene* scene : {&kept, &still, &drawn}) {
            change.change(*scene);
        }
        // Long enough for exact rasters (a few frames still) and for the backdrop to be kept.
        for (int frames = 0; frames < 12; ++frames, ++frame) {
            std::vector<std::vector<std::uint8_t>> drawings;
            for (Scene* scene : {&kept, &still, &drawn}) {
                scene->front->SetPosition({-3 + 0.1f * static_cast<float>(frame), -1, 0});
                drawings.push_back(scene->Frame());
            }
            ASSERT_FALSE(drawings[2].empty());
            EXPECT_EQ(drawings[0], drawings[2])
                << change.what << ", bottom layer, frame " << frames;
            EXPECT_EQ(drawings[1], drawings[2])
                << change.what << ", middle layer, frame " << frames;
        }
    }
}

// One picture still at four sizes, the most the picture cache follows, all in the bottom layer,
// and then at a fifth: a size asked for in a frame is not freed for another in that frame,
// since the layer is drawn after everything in it was asked for.
TEST_F(BottomLayerTest, APictureAtAnotherSizeInAKeptBottomLayerFreesNoSizeItDraws) {
    Scene kept("bottom");
    Scene drawn("middle");
    std::vector<platform::SceneObject*> fifths;
    for (Scene* scene : {&kept, &drawn}) {
        for (int size = 0; size < 5; ++size) {
            platform::SceneObject& square = scene->Add(
                "Stripes" + std::to_string(size), "stripes", scene == &kept ? "bottom" : "middle",
                {-6 + 2.5f * static_cast<float>(size), 2, 0}, 40 + 8 * static_cast<float>(size),
                {1, 0.5f, 0.2f, 1});
            if (size == 4) {
                square.Hide();
                fifths.push_back(&square);
            }
        }
    }
    for (int frame = 0; frame < 24; ++frame) {
        if (frame == 12) {
            for (platform::SceneObject* fifth : fifths) {
                fifth->Show();
            }
        }
        const std::vector<std::uint8_t> a = kept.Frame();
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a, drawn.Frame()) << "frame " << frame;
    }
}

}  // namespace
