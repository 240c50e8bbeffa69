#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "engine/core/FrameDemand.h"
#include "engine/core/Time.h"
#include "engine/graphics/Renderer.h"
#include "platform/common/DesktopPlatform.h"
#include "platform/common/FramePacer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/TempFolder.h"

using namespace zb;

TEST(FramePacing, AHighRequestIsCappedAtTheDisplayRate) {
    EXPECT_EQ(FramePacer::FrameCap(300, 60), 60);
    EXPECT_EQ(FramePacer::FrameCap(300, 144), 144);
    EXPECT_EQ(FramePacer::FrameCap(300, 0), 60);
    EXPECT_EQ(FramePacer::FrameCap(30, 60), 30);
    EXPECT_EQ(FramePacer::FrameCap(0, 75), 75);
}

TEST(FramePacing, TheNextFrameComesWhenTheSceneNeedsIt) {
    using Pace = FrameDemand::Pace;
    const double never = FrameDemand::Never, full = 1.0 / 60, ambient = 1.0 / FrameDemand::AmbientFrameRate;
    struct Case {
        Pace pace;
        double period, wakeIn, delay;
    } cases[] = {
        {Pace::Full, full, never, full},
        {Pace::Full, full, 2.0, full},
        {Pace::Ambient, full, never, ambient},
        {Pace::Ambient, 1.0 / 10, never, 1.0 / 10},  // a display slower than the ambient rate
        {Pace::Ambient, full, 0.02, 0.02},           // a timer before the next ambient frame
        {Pace::Timed, full, 4.5, 4.5},
        {Pace::Timed, full, 0.001, full},            // never faster than the display
        {Pace::Timed, full, -1.0, full},             // a wake-up already past: the next frame at once
        {Pace::InputOnly, full, never, never},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(FramePacer::NextFrameDelay(c.pace, c.period, c.wakeIn), c.delay)
            << static_cast<int>(c.pace) << " " << c.wakeIn;
    }
}

// The loop's clock through a few frames as the window and the page run them: a still scene waits for input,
// input is answered at once (but not faster than the display), and a timed wait's frame ends the wait.
TEST(FramePacing, APacerRunsFramesOnlyWhenTheSceneOrTheChildNeedsThem) {
    Time::Reset();
    const double period = 1.0 / 60;
    FramePacer pacer;
    FrameDemand demand;
    ASSERT_TRUE(pacer.IsDue(0.0));
    EXPECT_DOUBLE_EQ(pacer.StartFrame(10.0), 0.0);  // the first frame has no step
    demand.BeginFrame(Time::PreciseTime());          // nothing asked: input only
    pacer.FinishFrame(&demand, period, 10.001);
    EXPECT_EQ(pacer.SecondsUntilNextFrame(10.5), FrameDemand::Never);
    EXPECT_FALSE(pacer.IsDue(1000.0));

    pacer.NoteInput(period);  // a touch at once: answered, though not faster than the display
    EXPECT_FALSE(pacer.IsDue(10.005));
    EXPECT_TRUE(pacer.IsDue(10.0 + period));
    EXPECT_DOUBLE_EQ(pacer.StartFrame(20.0), 0.1);  // a touch long after: one ordinary step

    demand.BeginFrame(Time::PreciseTime());
    demand.WakeAt(Time::PreciseTime() + 3.0);  // a timed wait of 3 s
    pacer.FinishFrame(&demand, period, 20.002);
    EXPECT_NEAR(pacer.SecondsUntilNextFrame(20.002), 2.998, 1e-9);
    EXPECT_FALSE(pacer.IsDue(22.9));
    ASSERT_TRUE(pacer.IsDue(23.0));
    EXPECT_NEAR(pacer.StartFrame(23.0), 3.0, 1e-9);  // the whole wait, so it ends

    demand.BeginFrame(Time::PreciseTime());
    demand.Ambient();
    pacer.FinishFrame(&demand, period, 23.003);
    EXPECT_NEAR(pacer.SecondsUntilNextFrame(23.0), 1.0 / FrameDemand::AmbientFrameRate, 1e-9);
}

// The page's loop: the browser calls once a display frame, and the frame nearest its due time runs. A call a
// little ahead of the time runs the frame of that time, so a timed wait ends in it (no frame more a display
// frame later) and ambient frames keep an even step whatever moment in its display frame the browser calls.
TEST(FramePacing, ThePageRunsEachFrameInTheDisplayFrameNearestItsTime) {
    Time::Reset();
    const double period = 1.0 / 60, ambient = 1.0 / FrameDemand::AmbientFrameRate;
    FramePacer pacer;
    FrameDemand demand;
    double step = -1;
    ASSERT_TRUE(pacer.StartFrameInDisplayFrame(1.0, period, step));
    demand.BeginFrame(Time::PreciseTime());
    demand.WakeAt(Time::PreciseTime() + 0.05);  // a wait of 50 ms
    pacer.FinishFrame(&demand, period, 1.001);
    // The browser calls 4 ms before each display frame of the loop's clock.
    EXPECT_FALSE(pacer.StartFrameInDisplayFrame(1.0 + period - 0.004, period, step));
    EXPECT_FALSE(pacer.StartFrameInDisplayFrame(1.0 + 2 * period - 0.004, period, step));
    ASSERT_TRUE(pacer.StartFrameInDisplayFrame(1.05 - 0.004, period, step));
    EXPECT_NEAR(step, 0.05, 1e-9);  // the whole wait: it ends in this frame

    // Ambient frames, the browser calling 1 to 8 ms ahead of the display frames, by a different time each
    // frame: every fourth call runs one, a fifteenth of a second on from the last.
    const double ahead[] = {0.008, 0.002, 0.006, 0.001, 0.007};
    double now = 1.05;
    int calls = 0;
    for (int frame = 0; frame < 5; ++frame) {
        demand.BeginFrame(Time::PreciseTime());
        demand.Ambient();
        pacer.FinishFrame(&demand, period, now + 0.002);
        bool ran = false;
        while (!ran) {
            now += period;
            ++calls;
            ran = pacer.StartFrameInDisplayFrame(now - ahead[frame], period, step);
        }
        EXPECT_NEAR(step, ambient, 1e-9) << frame;
    }
    EXPECT_EQ(calls, 5 * 4);
}

TEST(HeadlessPlatform, FoldersLanguageAndRecordedServices) {
    TempFolder folder;
    Options options;
    options.dataDir = folder / "data";
    options.systemLanguage = "pl_PL";
    HeadlessPlatform platform(options, folder / "res");
    EXPECT_TRUE(platform.FoldersReady());
    EXPECT_EQ(platform.DataFolder(), folder / "data");
    EXPECT_EQ(platform.CacheFolder(), folder / "data/cache");
    struct stat info {};
    ASSERT_EQ(lstat(platform.CacheFolder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(platform.SystemLanguage(), "pl");
    EXPECT_EQ(platform.VersionLabel(), ZB_VERSION);

    EXPECT_TRUE(platform.OpenURL("https://tamblewick.example"));
    EXPECT_FALSE(platform.OpenURL("file:///etc/passwd"));
    EXPECT_EQ(platform.OpenedLinks(), std::vector<std::string>{"https://tamblewick.example"});
    platform.KeepScreenAwake(true);
    EXPECT_TRUE(platform.ScreenKeptAwake());
    ASSERT_NE(platform.GetRenderer(), nullptr);
    EXPECT_EQ(platform.GetRenderer()->OutputSize(), Vector2(1920, 1080));
}

TEST(HeadlessPlatform, WithoutALanguageItSeesEnglish) {
    TempFolder folder;
    Options options;
    options.dataDir = folder.Path();
    HeadlessPlatform platform(options, folder.Path());
    EXPECT_EQ(platform.SystemLanguage(), "en");
}

TEST(CacheFolder, ALinkInItsPlaceIsReplacedNotFollowed) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "elsewhere");
    std::filesystem::create_directory_symlink(folder / "elsewhere", folder / "cache");
    ASSERT_TRUE(DesktopPlatform::PrepareCacheFolder(folder / "cache"));
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "cache"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "cache"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "elsewhere"));
    // A loose permission on an existing folder is tightened.
    chmod((folder / "cache").c_str(), 0755);
    ASSERT_TRUE(DesktopPlatform::PrepareCacheFolder(folder / "cache"));
    struct stat info {};
    ASSERT_EQ(lstat((folder / "cache").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

#ifdef __linux__
// Mesa's software rasterizer gets at most SdlPlatform::SoftwareGlThreads threads on a computer of more cores;
// a number the user set is kept, and fewer cores keep Mesa's own count (one a core).
TEST(SoftwareGlThreads, AtMostFourUnlessTheUserChose) {
    const char* before = std::getenv("LP_NUM_THREADS");
    const std::string kept = before != nullptr ? before : "";
    struct Case {
        const char* userSet;  // nullptr: not set
        int cores;
        const char* after;    // nullptr: still not set
    } cases[] = {
        {nullptr, 13, "4"},
        {nullptr, 4, nullptr},
        {nullptr, 2, nullptr},
        {"13", 13, "13"},
        {"1", 13, "1"},
    };
    for (const Case& c : cases) {
        if (c.userSet != nullptr) {
            setenv("LP_NUM_THREADS", c.userSet, 1);
        } else {
            unsetenv("LP_NUM_THREADS");
        }
        SdlPlatform::LimitSoftwareGlThreads(c.cores);
        const char* after = std::getenv("LP_NUM_THREADS");
        EXPECT_EQ(after == nullptr ? std::string("(not set)") : std::string(after),
                  c.after == nullptr ? std::string("(not set)") : std::string(c.after))
            << (c.userSet != nullptr ? c.userSet : "(not set)") << ", " << c.cores << " cores";
    }
    if (before != nullptr) {
        setenv("LP_NUM_THREADS", kept.c_str(), 1);
    } else {
        unsetenv("LP_NUM_THREADS");
    }
}
#endif
