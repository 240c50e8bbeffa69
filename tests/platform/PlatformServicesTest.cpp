#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "engine/render/Renderer.h"
#include "platform/common/DesktopPlatform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/TempFolder.h"

using namespace zb;

TEST(FramePacing, AHighRequestIsCappedAtTheDisplayRate) {
    EXPECT_EQ(SdlPlatform::FrameCap(300, 60), 60);
    EXPECT_EQ(SdlPlatform::FrameCap(300, 144), 144);
    EXPECT_EQ(SdlPlatform::FrameCap(300, 0), 60);
    EXPECT_EQ(SdlPlatform::FrameCap(30, 60), 30);
    EXPECT_EQ(SdlPlatform::FrameCap(0, 75), 75);
}

TEST(FramePacing, TheNextFrameComesWhenTheSceneNeedsIt) {
    using Pace = FrameDemand::Pace;
    const double never = FrameDemand::Never, full = 1.0 / 60, ambient = 1.0 / 30;
    struct Case {
        Pace pace;
        double period, wakeIn, delay;
    } cases[] = {
        {Pace::Full, full, never, full},
        {Pace::Full, full, 2.0, full},
        {Pace::Ambient, full, never, ambient},
        {Pace::Ambient, 1.0 / 20, never, 1.0 / 20},  // a display slower than the ambient rate
        {Pace::Ambient, full, 0.02, 0.02},           // a timer before the next ambient frame
        {Pace::Timed, full, 4.5, 4.5},
        {Pace::Timed, full, 0.001, full},            // never faster than the display
        {Pace::Timed, full, -1.0, full},             // a wake-up already past: the next frame at once
        {Pace::InputOnly, full, never, never},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(SdlPlatform::NextFrameDelay(c.pace, c.period, c.wakeIn), c.delay)
            << static_cast<int>(c.pace) << " " << c.wakeIn;
    }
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
