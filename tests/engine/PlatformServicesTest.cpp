/*
 * Checks the pieces that stand between SDL and the game: which URLs may be opened, the language
 * taken from a locale, and how events become pause changes or key presses. AppLifecycle and
 * AppKeys each take an SDL_Event in HandleEvent, return whether it had an effect, and pass the
 * outcome to their listeners. The events are built by hand from zeroed structs, so no window or
 * event queue is needed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include <vector>

#include "engine/AppKeys.h"
#include "engine/AppLifecycle.h"
#include "engine/HeadlessPlatformServices.h"
#include "engine/SdlPlatformServices.h"

namespace slidefall {
namespace {

TEST(PlatformServicesTest, OnlyWebPagesMayBeOpened) {
    struct Case {
        const char* url;
        bool web;
    };
    // The scheme matches in either case, something must follow its slashes, and a space or line
    // break later in the text refuses the URL.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"", false},
        {"ftp://example.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWebUrl(c.url), c.web) << c.url;
}

TEST(PlatformServicesTest, HeadlessPlatformRecordsPagesAndVibrations) {
    HeadlessPlatformServices platform(540, 960, 0.0f, "zh");
    EXPECT_EQ(platform.SystemLanguage(), "zh");
    EXPECT_TRUE(platform.OpenUrl("https://example.org/privacy"));
    // A refused URL returns false and is not recorded: the list below still holds just the first
    // one.
    EXPECT_FALSE(platform.OpenUrl("file:///tmp/x"));
    EXPECT_EQ(platform.OpenedUrls(), std::vector<std::string>{"https://example.org/privacy"});
    platform.Vibrate(300, 200);
    EXPECT_EQ(platform.VibrationCount(), 1);
    const ScreenInfo screen = platform.Screen();
    EXPECT_EQ(screen.pixelWidth, 540);
    EXPECT_EQ(screen.safeArea.height, 960.0f);
}

TEST(PlatformServicesTest, LanguageIsTheLowerCaseLanguageOfTheLocale) {
    EXPECT_EQ(LanguageOfLocale("zh"), "zh");
    EXPECT_EQ(LanguageOfLocale("EN"), "en");
    // The part from the underscore on is dropped. Empty, null and the C locale name no language
    // and fall back to en.
    EXPECT_EQ(LanguageOfLocale("pt_BR"), "pt");
    EXPECT_EQ(LanguageOfLocale(""), "en");
    EXPECT_EQ(LanguageOfLocale(nullptr), "en");
    EXPECT_EQ(LanguageOfLocale("C"), "en");
}

SDL_Event WindowEvent(Uint8 which) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    return event;
}

SDL_Event AppEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

TEST(AppLifecycleTest, MinimisingAndBackgroundEventsPauseOnceAndResumeOnce) {
    AppLifecycle lifecycle;
    std::vector<bool> heard;
    lifecycle.AddListener([&](bool paused) { heard.push_back(paused); });
    // HandleEvent returns true when the paused state changes, so the second event of each pair
    // returns false and tells the listener nothing.
    EXPECT_TRUE(lifecycle.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)));
    EXPECT_FALSE(lifecycle.HandleEvent(WindowEvent(SDL_WINDOWEVENT_HIDDEN)));
    EXPECT_TRUE(lifecycle.IsPaused());
    EXPECT_TRUE(lifecycle.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED)));
    EXPECT_FALSE(lifecycle.HandleEvent(WindowEvent(SDL_WINDOWEVENT_SHOWN)));
    EXPECT_FALSE(lifecycle.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MOVED)));
    // The two background events together add a single true to heard, and the return to the
    // foreground a single false.
    lifecycle.HandleEvent(AppEvent(SDL_APP_WILLENTERBACKGROUND));
    lifecycle.HandleEvent(AppEvent(SDL_APP_DIDENTERBACKGROUND));
    lifecycle.HandleEvent(AppEvent(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
}

TEST(AppLifecycleTest, LosingTheFocusPausesUntilItComesBack) {
    AppLifecycle lifecycle;
    std::vector<bool> heard;
    lifecycle.AddListener([&](bool paused) { heard.push_back(paused); });
    EXPECT_TRUE(lifecycle.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)));
    EXPECT_TRUE(lifecycle.IsPaused());
    EXPECT_FALSE(lifecycle.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED))) << "already paused";
    // The pause is one state, not a count of reasons: after two pausing events, one FOCUS_GAINED
    // ends it.
    EXPECT_TRUE(lifecycle.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)));
    EXPECT_FALSE(lifecycle.IsPaused());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// Sets the key symbol and leaves the scancode zero, so the mapping has to go by keysym.sym.
SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}

TEST(AppKeysTest, EscapeAndBackAreBackMIsSoundRIsRestartAndShortcutsAndRepeatsAreNot) {
    struct Case {
        SDL_Event event;
        std::optional<AppKey> key;
    };
    // Shift leaves a key usable while Ctrl or Alt turns it off; repeats of a held key and key
    // releases are ignored too.
    const Case cases[] = {
        {KeyDown(SDLK_ESCAPE), AppKey::Back},
        {KeyDown(SDLK_AC_BACK), AppKey::Back},
        {KeyDown(SDLK_m), AppKey::Sound},
        {KeyDown(SDLK_r), AppKey::Restart},
        {KeyDown(SDLK_r, KMOD_LSHIFT), AppKey::Restart},
        {KeyDown(SDLK_r, KMOD_LCTRL), std::nullopt},
        {KeyDown(SDLK_m, KMOD_LALT), std::nullopt},
        {KeyDown(SDLK_ESCAPE, KMOD_NONE, 1), std::nullopt},
        {KeyDown(SDLK_p), std::nullopt},
        {AppEvent(SDL_KEYUP), std::nullopt},
    };
    for (const Case& c : cases) {
        // A new AppKeys per case keeps heard to what this one event produced: one key or none.
        AppKeys keys;
        std::vector<AppKey> heard;
        keys.AddListener([&](AppKey key) { heard.push_back(key); });
        EXPECT_EQ(keys.HandleEvent(c.event), c.key.has_value()) << c.event.key.keysym.sym;
        EXPECT_EQ(heard, c.key ? std::vector<AppKey>{*c.key} : std::vector<AppKey>{})
            << c.event.key.keysym.sym;
    }
}

TEST(AppKeysTest, AKeyTheClaimUsesReachesNoListener) {
    AppKeys keys;
    std::vector<AppKey> heard;
    keys.AddListener([&](AppKey key) { heard.push_back(key); });
    // The claim returns true for a key it uses up. Back stops there, while Sound is declined and
    // goes on to the listener.
    keys.SetClaim([](AppKey key) { return key == AppKey::Back; });
    keys.Press(AppKey::Back);
    keys.Press(AppKey::Sound);
    EXPECT_EQ(heard, std::vector<AppKey>{AppKey::Sound});
}

}  // namespace
}  // namespace slidefall
