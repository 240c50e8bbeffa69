/*
 * Follows pictures that are announced by name and size but whose files arrive later in packages.
 * Loading such a picture gives a sprite that is still coming and asks the fetcher for its package;
 * Arrived then reports the outcome, and the same sprite gets its texture if the files are in. The
 * announcements and the sprite cache are shared by the whole process, so the fixture resets them
 * around each test. A fake platform supplies the files, and a recording renderer shows what is
 * drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ComingPictures.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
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

// A card of a deck whose pictures come later, on a board drawn by the real scene renderer.
class ComingPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform.Install();
        // Taking the lines empties the log, so a test's later checks see only what it caused
        // itself.
        Log::TakeLines();
        ComingPictures::Clear();
        // The fetcher fetches nothing and only notes the package's name; a test plays the delivery
        // itself by adding files and calling Arrived.
        ComingPictures::SetFetcher([this](const std::string& package) { asked.push_back(package); });
        ComingPictures::Announce("pictures-Birds", "Decks/Birds/Images/3", 4, 2);
        ComingPictures::Announce("pictures-Birds", "Decks/Birds/Images/4", 4, 2);
        ComingPictures::Announce("pictures-Fruits", "Decks/Fruits/Images/1", 8, 8);
        cameraElement->Position = {960, 540};
    }
    void TearDown() override {
        ComingPictures::Clear();
        Resources::UnloadUnusedAssets();
    }

    Image* Card(const std::string& picture) {
        Element* card = tree.Root().CreateChild("Card");
        card->Position = {960, 540};
        card->Size = {200, 100};
        Image* image = card->AddComponent<Image>();
        // With this threshold a hit depends on the picture's own transparency, which is what the
        // hit tests before and after the arrival compare.
        image->alphaHitTestMinimumThreshold = 0.5f;
        image->SetSprite(picture);
        return image;
    }
    // Renders the scene anew and returns the textures of its quads in drawing order. The old quads
    // are cleared first, so an empty result means that this render drew nothing.
    std::vector<const Texture*> Drawn() {
        renderer.Quads.clear();
        sceneRenderer.Render(tree, renderer);
        std::vector<const Texture*> textures;
        for (const auto& quad : renderer.Quads) {
            textures.push_back(quad.texture);
        }
        return textures;
    }

    FakePlatform platform;
    std::vector<std::string> asked;
    SceneTree tree;
    RecordingRenderer renderer;
    SceneRenderer sceneRenderer;
    Element* cameraElement = tree.Root().CreateChild("Camera");
    Camera* camera = cameraElement->AddComponent<Camera>();
};

} // namespace

TEST_F(ComingPicturesTest, APictureShownBeforeItsPackageIsDrawnOnceItIsInWithoutALogLine) {
    Image* card = Card("Decks/Birds/Images/3");
    std::shared_ptr<Sprite> sprite = card->GetSprite();
    ASSERT_TRUE(sprite) << "a sprite to fill later, not a hole";
    EXPECT_EQ(sprite->PixelSize(), Vector2(4, 2)) << "the announced size, for the layout";
    EXPECT_TRUE(sprite->StillComing());
    EXPECT_EQ(asked, (std::vector<std::string>{"pictures-Birds"})) << "its package asked for at once";
    // Loading the path again returns the same sprite object, so everyone who holds it gets the
    // picture when it comes.
    EXPECT_EQ(Resources::LoadSprite("Decks/Birds/Images/3"), sprite);
    Resources::LoadSprite("Decks/Birds/Images/4");
    EXPECT_EQ(asked.size(), 1u) << "a package on its way is asked for once";

    EXPECT_TRUE(Drawn().empty()) << "nothing in its place, not a panel of the tint";
    EXPECT_TRUE(card->HitTest({0, 0})) << "the card takes a finger as a card without a picture does";
    EXPECT_NE(card->DumpState().find("(coming)"), std::string::npos);
    // No decoding may even be tried while the files are absent.
    EXPECT_TRUE(platform.decodes.empty());

    // The package comes: its files are in the content folder, then the page says so.
    platform.AddImage("Decks/Birds/Images/3", 4, 2, {"####", "...."});
    platform.AddImage("Decks/Birds/Images/4", 4, 2);
    EXPECT_TRUE(ComingPictures::Arrived("pictures-Birds", true)) << "a picture waited: the scene draws again";
    // The renderer is told to draw afresh, as the true result of Arrived calls for.
    sceneRenderer.Invalidate();
    std::vector<const Texture*> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NE(drawn[0], nullptr);
    EXPECT_EQ(drawn[0], sprite->GetTexture(renderer));
    EXPECT_FALSE(sprite->StillComing());
    EXPECT_EQ(card->DumpState(), "Image sprite=Decks/Birds/Images/3");
    // The point lies 25 below the centre of a card 100 high, inside the picture's lower row of
    // dots. Before the arrival there was no shape to test against, so the whole card took the
    // finger.
    EXPECT_FALSE(card->HitTest({0, 25})) << "its own shape again: the lower half is see-through";
    EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(ComingPicturesTest, APackageThatCannotBeFetchedIsToldOnceAndAskedForAgainWhenWanted) {
    std::shared_ptr<Sprite> waiting = Resources::LoadSprite("Decks/Birds/Images/3");
    // A failed fetch returns false because there is nothing new to draw. It also ends the wait for
    // the package, so the next load below asks for it again.
    EXPECT_FALSE(ComingPictures::Arrived("pictures-Birds", false));
    EXPECT_EQ(Log::TakeLines(), (std::vector<std::string>{
                                    "warning: the pictures of pictures-Birds could not be fetched; they are drawn once "
                                    "they come"}));
    EXPECT_TRUE(waiting->StillComing()) << "still a picture to come, not a broken one";
    EXPECT_EQ(waiting->GetTexture(renderer), nullptr);

    Resources::LoadSprite("Decks/Birds/Images/4");
    EXPECT_EQ(asked, (std::vector<std::string>{"pictures-Birds", "pictures-Birds"})) << "wanted again: asked again";
    EXPECT_FALSE(ComingPictures::Arrived("pictures-Birds", false));
    EXPECT_TRUE(Log::TakeLines().empty()) << "told once a visit";

    platform.AddImage("Decks/Birds/Images/3", 4, 2);
    EXPECT_TRUE(ComingPictures::Arrived("pictures-Birds", true));
    // The sprite loaded before both failures gets its texture without being loaded again.
    EXPECT_NE(waiting->GetTexture(renderer), nullptr);
    EXPECT_TRUE(Log::TakeLines().empty());
}

// Only a picture announced and not in yet waits; everything else is content as before.
TEST_F(ComingPicturesTest, OnlyAnnouncedPicturesOfPackagesNotInYetWait) {
    platform.AddImage("Decks/Fruits/Images/1", 8, 8);
    // No sprite of this package has been loaded yet, so its arrival gives no reason to redraw.
    EXPECT_FALSE(ComingPictures::Arrived("pictures-Fruits", true)) << "nothing of it was waiting";
    EXPECT_FALSE(ComingPictures::Arrived("pictures-Unknown", true));
    struct Case {
        const char* path;
        bool sprite;
        bool coming;
        const char* line;
    };
    // The rows are an announced picture whose package is out, one whose package is in, and one
    // never announced. A null line means that the log must stay empty.
    const Case cases[] = {
        {"Decks/Birds/Images/3", true, true, nullptr},
        {"Decks/Fruits/Images/1", true, false, nullptr},  // its package is in: read as any picture
        {"Decks/Birds/Images/9", false, false, "error: missing resource 'Decks/Birds/Images/9'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::shared_ptr<Sprite> sprite = Resources::LoadSprite(c.path);
        ASSERT_EQ(sprite != nullptr, c.sprite);
        if (sprite) {
            EXPECT_EQ(sprite->StillComing(), c.coming);
        }
        EXPECT_EQ(Log::TakeLines(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
    // Only the first row sent for a package: the second's was already in, and the third belongs to
    // none.
    EXPECT_EQ(asked, (std::vector<std::string>{"pictures-Birds"}));
    // A package in that lacks a picture it announced: that picture is missing like any other.
    EXPECT_TRUE(ComingPictures::Arrived("pictures-Birds", true));
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::LoadSprite("Decks/Birds/Images/4"), nullptr);
    EXPECT_EQ(Log::TakeLines(), (std::vector<std::string>{"error: missing resource 'Decks/Birds/Images/4'"}));
}

TEST_F(ComingPicturesTest, TheListIsReadFromTheContentInItsOrder) {
    // The pictures announced in SetUp are dropped, so the package list below can come from the
    // file alone.
    ComingPictures::Clear();
    // Each picture is a path, a width and a height. The 512 by 256 entry has unequal sides, so
    // swapping them would show.
    platform.AddResourceFile("ComingPictures.json",
                             R"({"packages":[{"name":"pictures-Birds","pictures":[["Decks/Birds/Images/2",256,256]]},)"
                             R"({"name":"pictures-Colors","pictures":[["Decks/Colors/Images/1",512,256]]}]})");
    ASSERT_TRUE(ComingPictures::ReadList(Resources::Root() + "/ComingPictures.json"));
    EXPECT_EQ(ComingPictures::Packages(), (std::vector<std::string>{"pictures-Birds", "pictures-Colors"}));
    int width = 0, height = 0;
    ASSERT_TRUE(ComingPictures::Size("Decks/Colors/Images/1", width, height));
    EXPECT_EQ(width, 512);
    EXPECT_EQ(height, 256);
    EXPECT_FALSE(ComingPictures::Size("Decks/Colors/Images/2", width, height));
    EXPECT_TRUE(Log::TakeLines().empty());

    // The three texts are JSON cut short, an array where an object is expected, and a package
    // without a name. Each is refused with exactly one log line.
    for (const char* broken : {"{\"packages\":[{\"name\":", "[]", "{\"packages\":[{\"pictures\":[]}]}"}) {
        SCOPED_TRACE(broken);
        platform.AddResourceFile("Broken.json", broken);
        EXPECT_FALSE(ComingPictures::ReadList(Resources::Root() + "/Broken.json"));
        EXPECT_EQ(Log::TakeLines().size(), 1u);
    }
    // An absent file is treated like a broken one: false and a single line.
    EXPECT_FALSE(ComingPictures::ReadList(Resources::Root() + "/Nothing.json"));
    EXPECT_EQ(Log::TakeLines().size(), 1u);
}
