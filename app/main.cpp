/*
 * Runs the app from the command line and turns the outcome into an exit status: 0 after printing
 * help, 2 with the usage text for a bad argument, 1 for another standard exception, otherwise
 * RunApp's result.
 */
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/App.h"

#ifdef __ANDROID__
// On Android SDL's activity starts the game: this main becomes the SDL_main it calls.
#include <SDL_main.h>
#endif

int main(int argc, char** argv) {
    try {
        const AppOptions options = ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::fputs(AppUsage().c_str(), stdout);
            return 0;
        }
        return RunApp(options);
    } catch (const std::invalid_argument& error) {
        // std::invalid_argument is itself a std::exception, so its handler has to come first.
        std::fprintf(stderr, "surprise-eggs: %s\n%s", error.what(), AppUsage().c_str());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "surprise-eggs: %s\n", error.what());
        return 1;
    }
}
