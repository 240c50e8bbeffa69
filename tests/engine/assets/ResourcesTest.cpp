/*
 * Exercises the path-keyed asset cache against a fake platform that records size reads, decodes
 * and sound loads, so a test can count work as well as results. A PNG or a prepared sound is
 * measured when asked for and its contents are read later, when drawn, played or wanted directly;
 * much of the code pins down when that read happens, on which thread, and that a failure is
 * remembered. The cache, the log and the list of opened names outlive a single test, so the
 * fixture drains the log before a test and unloads unused assets after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/graphics/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "support/FakePlatform.h"
#include "support/RecordingRenderer.h"

using namespace zb;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform.Install();
        Log::TakeLines();
    }
    // The test body's own handles are gone by now, so this unload can drop what they kept cached,
    // while the platform member still exists.
    void TearDown() override { Resources::UnloadUnusedAssets(); }

    FakePlatform platform;
};

} // namespace

TEST_F(ResourcesTest, TheSamePathGivesTheSameObjectUntilNothingHoldsItAndItIsUnloaded) {
    platform.AddAudio("Audio/Success", 0.75f);
    platform.AddImage("Decks/Colors/Images/3", 4, 2);

    auto clip = Resources::Load<AudioClip>("Audio/Success");
    auto sprite = Resources::Load<Sprite>("Decks/Colors/Images/3");
    ASSERT_TRUE(clip && sprite);
    EXPECT_EQ(clip->Path(), "Audio/Success");
    EXPECT_FLOAT_EQ(clip->Length(), 0.75f);
    EXPECT_EQ(sprite->PixelSize(), Vector2(4, 2));
    EXPECT_EQ(Resources::LoadAudioClip("Audio/Success"), clip);
    EXPECT_EQ(Resources::LoadSprite("Decks/Colors/Images/3"), sprite);
    EXPECT_EQ(platform.audio.Loads().size(), 1u) << "loaded from disk once";

    // Unloading keeps what is held: the same object comes back afterwards.
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::CachedCount(), 2u);
    EXPECT_EQ(Resources::LoadAudioClip("Audio/Success"), clip);

    // Dropped, it stays cached until the next unload, and is then loaded afresh.
    const AudioClip* before = clip.get();
    // The address kept above is a raw pointer and holds nothing, so this reset gives up the test's
    // last handle to the clip.
    clip.reset();
    // The handle returned here lives only to the end of the statement, so it does not keep the
    // clip through the unload that follows.
    EXPECT_EQ(Resources::LoadAudioClip("Audio/Success").get(), before);
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::CachedCount(), 1u) << "only the sprite, still held, stays";
    auto again = Resources::LoadAudioClip("Audio/Success");
    ASSERT_TRUE(again);
    // The load count is what proves a fresh load. Comparing addresses would not, since a new clip
    // may be given the memory of the freed one.
    EXPECT_EQ(platform.audio.Loads().size(), 2u);
    EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(ResourcesTest, PicturesArePngFirstThenSvgRasterisedAt256) {
    // The SVG is added first and the two files differ in size, so a result of 5 by 1 can come only
    // from the PNG and not from the order of adding.
    platform.AddImage("Cards/Both", 3, 3, {}, ".svg");
    platform.AddImage("Cards/Both", 5, 1, {}, ".png");
    platform.AddImage("Cards/Vector", 1, 1, {}, ".svg");

    EXPECT_EQ(Resources::LoadSprite("Cards/Both")->PixelSize(), Vector2(5, 1));
    auto vector = Resources::LoadSprite("Cards/Vector");
    ASSERT_TRUE(vector);
    // The file was added as 1 by 1, so 256 by 256 is the raster's size and not one taken from the
    // file.
    EXPECT_EQ(vector->PixelSize(), Vector2(256, 256));
    // The PNG is only measured; the vector picture is rasterised at once, its size being the raster's.
    ASSERT_EQ(platform.sizeReads.size(), 1u);
    EXPECT_TRUE(platform.sizeReads[0].ends_with("Cards/Both.png"));
    ASSERT_EQ(platform.decodes.size(), 1u);
    EXPECT_TRUE(platform.decodes[0].filePath.ends_with("Cards/Vector.svg"));
    EXPECT_EQ(platform.decodes[0].svgWidth, 256);
    EXPECT_EQ(platform.decodes[0].svgHeight, 256);
}

TEST_F(ResourcesTest, APictureKeepsItsShapeForHitTesting) {
    platform.AddImage("Cards/Shape", 4, 2, {".##.", "#..."});
    auto sprite = Resources::LoadSprite("Cards/Shape");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Path(), "Cards/Shape");
    // U times the width and V times the height pick the pixel, V counting from the pattern's first
    // row. Here 0.1 * 4 = 0.4 is column 0 and 0.1 * 2 = 0.2 is row 0, a dot, so alpha is 0. Next,
    // 0.3 * 4 = 1.2 is column 1, a '#'. With V at 0.9, 1.8 is row 1, where column 0 is '#' and
    // column 3 (0.9 * 4 = 3.6) is a dot.
    EXPECT_EQ(sprite->AlphaAtUV(0.1f, 0.1f), 0.0f);
    EXPECT_EQ(sprite->AlphaAtUV(0.3f, 0.1f), 1.0f);
    EXPECT_EQ(sprite->AlphaAtUV(0.1f, 0.9f), 1.0f);
    EXPECT_EQ(sprite->AlphaAtUV(0.9f, 0.9f), 0.0f);
}

TEST_F(ResourcesTest, SoundsAreOggFirstThenWav) {
    platform.AddAudio("Audio/Done", 1.0f, ".wav");
    // Both exists in the two formats, the WAV added first, so finding the OGG shows that the
    // extension decides and not the order of adding.
    platform.AddAudio("Audio/Both", 1.0f, ".wav");
    platform.AddAudio("Audio/Both", 1.0f, ".ogg");
    ASSERT_TRUE(Resources::LoadAudioClip("Audio/Done"));
    ASSERT_TRUE(Resources::LoadAudioClip("Audio/Both"));
    EXPECT_TRUE(platform.audio.Loads()[0].ends_with("Audio/Done.wav"));
    EXPECT_TRUE(platform.audio.Loads()[1].ends_with("Audio/Both.ogg"));
}

TEST_F(ResourcesTest, AMissingOrBrokenAssetIsAnEmptyHandleAndOneLogLinePerAttempt) {
    // Both broken files exist, so the later failures come from reading them and not from the
    // search for a file.
    platform.AddResourceFile("Cards/Broken.png", "not a picture");
    platform.AddAudio("Audio/Broken");
    platform.audio.FailLoading("Audio/Broken");

    EXPECT_EQ(Resources::LoadSprite("Cards/Nothing"), nullptr);
    EXPECT_EQ(Log::TakeLines(), (std::vector<std::string>{"error: missing resource 'Cards/Nothing'"}));
    EXPECT_EQ(Resources::LoadAudioClip("AudioEN/WhereIs/WhereIs_2a"), nullptr);
    EXPECT_EQ(Resources::LoadAudioClip("AudioEN/WhereIs/WhereIs_2a"), nullptr);
    // Two attempts give two lines: a missing path is looked for again on the next request, unlike
    // a picture that was found but could not be decoded, which the next test covers.
    EXPECT_EQ(Log::TakeLines(), (std::vector<std::string>{"error: missing resource 'AudioEN/WhereIs/WhereIs_2a'",
                                                          "error: missing resource 'AudioEN/WhereIs/WhereIs_2a'"}));

    EXPECT_EQ(Resources::LoadSprite("Cards/Broken"), nullptr);
    EXPECT_EQ(Resources::LoadAudioClip("Audio/Broken"), nullptr);
    auto lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 2u);
    // Only the quoted path is compared, which leaves the rest of the wording free to change.
    EXPECT_NE(lines[0].find("'Cards/Broken'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("'Audio/Broken'"), std::string::npos) << lines[1];
    EXPECT_EQ(Resources::CachedCount(), 0u) << "nothing empty is cached";
}

TEST_F(ResourcesTest, APictureThatCannotBeDecodedIsTriedOnceAndReportedOnce) {
    // The header is well formed but names a size of 0 by 0, which has to count as a picture that
    // cannot be decoded.
    platform.AddResourceFile("Cards/Broken.png", "FAKEIMG 0 0\n");
    for (int attempt = 0; attempt < 5; ++attempt) {
        EXPECT_EQ(Resources::LoadSprite("Cards/Broken"), nullptr);
        // Unloading in each round shows that the memory of the failure does not depend on the
        // cached assets: if an unload cleared it, the five rounds would read the file five times
        // and log five lines.
        Resources::UnloadUnusedAssets();
    }
    // Its header is read once (a PNG is measured at load, its pixels come later).
    EXPECT_EQ(platform.sizeReads.size() + platform.decodes.size(), 1u);
    auto lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "error: resource 'Cards/Broken' cannot be decoded from '" + Resources::Root() +
                            "/Cards/Broken.png'");

    FakePlatform other;  // another content folder tries again
    other.AddImage("Cards/Broken", 2, 2);
    other.Install();
    EXPECT_NE(Resources::LoadSprite("Cards/Broken"), nullptr);
}

TEST_F(ResourcesTest, PathsThatLeaveTheContentFolderAreRefused) {
    // Files that a path climbing out of the content folder would reach.
    platform.AddResourceFile("../Secret.ogg", "outside");
    platform.AddResourceFile("../Secret.png", "FAKEIMG 1 1\n");
    // As text this path begins with the content folder, yet it ends outside it, so comparing the
    // start of the string would not be enough to refuse it.
    const std::string outside = Resources::Root() + "/../Secret";

    // The paths climb in different ways. "Audio/../../Secret" goes down one folder and up two,
    // ending one above the content folder; "Audio/.." ends at the folder itself, which is refused
    // as well; the last one climbs with backslashes, so these must count as separators on a
    // platform where they are ordinary characters too.
    const std::vector<std::string> escapes = {"../Secret", "Audio/../../Secret", "..", "Audio/..", outside, "",
                                              "Audio\\..\\..\\Secret"};
    for (const std::string& path : escapes) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::LoadAudioClip(path), nullptr);
        EXPECT_EQ(Resources::LoadSprite(path), nullptr);
        // The list of extensions ends with a null pointer, which stands in for a count.
        const char* const extensions[] = {".ogg", nullptr};
        EXPECT_EQ(Resources::FindFile(path, extensions), "");
        auto lines = Log::TakeLines();
        // Three calls were made and two lines are expected, so a report added to or dropped from
        // one of them shows up here.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find("leaves the content folder"), std::string::npos) << lines[0];
    }
    EXPECT_TRUE(platform.audio.Loads().empty());

    // Dots inside a name are only a name.
    platform.AddAudio("Audio/..Dots..");
    // Refusal has to go by whole path segments: this name starts and ends with two dots but is not
    // the segment "..", so a search for ".." anywhere in the text would wrongly refuse it.
    EXPECT_TRUE(Resources::LoadAudioClip("Audio/..Dots.."));
}

TEST_F(ResourcesTest, AnotherContentFolderForgetsTheCache) {
    platform.AddAudio("Audio/Success", 2.0f);
    const AudioClip* first = Resources::LoadAudioClip("Audio/Success").get();
    // The handle was dropped at the end of the statement above, so the clip is now held by the
    // cache at most. The pointer is good for this null check only, as the change of folder may
    // free the clip.
    ASSERT_NE(first, nullptr);

    FakePlatform other;
    other.AddAudio("Audio/Success", 3.0f);
    other.Install();
    auto clip = Resources::LoadAudioClip("Audio/Success");
    ASSERT_TRUE(clip);
    // The two folders hold the same path with different lengths, so 3 seconds rather than 2 tells
    // that the clip came from the new one.
    EXPECT_FLOAT_EQ(clip->Length(), 3.0f);
    // One entry and not two: the old folder's clip was dropped, not kept beside the new one.
    EXPECT_EQ(Resources::CachedCount(), 1u);
}

TEST_F(ResourcesTest, APictureIsDecodedWhenFirstDrawnAndItsPixelsLeaveOnceTheTextureHoldsThem) {
    platform.AddImage("Cards/Shape", 4, 2, {".##.", "#..."});
    RecordingRenderer renderer;
    auto sprite = Resources::LoadSprite("Cards/Shape");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->PixelSize(), Vector2(4, 2));
    EXPECT_TRUE(platform.decodes.empty()) << "loading reads the header only";
    EXPECT_FALSE(sprite->HasPixels());

    // The decode count follows the picture's life from here: 0 after loading, 1 for this first
    // draw, still 1 for a repeated draw, 2 once hit testing needs the alpha, and 3 when the
    // released texture is made again.
    Texture* texture = sprite->GetTexture(renderer);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(platform.decodes.size(), 1u);
    EXPECT_FALSE(sprite->HasPixels()) << "the texture holds the picture";
    EXPECT_EQ(sprite->GetTexture(renderer), texture);
    EXPECT_EQ(platform.decodes.size(), 1u);

    // Hit testing decodes once more and keeps only the alpha.
    EXPECT_EQ(sprite->AlphaAtUV(0.3f, 0.1f), 1.0f);
    EXPECT_EQ(sprite->AlphaAtUV(0.1f, 0.1f), 0.0f);
    EXPECT_EQ(platform.decodes.size(), 2u);
    EXPECT_FALSE(sprite->HasPixels());

    // A freed texture comes back from the file; the pixels asked for directly stay until the next draw.
    sprite->ReleaseTexture();
    EXPECT_FALSE(sprite->HasTexture());
    ASSERT_NE(sprite->GetTexture(renderer), nullptr);
    // The alpha kept for hit testing cannot rebuild a texture, so this draw has to go back to the
    // file.
    EXPECT_EQ(platform.decodes.size(), 3u);
    EXPECT_EQ(sprite->Pixels().width, 4);
    // One texture from the first draw and one after the release; the repeated draw and the hit
    // tests made none.
    EXPECT_EQ(renderer.TexturesCreated, 2);
    EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(ResourcesTest, APictureWhoseBodyCannotBeDecodedFailsOnceAndDrawsNothing) {
    // The header is sound, the rows are not what the decoder wants: here the fake decoder refuses the file
    // once it has been rewritten after loading.
    platform.AddImage("Cards/Torn", 2, 2);
    auto sprite = Resources::LoadSprite("Cards/Torn");
    ASSERT_TRUE(sprite);
    // The size was measured at load and the handle stays good; only the later decode meets the new
    // contents. Rewriting the file before LoadSprite would test a failed load instead.
    platform.AddResourceFile("Cards/Torn.png", "torn");
    RecordingRenderer renderer;
    EXPECT_EQ(sprite->GetTexture(renderer), nullptr);
    EXPECT_EQ(sprite->GetTexture(renderer), nullptr);
    // Hit testing shares the remembered failure: it answers 0, as for a transparent pixel, without
    // a second decode or log line.
    EXPECT_EQ(sprite->AlphaAtUV(0.5f, 0.5f), 0.0f);
    EXPECT_EQ(platform.decodes.size(), 1u) << "tried once";
    auto lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'Cards/Torn' cannot be decoded"), std::string::npos) << lines[0];
    EXPECT_EQ(renderer.TexturesCreated, 0);
}

TEST_F(ResourcesTest, PicturesAskedForAheadAreDecodedBetweenFramesOnceEach) {
    platform.AddImage("Cards/A", 1, 1);
    platform.AddImage("Cards/B", 1, 1);
    auto a = Resources::LoadSprite("Cards/A");
    auto b = Resources::LoadSprite("Cards/B");
    Resources::DecodeAhead("Cards/A");
    Resources::DecodeAhead("Cards/B");
    // A second request for a picture already waiting must not lead to a second decode, which the
    // count of 2 at the end confirms.
    Resources::DecodeAhead("Cards/A");
    Resources::DecodeAhead("Cards/Unknown");  // not cached: nothing to do
    // However small the budget, one picture is decoded per call.
    Resources::DecodeAheadFor(0.0);
    // Requests are served in the order they were made, so the single decode that a budget of zero
    // allows goes to A.
    EXPECT_TRUE(a->HasPixels());
    EXPECT_FALSE(b->HasPixels());
    Resources::DecodeAheadFor(10.0);
    EXPECT_TRUE(b->HasPixels());
    EXPECT_EQ(platform.decodes.size(), 2u);
    // With nothing left waiting, even a large budget does no work.
    Resources::DecodeAheadFor(10.0);
    EXPECT_EQ(platform.decodes.size(), 2u);
}

TEST_F(ResourcesTest, GatheredPicturesDecodeOnThreadsAndAreTakenWhenDrawnOnceEach) {
    platform.AddImage("Cards/A", 4, 2, {".##.", "#..."});
    platform.AddImage("Cards/B", 1, 1, {"#"});
    platform.AddImage("Cards/Torn", 2, 2);
    auto a = Resources::LoadSprite("Cards/A");
    auto b = Resources::LoadSprite("Cards/B");
    auto torn = Resources::LoadSprite("Cards/Torn");
    platform.AddResourceFile("Cards/Torn.png", "torn");  // its body cannot be decoded
    // Clears names noted before this point, so the lists compared in the loop hold only what the
    // loop itself opens.
    Resources::TakeOpened();
    RecordingRenderer renderer;
    for (bool threads : {true, false}) {
        SCOPED_TRACE(threads ? "a platform with threads" : "one without (the web page)");
        platform.decodesOnThreads = threads;
        platform.decodes.clear();
        Resources::GatherPictures(true);
        // A appears twice to show that asking again while its decode is pending starts no second
        // one. A null texture here means "not yet", so the torn picture cannot be told from the
        // sound ones until gathering ends.
        for (auto* sprite : {a.get(), b.get(), a.get(), torn.get()}) {
            EXPECT_EQ(sprite->GetTexture(renderer), nullptr) << "gathered: nothing drawn yet";
        }
        Resources::GatherPictures(false);
        EXPECT_EQ(renderer.TexturesCreated, 0);
        EXPECT_TRUE(Resources::TakeOpened().empty()) << "noted when drawn, as without gathering";

        Texture* texture = a->GetTexture(renderer);
        // Drawing after gathering takes the finished pixels or waits for them where threads exist,
        // and decodes on the spot where they do not. Either way the caller gets a texture from one
        // call.
        ASSERT_NE(texture, nullptr);
        // Pixels are four bytes each with alpha last, so index 1 * 4 + 3 = 7 is the alpha of
        // column 1 in the first row, a '#' in the pattern and therefore 255.
        EXPECT_EQ(static_cast<RecordingRenderer::FakeTexture*>(texture)->Pixels.pixels[1 * 4 + 3], 255)
            << "the pixels decoded on the thread";
        EXPECT_NE(b->GetTexture(renderer), nullptr);
        EXPECT_EQ(torn->GetTexture(renderer), nullptr);
        // The first round decodes A, B and Torn, which makes 3. The torn sprite remembers its
        // failure, so the second round decodes only A and B.
        ASSERT_EQ(platform.decodes.size(), threads ? 3u : 2u) << "each once (the torn one only the first time)";
        for (const auto& decode : platform.decodes) {
            EXPECT_EQ(decode.thread != std::this_thread::get_id(), threads) << decode.filePath;
        }
        // The order is that in which the pictures are drawn after gathering, not that in which
        // threads happen to finish, which keeps the list the same from run to run. A file that
        // fails to decode is noted too, since it was opened.
        std::vector<std::string> opened{"Cards/A", "Cards/B"};
        if (threads) {
            opened.push_back("Cards/Torn");  // the second time round it is not tried again
        }
        EXPECT_EQ(Resources::TakeOpened(), opened);
        EXPECT_EQ(Log::TakeLines().size(), threads ? 1u : 0u) << "the torn picture is reported once";
        // Without these releases the second round would find textures already made and decode
        // nothing. The counter is reset as well because each round expects zero textures while
        // gathering.
        a->ReleaseTexture();
        b->ReleaseTexture();
        renderer.TexturesCreated = 0;
    }
}

// The screen a start opens on is still off while the scene is built: what it would show starts decoding then.
TEST_F(ResourcesTest, AScreenBuiltOffStartsDecodingOnlyThePicturesItWouldShow) {
    for (const char* name : {"Shown", "OnTheScreenItself", "UnderAnOffPart", "OnAnOffImage", "Later"}) {
        platform.AddImage(std::string("Screen/") + name, 2, 2);
    }
    Element screen("Screen");
    // The root passed to StartDecodingUnder is off, and its own picture is still expected to
    // start: the root's state is ignored, while an inactive child or a disabled image below it is
    // respected.
    screen.SetActive(false);
    auto picture = [](Element& element, const char* name) {
        return element.AddComponent<Image>(Resources::LoadSprite(std::string("Screen/") + name));
    };
    picture(screen, "OnTheScreenItself");
    Element* panel = screen.CreateChild("Panel");
    picture(*panel->CreateChild("Inner"), "Shown");
    picture(*panel, "Shown");  // the same picture twice: one decode
    Element* off = panel->CreateChild("Off");
    off->SetActive(false);
    picture(*off->CreateChild("Inside"), "UnderAnOffPart");
    picture(*panel, "OnAnOffImage")->SetEnabled(false);
    panel->CreateChild("Blank")->AddComponent<Image>();  // no picture: a panel of its colour
    platform.decodesOnThreads = true;

    // Two pictures should start here, Shown and OnTheScreenItself. Later belongs to no element, so
    // it serves as a control that is decoded only when the loop below asks for it.
    Image::StartDecodingUnder(screen);
    // Taking each picture's pixels waits for a decode under way, or decodes here.
    for (const char* name : {"Shown", "OnTheScreenItself", "UnderAnOffPart", "OnAnOffImage", "Later"}) {
        // This settles the decodes before they are counted. A picture that was started has its
        // thread's result taken, and the other three are decoded on this thread, so the thread id
        // tells the two groups apart.
        Resources::LoadSprite(std::string("Screen/") + name)->Pixels();
    }
    std::map<std::string, int> onThreads, here;
    for (const FakePlatform::Decode& decode : platform.decodes) {
        const std::string name = std::filesystem::path(decode.filePath).stem().string();
        // The conditional picks one of the two maps by reference and the increment starts a new
        // name at 0. Counting rather than listing names means a picture decoded twice would show
        // as 2.
        ++(decode.thread == std::this_thread::get_id() ? here : onThreads)[name];
    }
    EXPECT_EQ(onThreads, (std::map<std::string, int>{{"OnTheScreenItself", 1}, {"Shown", 1}}));
    EXPECT_EQ(here, (std::map<std::string, int>{{"Later", 1}, {"OnAnOffImage", 1}, {"UnderAnOffPart", 1}}));

    // A game whose frames are drawn only when asked (the headless driver) starts none: it would hold them.
    platform.AddImage("Screen/Undrawn", 2, 2);
    Element undrawn("Undrawn");
    // This element is active and its image enabled, so the setting for drawn frames is the only
    // thing left that can stop its decode from starting.
    picture(undrawn, "Undrawn");
    Resources::SetFramesDrawn(false);
    Image::StartDecodingUnder(undrawn);
    // The setting is not tied to this test's objects, so it is put back at once, before an
    // assertion could end the test early.
    Resources::SetFramesDrawn(true);
    platform.decodes.clear();
    Resources::LoadSprite("Screen/Undrawn")->Pixels();
    ASSERT_EQ(platform.decodes.size(), 1u);
    EXPECT_EQ(platform.decodes[0].thread, std::this_thread::get_id());
}

// A picture wholly transparent in the first frame, about to fade in, starts decoding on a thread of its own with
// the frame's others, where a later frame would decode it ahead on the drawing thread.
TEST_F(ResourcesTest, TheFirstFrameStartsDecodingWhatFadesInFromIt) {
    platform.AddImage("Popup/Panel", 2, 2);
    platform.decodesOnThreads = true;
    SceneTree tree;
    Element* camera = tree.Root().CreateChild("Camera");
    camera->Position = {960, 540};
    camera->AddComponent<Camera>();
    Element* popup = tree.Root().CreateChild("Popup");
    // Camera and popup share a position, so being out of view is not what leaves the popup
    // undrawn; its alpha of 0 is.
    popup->Position = {960, 540};
    popup->Size = {400, 300};
    popup->Alpha = 0.0f;
    popup->AddComponent<Image>(Resources::LoadSprite("Popup/Panel"));
    RecordingRenderer renderer;
    SceneRenderer drawing;
    // One call on a new SceneRenderer makes this the first frame, the case in which fading
    // pictures are started on threads.
    drawing.Render(tree, renderer);
    EXPECT_TRUE(renderer.Quads.empty());
    // Taking the pixels waits for the decode begun during the frame. Had none begun, it would run
    // here and the thread comparison would fail.
    Resources::LoadSprite("Popup/Panel")->Pixels();
    ASSERT_EQ(platform.decodes.size(), 1u);
    EXPECT_NE(platform.decodes[0].thread, std::this_thread::get_id());
}

TEST_F(ResourcesTest, APreparedClipKnowsItsLengthAndLoadsWhenFirstPlayed) {
    platform.AddAudio("Audio/Music/Background", 22.5f);
    platform.AddAudio("Audio/Torn", 1.0f);
    // This makes loading fail but leaves measuring alone, so Audio/Torn can still be prepared and
    // its failure appears only when Data is called.
    platform.audio.FailLoading("Audio/Torn");

    auto music = Resources::PrepareAudioClip("Audio/Music/Background");
    ASSERT_TRUE(music);
    EXPECT_FLOAT_EQ(music->Length(), 22.5f);
    EXPECT_FALSE(music->IsLoaded());
    EXPECT_TRUE(platform.audio.Loads().empty());
    // Loading a clip that was already prepared hands back the same object and does not force its
    // data in, so the first call to Data still does the reading.
    EXPECT_EQ(Resources::LoadAudioClip("Audio/Music/Background"), music) << "one clip per path either way";
    EXPECT_TRUE(platform.audio.Loads().empty());
    ASSERT_TRUE(music->Data());
    EXPECT_EQ(platform.audio.Loads().size(), 1u);
    music->Data();
    EXPECT_EQ(platform.audio.Loads().size(), 1u);

    auto torn = Resources::PrepareAudioClip("Audio/Torn");
    ASSERT_TRUE(torn);
    EXPECT_EQ(torn->Data(), nullptr);
    EXPECT_EQ(torn->Data(), nullptr);
    // One load for the music and one failed attempt for the torn clip. The second Data call on it
    // returns null from memory, adding neither a load nor a log line.
    EXPECT_EQ(platform.audio.Loads().size(), 2u) << "a clip that cannot be loaded is tried once";
    EXPECT_EQ(Log::TakeLines().size(), 1u);

    EXPECT_EQ(Resources::PrepareAudioClip("Audio/Nothing"), nullptr);
    EXPECT_FLOAT_EQ(Resources::ClipLength("Audio/Nothing"), -1.0f);
    // PrepareAudioClip and ClipLength report the missing file once each; -1 cannot be mistaken for
    // the length of a real clip.
    EXPECT_EQ(Log::TakeLines().size(), 2u);
    EXPECT_FLOAT_EQ(Resources::ClipLength("Audio/Music/Background"), 22.5f);
}

TEST_F(ResourcesTest, WhatIsReadFromDiskIsNotedInOrderUntilTaken) {
    platform.AddImage("Cards/A", 1, 1);
    platform.AddAudio("Audio/Done");
    platform.AddAudio("Audio/Success");
    RecordingRenderer renderer;
    // Names noted earlier are thrown away so that the comparisons start from an empty list.
    Resources::TakeOpened();
    auto sprite = Resources::LoadSprite("Cards/A");
    auto prepared = Resources::PrepareAudioClip("Audio/Success");
    // This clip is loaded outright, so it is noted at once, while the sprite and the prepared clip
    // requested before it have only been measured.
    Resources::LoadAudioClip("Audio/Done");
    EXPECT_EQ(Resources::TakeOpened(), (std::vector<std::string>{"Audio/Done"})) << "measuring is not reading";
    sprite->GetTexture(renderer);
    prepared->Data();
    // The order follows the moment of reading: the sprite is read by its draw and the prepared
    // clip by Data. Names are the asset paths, without extensions.
    EXPECT_EQ(Resources::TakeOpened(), (std::vector<std::string>{"Cards/A", "Audio/Success"}));
    EXPECT_TRUE(Resources::TakeOpened().empty());
}

TEST_F(ResourcesTest, TheContentsTableOfSizesAnswersForFilesOfTheSizeItNames) {
    // The fake files are "FAKEIMG 4 2\n" (12 bytes) and "fake sound" (10 bytes). The table's sizes differ
    // from the files' own on purpose, to tell which one answered.
    platform.AddImage("UI/Listed", 4, 2);
    platform.AddImage("UI/Changed", 4, 2);
    platform.AddImage("UI/Unlisted", 4, 2);
    platform.AddImage("UI/Broken", 4, 2);
    platform.AddAudio("Audio/Listed", 0.5f);
    platform.AddAudio("Audio/Changed", 0.5f);
    platform.AddAudio("Audio/Unlisted", 0.5f);
    // A row counts only if its byte count equals the file's. UI/Listed has 12 on both sides, so
    // the table's 40 by 20 wins over the file's 4 by 2; UI/Changed says 13 and is measured
    // instead. For sounds the length is samples over rate: 33075 / 22050 = 1.5 seconds. In
    // UI/Broken the byte count fits but "forty" is no number, so that row is passed over.
    platform.AddResourceFile("Sizes.tsv", "# path\tbytes\twidth or samples\theight or rate\n"
                                          "UI/Listed.png\t12\t40\t20\n"
                                          "Audio/Listed.ogg\t10\t33075\t22050\n"  // out of order: still found
                                          "UI/Changed.png\t13\t40\t20\n"          // the file changed since
                                          "UI/Broken.png\t12\tforty\t20\n"
                                          "Audio/Changed.ogg\t11\t33075\t22050\n");
    // SetUp chose this folder before the table was written, so the root is set again for the table
    // to be picked up.
    Resources::SetRoot(platform.ResourcesFolder());

    struct Picture {
        const char* path;
        Vector2 size;
        bool measuredItself;
    };
    for (const Picture& picture : {Picture{"UI/Listed", {40, 20}, false}, Picture{"UI/Changed", {4, 2}, true},
                                   Picture{"UI/Unlisted", {4, 2}, true}, Picture{"UI/Broken", {4, 2}, true}}) {
        platform.sizeReads.clear();
        auto sprite = Resources::LoadSprite(picture.path);
        ASSERT_TRUE(sprite) << picture.path;
        EXPECT_EQ(sprite->PixelSize(), picture.size) << picture.path;
        EXPECT_EQ(platform.sizeReads.size(), picture.measuredItself ? 1u : 0u) << picture.path;
    }
    struct Sound {
        const char* path;
        float seconds;
        bool measuredItself;
    };
    for (const Sound& sound : {Sound{"Audio/Listed", 1.5f, false}, Sound{"Audio/Changed", 0.5f, true},
                               Sound{"Audio/Unlisted", 0.5f, true}}) {
        // Length reads add up over the whole test, so the number before each sound is kept and the
        // difference compared.
        const size_t readsBefore = platform.audio.LengthReads().size();
        EXPECT_FLOAT_EQ(Resources::ClipLength(sound.path), sound.seconds) << sound.path;
        auto clip = Resources::PrepareAudioClip(sound.path);
        ASSERT_TRUE(clip) << sound.path;
        EXPECT_FLOAT_EQ(clip->Length(), sound.seconds) << sound.path;
        // ClipLength and PrepareAudioClip measure separately, which makes 2 reads when the table
        // gives no answer and 0 when it does.
        EXPECT_EQ(platform.audio.LengthReads().size() - readsBefore, sound.measuredItself ? 2u : 0u) << sound.path;
    }
    // Stale and malformed rows fall back to measuring without a log line.
    EXPECT_TRUE(Log::TakeLines().empty());
}
