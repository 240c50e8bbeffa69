/*
 * Checks that the info, rate and share popups open an address or hand over a picture only after
 * the gate has been passed. Build lays out a popup with its labels and gate, and a test then shows
 * it, makes a request, fails or passes the gate and reads what the fake device recorded. Those
 * records pile up, so the loops clear them before each case. A passed gate also hides the popup,
 * so each further round starts with Show.
 */
#include <filesystem>

#include "engine/ui/Text.h"
#include "game/LinkSettings.h"
#include "game/Popups/InfoPopup.h"
#include "game/Popups/RatePopup.h"
#include "game/Popups/SharePopup.h"
#include "game/SettingsContoller.h"
#include "support/GateSteps.h"
#include "tests/game/popups/LinksFixture.h"
#include "tests/game/popups/PopupTestScene.h"

class OutsidePopupsTest : public PopupTestScene {
protected:
    void SetUp() override {
        PopupTestScene::SetUp();
        // The link values live outside the fixture, so the defaults are put back here; otherwise a
        // links file loaded by one test would carry over into the next.
        LinkSettings::Set(LinkSettings::Values{});
    }
    // A popup element laid out as the scene does: Padding/Menu and the gate beside it.
    template <typename T>
    T* Build(const std::string& name) {
        zb::Element* root = tree.Root().CreateChild(name);
        // Kept off while it is being built, so that Show finds the menu, the gate and the labels
        // all in place.
        root->SetActive(false);
        zb::Element* padding = root->CreateChild("Padding");
        padding->CreateChild("Menu");
        AddGate(*padding);
        auto* popup = root->AddComponent<T>();
        popup->Scene = screen;
        // The overload is picked by the type T at compile time, so building another kind of popup
        // needs a WireLabels of its own.
        WireLabels(*popup, *padding->Find("Menu"));
        return popup;
    }
    static zb::Text* Label(zb::Element& menu, const std::string& name) {
        return menu.CreateChild(name)->AddComponent<zb::Text>();
    }
    static void WireLabels(InfoPopup& popup, zb::Element& menu) {
        // The list holds the addresses of the popup's fields, so the loop can fill each with its
        // own new label. All the elements share one name, which does no harm because the tests
        // reach them through the fields.
        for (zb::Text** label : {&popup.BtnClose, &popup.BtnPrivacy, &popup.TextTitle, &popup.TextMessage,
                                 &popup.TextMoreApps, &popup.TextSuggestions}) {
            *label = Label(menu, "Label");
        }
    }
    static void WireLabels(RatePopup& popup, zb::Element& menu) {
        for (zb::Text** label : {&popup.BtnClose, &popup.BtnRate, &popup.TextTitile, &popup.TextMessage}) {
            *label = Label(menu, "Label");
        }
    }
    static void WireLabels(SharePopup& popup, zb::Element& menu) {
        for (zb::Text** label : {&popup.BtnClose, &popup.BtnShare, &popup.TextTitile, &popup.TextMessage}) {
            *label = Label(menu, "Label");
        }
    }
    // Goes through the popup's own Locker field, which Build leaves alone; the tests call Show
    // before they use it.
    void PassGate(PopupLocker& popup) { GateSteps::Pass(tree, *popup.Locker); }
    void FailGate(PopupLocker& popup) { GateSteps::Fail(tree, *popup.Locker); }
};

TEST_F(OutsidePopupsTest, InfoOpensEachAddressOfTheLanguageOnlyAfterTheGate) {
    struct Case {
        AppLanguageType language;
        // A pointer to the request method lets one loop run the e-mail, site and privacy requests
        // alike.
        void (InfoPopup::*request)();
        const char* url;
    };
    // Polish stands for the languages without pages of their own and is expected to get the
    // international address, while Ukrainian has its own mailbox and pages.
    const Case cases[] = {
        {AppLanguageType::English, &InfoPopup::OnEmailClicked,
         "mailto:support@zumbledoo.example?subject=Comments%20and%20Suggestions%20(ZBD)"},
        {AppLanguageType::Polish, &InfoPopup::OnSiteClicked, "https://zumbledoo.example/en/apps"},
        {AppLanguageType::Ukrainian, &InfoPopup::OnPrivacyClicked, "https://zumbledoo.example/uk/privacy"},
        {AppLanguageType::Ukrainian, &InfoPopup::OnEmailClicked,
         "mailto:support-uk@zumbledoo.example?subject=%D0%97%D0%B0%D1%83%D0%B2%D0%B0%D0%B6%D0%B5%D0%BD%D0%BD%D1%8F+"
         "%D1%82%D0%B0+%D0%BF%D1%80%D0%BE%D0%BF%D0%BE%D0%B7%D0%B8%D1%86%D1%96%D1%97+%28Zumbledoo%29"},
    };
    auto* popup = Build<InfoPopup>("PopupInfo");
    for (const Case& c : cases) {
        LanguageController::SetAppLanguage(c.language);
        platform.openedUrls.clear();
        popup->Show();
        (popup->*c.request)();
        EXPECT_TRUE(platform.openedUrls.empty());
        // The request alone has only raised the gate; failing it must leave the list of opened
        // addresses empty too.
        FailGate(*popup);
        EXPECT_TRUE(platform.openedUrls.empty());
        EXPECT_TRUE(popup->GetElement()->IsActiveSelf()) << "a wrong answer leaves the popup open";
        (popup->*c.request)();
        // Two requests were made in this showing, yet exactly one address may be opened: the
        // failed request must not be carried out along with the second.
        PassGate(*popup);
        EXPECT_EQ(platform.openedUrls, std::vector<std::string>{c.url});
        EXPECT_FALSE(popup->GetElement()->IsActiveSelf());
        EXPECT_TRUE(screen->IsActiveSelf());
    }
}

TEST_F(OutsidePopupsTest, EachPageOfTheLinksFileIsTheOneOpenedShownAndShared) {
    // Registered before Reload, which would otherwise find no such file to read.
    platform.AddResourceFile("settings/links.json", links_fixture::kFile);
    LinkSettings::Reload();
    // Each pass of the loop shares a picture as well, so there is a banner for each of the three
    // languages.
    platform.AddImage("ShareBanner", 4, 2);
    platform.AddImage("ShareBannerEN", 4, 2);
    platform.AddImage("ShareBannerPL", 4, 2);
    struct Case {
        AppLanguageType language;
        const char* apps;
        const char* privacy;
        // The host is listed apart from the full address, because the info text underlines the
        // host alone while opening and sharing use the whole address.
        const char* appsHost;
    };
    const Case cases[] = {
        {AppLanguageType::Ukrainian, links_fixture::kAppsUk, links_fixture::kPrivacyUk, "apps.uk"},
        {AppLanguageType::English, links_fixture::kAppsInternational, links_fixture::kPrivacyInternational, "apps.com"},
        {AppLanguageType::Polish, links_fixture::kAppsInternational, links_fixture::kPrivacyInternational, "apps.com"},
    };
    auto* info = Build<InfoPopup>("PopupInfo");
    auto* share = Build<SharePopup>("PopupShare");
    for (const Case& c : cases) {
        LanguageController::SetAppLanguage(c.language);
        platform.openedUrls.clear();
        info->Show();
        info->OnSiteClicked();
        PassGate(*info);
        info->Show();
        info->OnPrivacyClicked();
        PassGate(*info);
        EXPECT_EQ(platform.openedUrls, (std::vector<std::string>{c.apps, c.privacy}));
        EXPECT_NE(LanguageController::MoreAppsText().find(std::string("<u>") + c.appsHost + "</u>"), std::string::npos)
            << "the info popup shows the host of the page it opens";

        platform.shares.clear();
        share->Show();
        share->OnShareClicked();
        PassGate(*share);
        Frames(1);
        ASSERT_EQ(platform.shares.size(), 1u);
        // The space in front makes sure that the address stands as a word of its own at the very
        // end of the text.
        EXPECT_TRUE(platform.shares[0].text.ends_with(std::string(" ") + c.apps)) << platform.shares[0].text;
    }
}

TEST_F(OutsidePopupsTest, RateSavesTheFlagEvenWhenTheGateIsFailed) {
    auto* popup = Build<RatePopup>("PopupRate");
    popup->Show();
    EXPECT_FALSE(SettingsContoller::GetRatedState());
    popup->OnRateClicked();
    FailGate(*popup);
    // The rated flag does not wait for the gate: it is already saved after a wrong answer, while
    // the store page opens only after a pass.
    EXPECT_TRUE(SettingsContoller::GetRatedState());
    EXPECT_TRUE(platform.openedUrls.empty());
    popup->OnRateClicked();
    PassGate(*popup);
    EXPECT_EQ(platform.openedUrls, std::vector<std::string>{"market://details?id=com.tamblewick.zumbledoo"});
    // Shown again after a pass, the popup must start on its content and not on the gate it was
    // hidden with.
    popup->Show();
    EXPECT_TRUE(popup->GetElement()->Find("Padding/Menu")->IsActiveSelf());
    EXPECT_FALSE(popup->IsLocked());
}

TEST_F(OutsidePopupsTest, ShareWritesTheLanguagesBannerIntoTheCacheAndHandsItOver) {
    // The banners differ in size, so the bytes read back at the end tell which one was written: 6
    // by 3 is the Polish one.
    platform.AddImage("ShareBanner", 4, 2);
    platform.AddImage("ShareBannerPL", 6, 3);
    auto* popup = Build<SharePopup>("PopupShare");
    // A file from an earlier share is placed at the target path first, so the test also proves
    // that the new picture replaces it completely.
    const std::string file = platform.CacheFolder() + "/TamblewickZBD.png";
    // The folder has to exist before the stream below can create a file in it.
    std::filesystem::create_directories(platform.CacheFolder());
    { std::ofstream(file) << "an earlier share"; }

    LanguageController::SetAppLanguage(AppLanguageType::Polish);
    popup->Show();
    popup->OnShareClicked();
    PassGate(*popup);
    EXPECT_TRUE(platform.shares.empty()) << "the picture is written after the frame is drawn";
    Frames(1);
    ASSERT_EQ(platform.shares.size(), 1u);
    EXPECT_EQ(platform.shares[0].filePath, file);
    EXPECT_EQ(platform.shares[0].subject, "Tamblewick: Zumbledoo");
    EXPECT_EQ(platform.shares[0].title, "Tamblewick: Zumbledoo");
    EXPECT_EQ(platform.shares[0].text, LanguageController::AppDescription());
    // Opened as binary so that the bytes are compared exactly as written, with no line end
    // translated.
    std::ifstream in(file, std::ios::binary);
    // The extra brackets round the first argument keep the line from being read as the declaration
    // of a function.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "FAKEIMG 6 3\n######\n######\n######\n") << "the Polish banner, as the platform encodes it";
    EXPECT_FALSE(popup->GetElement()->IsActiveSelf());
}
