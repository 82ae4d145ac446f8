#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/audio/ClipDecoder.h"
#include "platform/audio/MixerOutput.h"
#include "platform/core/Log.h"
#include "tests/scenes/RevealFixture.h"

using platform::Clip;
using platform::ClipRef;
using platform::DecodeClip;
using platform::Log;
using platform::MixBus;
using platform::MixerOutput;
using platform::PcmSamples;
using platform::RecordedEvent;

namespace {

class LoudestMomentTest : public RevealTest {
protected:
    void SetUp() override { StartPlaying(); }

    // The clips that started on the frame of the fourth tap: the loudest moment of the game.
    std::vector<ClipRef> FourthTapClips() {
        const double tap = OpenFrontEgg();
        std::vector<ClipRef> clips;
        for (const RecordedEvent& event : game->GetRecorder().OfKind("sound")) {
            if (std::abs(event.t - created - tap) < kFrame / 2) {
                clips.push_back(game->GetAssets().Get<Clip>(event.Text("clip")));
            }
        }
        return clips;
    }
};

// The fourth tap's clips played together on the sound device (SDL's disk driver records what
// the device is given): loud, and not one sample at full scale.
TEST_F(LoudestMomentTest, TheFourthTapNeverClipsOnTheSoundDevice) {
    const std::vector<ClipRef> clips = FourthTapClips();
    ASSERT_GE(clips.size(), 3u) << "the reveal starts several sounds at once";

    // Added up plainly, the clips pass full scale: the mix has to make room.
    std::vector<float> sum;
    for (const ClipRef& clip : clips) {
        std::string error;
        const PcmSamples pcm = DecodeClip(clip->Bytes(), error);
        ASSERT_TRUE(pcm) << error;
        sum.resize(std::max(sum.size(), pcm->Frames() * 2), 0.0f);
        for (std::size_t i = 0; i < pcm->Frames() * 2; ++i) {
            sum[i] += pcm->At(i / 2, static_cast<int>(i % 2));
        }
    }
    float plainPeak = 0;
    for (float s : sum) {
        plainPeak = std::max(plainPeak, std::fabs(s));
    }
    EXPECT_GT(plainPeak, 1.0f);

    const std::string file = game->Options().dataDir + "/mix.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    Log log;
    log.SetQuiet(true);
    double longest = 0;
    {
        MixerOutput output(log);
        ASSERT_TRUE(output.IsOpen());
        for (const ClipRef& clip : clips) {
            output.Play(*clip);
            longest = std::max(longest, clip->Seconds());
        }
        // The disk driver takes the sound at the pace of a real device.
        std::this_thread::sleep_for(std::chrono::duration<double>(longest + 0.3));
    }
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        samples.push_back(sample);
    }
    ASSERT_GT(samples.size(), static_cast<std::size_t>(longest * MixBus::kRate)) << file;
    int atFullScale = 0;
    int peak = 0;
    for (std::int16_t s : samples) {
        atFullScale += s >= 32767 || s <= -32767 ? 1 : 0;
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_EQ(atFullScale, 0);
    EXPECT_GT(peak, 16000) << "the loudest moment is still loud";
}

}  // namespace
