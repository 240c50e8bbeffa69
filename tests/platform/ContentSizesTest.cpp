// The content builder's table of sizes (tools/content/sizes.py) against the game's own readers of the files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/ContentSizes.h"
#include "engine/graphics/Bitmap.h"
#include "platform/common/SdlImages.h"
#include "platform/common/SoundFileLength.h"
#include "support/TempFolder.h"

using namespace zb;

namespace {

// What the table says of each picture and clip below `root` that it should answer for, against what the
// game reads from the file: one line for each that differs or is missing.
std::vector<std::string> Disagreements(const std::string& root) {
    // The root is static state used by the lookups below, so it is replaced before returning;
    // otherwise later lookups would still go to this folder.
    ContentSizes::SetRoot(root);
    std::vector<std::string> found;
    std::error_code error;
    // With an error code the walk reports trouble through it instead of throwing, and a failed
    // step turns the iterator into the end one.
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(".")) {
            // Skipping the entry alone would still let the walk go down into a hidden folder, so
            // descent is turned off before the next step.
            it.disable_recursion_pending();  // the builder's own bookkeeping
            continue;
        }
        // The table is asked by path below the root with forward slashes, such as UI/p.png.
        const std::string file = std::filesystem::relative(it->path(), root).generic_string();
        // The file's size goes along with each question to the table. A folder has no size to ask
        // for, so it gets 0.
        const uintmax_t bytes = it->is_regular_file() ? it->file_size() : 0;
        if (name.ends_with(".png")) {
            int width = 0, height = 0, readWidth = 0, readHeight = 0;
            // A picture counts as wrong when the table has no answer, when the game cannot read
            // it, or when either side differs. The order matters, as the sizes are compared only
            // after both calls have filled them.
            if (!ContentSizes::PictureSize(file, bytes, width, height) ||
                !SdlImages::ReadSize(it->path().string(), readWidth, readHeight) || width != readWidth ||
                height != readHeight) {
                found.push_back(file);
            }
        } else if (name.ends_with(".ogg")) {
            double seconds = -1;
            if (!ContentSizes::SoundSeconds(file, bytes, seconds) ||
                seconds != SoundFileLength::Seconds(it->path().string())) {
                found.push_back(file);
            }
        }
    }
    ContentSizes::SetRoot("");
    return found;
}

// Puts the builder's folder first on Python's import path and has its sizes module write the table
// for the given folder. The result is false when Python or the script exits with an error.
bool WriteTable(const std::string& folder) {
    const std::string command = "/usr/bin/python3 -c \"import sys; sys.path.insert(0, '" ZB_SOURCE_DIR
                                "/tools/content'); import sizes; sizes.write('" +
                                folder + "')\"";
    return std::system(command.c_str()) == 0;
}

// The status tells whether sox could make the clip; callers assert on it, since the later checks
// need the file.
bool MakeOgg(const std::string& path, int rate, double seconds) {
    const std::string command = "sox -q -n -r " + std::to_string(rate) + " -c 1 '" + path + "' synth " +
                                std::to_string(seconds) + " sine 440";
    return std::system(command.c_str()) == 0;
}

} // namespace

TEST(ContentSizes, TheBuiltContentsTableGivesWhatTheGameReadsFromEveryPictureAndClip) {
    std::vector<std::string> wrong = Disagreements(ZB_RESOURCES_DIR);
    // The message is put together only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " files differ or are missing, the first: " << wrong.front();
}

TEST(ContentSizes, TheBuilderLeavesOutWhatTheGameReadsAnotherWay) {
    TempFolder folder;
    // These folders come first because sox and the PNG writer are given paths inside them.
    std::filesystem::create_directories(folder / "Audio");
    std::filesystem::create_directories(folder / "UI");
    ASSERT_TRUE(MakeOgg(folder / "Audio/plain.ogg", 22050, 2.0)) << "sox makes the Ogg clips";
    ASSERT_TRUE(MakeOgg(folder / "Audio/fast.ogg", 44100, 0.75));
    // Two streams one after the other (libvorbisfile times both), and a clip cut short.
    folder.Write("Audio/chained.ogg", folder.Read("Audio/plain.ogg") + folder.Read("Audio/fast.ogg"));
    // The first 300 bytes keep the start of the stream but lose its end, where the length would be
    // found.
    folder.Write("Audio/torn.ogg", folder.Read("Audio/plain.ogg").substr(0, 300));
    // Three by two pixels of four bytes make 24 bytes. The sides differ, so a swapped width and
    // height would show.
    ASSERT_TRUE(SdlImages::SavePng(Bitmap{3, 2, std::vector<uint8_t>(3 * 2 * 4, 200)}, folder / "UI/p.png"));
    folder.Write("UI/words.png", "not a picture at all, only words");
    // The table is written last, when the files it has to measure are in place.
    ASSERT_TRUE(WriteTable(folder.Path())) << "the builder writes its table";

    ContentSizes::SetRoot(folder.Path());
    auto bytes = [&folder](const char* file) { return std::filesystem::file_size(folder / file); };
    for (const char* measured : {"Audio/plain.ogg", "Audio/fast.ogg"}) {
        double seconds = -1;
        EXPECT_TRUE(ContentSizes::SoundSeconds(measured, bytes(measured), seconds)) << measured;
        // It is not enough that the table answers; its length must equal the one the game reads.
        EXPECT_EQ(seconds, SoundFileLength::Seconds(folder / measured)) << measured;
    }
    int width = 0, height = 0;
    EXPECT_TRUE(ContentSizes::PictureSize("UI/p.png", bytes("UI/p.png"), width, height));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    double seconds = -1;
    for (const char* left : {"Audio/chained.ogg", "Audio/torn.ogg"}) {
        // For these clips the table must give no answer at all rather than a wrong length.
        EXPECT_FALSE(ContentSizes::SoundSeconds(left, bytes(left), seconds)) << left;
    }
    // The name ends in .png, but the content has no size to read, so the table leaves it out too.
    EXPECT_FALSE(ContentSizes::PictureSize("UI/words.png", bytes("UI/words.png"), width, height));
    ContentSizes::SetRoot("");
}
