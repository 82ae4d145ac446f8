#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/sdl/ComposeTable.h"
#include "platform/backend/sdl/SdlWindow.h"

using platform::EmptyComposeTable;
using platform::SdlWindow;

namespace {

std::optional<std::string> ComposeFile() {
    const char* value = std::getenv("XCOMPOSEFILE");
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void SetComposeFile(const std::optional<std::string>& value) {
    if (value) {
        setenv("XCOMPOSEFILE", value->c_str(), 1);
    } else {
        unsetenv("XCOMPOSEFILE");
    }
}

}  // namespace

// The table is empty only while SDL starts, and only where the user named none; a table the
// user names (even an empty name) is theirs throughout.
TEST(ComposeTableTest, IsEmptyWhileItLivesUnlessTheUserNamesOneAndIsAsBeforeAfterwards) {
    const std::optional<std::string> saved = ComposeFile();
    struct Case {
        std::optional<std::string> user;
        std::optional<std::string> during;
    };
    const Case cases[] = {
        {std::nullopt, "/dev/null"},
        {"/home/someone/.XCompose", "/home/someone/.XCompose"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SetComposeFile(c.user);
        {
            const EmptyComposeTable table;
            EXPECT_EQ(ComposeFile(), c.during) << c.user.value_or("(unset)");
        }
        EXPECT_EQ(ComposeFile(), c.user) << c.user.value_or("(unset)");
    }
    SetComposeFile(saved);
}

// A window leaves the environment as it found it, so what the game starts later (a browser
// for a store page) keeps the user's own compose table.
TEST(ComposeTableTest, AWindowLeavesTheEnvironmentAsItFoundIt) {
    const std::optional<std::string> saved = ComposeFile();
    unsetenv("XCOMPOSEFILE");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(64, 36, "compose");
    EXPECT_EQ(ComposeFile(), std::nullopt);
    window.reset();
    SetComposeFile(saved);
}
