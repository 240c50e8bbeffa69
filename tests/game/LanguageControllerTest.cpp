/*
 * Checks the translated interface texts and the link addresses woven into them. The text tests
 * pick a language, call static accessors of LanguageController and compare the returned string
 * with what that language should show. The link tests first fill LinkSettings, either directly
 * through Set or by adding a JSON resource and calling Reload, and read pages and texts
 * afterwards. The language and the link values are static state that the accessors read at the
 * moment of the call, so a test sets the ones it depends on before it reads.
 */
#include <filesystem>
#include <string>
#include <utility>

#include "GameFixture.h"
#include "game/LanguageController.h"

namespace {

// The empty body gives these tests a suite name of their own while they keep what the fixture
// supplies, such as SetLanguage, platform and LogLines.
class Texts : public GameFixture {};

// One row of the exact-text table: which text to ask for and what it must be in three languages.
// Rows are filled by position, so the order of the fields must match the order of the literals.
struct TextCase {
    // Holds the function and not its string, because the table is built before the language is
    // chosen. The call has to come after SetLanguage to give the text of that language.
    const std::string& (*accessor)();
    const char* ukrainian;
    const char* english;
    const char* polish;
};

} // namespace

// Compares whole strings, so a changed line break, colour tag or arrow fails here as much as a
// changed word. A deliberate change of wording has to be made in this table too.
TEST_F(Texts, EveryLanguageHasItsOwnText) {
    // A row only tells languages apart where its literals differ: StartTitle reads "Start" in both
    // English and Polish, and AppName is the same in all three.
    const TextCase cases[] = {
        {LanguageController::AppName, "Tamblewick: Zumbledoo", "Tamblewick: Zumbledoo", "Tamblewick: Zumbledoo"},
        {LanguageController::MoreGamesTitle,
         "Відкрий ще більше розвиваючих\nігор від <color=#FFBA00><u>Tamblewick</u> <b>↗</b></color>",
         "Check out more educational games by\n<color=#FFBA00><u>Tamblewick</u> <b>↗</b></color>",
         "Odkryj jeszcze więcej gier edukacyjnych od\n<color=#FFBA00><u>Tamblewick</u> <b>↗</b></color>"},
        {LanguageController::WhoIsItGameTitle, "Хто це?", "Who is it?", "To jest?"},
        {LanguageController::StartTitle, "Почати", "Start", "Start"},
        {LanguageController::AttantionTitle, "Увага!\nПокажи це повідомлення батькам!",
         "Attention!\nShow this message to your parents!", "Pokaż to swoim rodzicom!"},
        {LanguageController::AttantionText, "Для продовження, натисність\nна найбільше число:",
         "Choose the highest number\nto continue:", "Znajdź największą liczbę,\naby kontynuować:"},
        {LanguageController::InfoText,
         "<color=#FFBA00>Tamblewick</color> - проект навчально-розважального характеру.\nГоловні герої - живі "
         "іграшки, які допомогають дитині\nпізнавати навколишній світ.",
         "<color=#FFBA00>Tamblewick</color> — an educational and entertaining project.\nThe main characters are "
         "living toys that help children\nto explore the world around them.",
         "<color=#FFBA00>Tamblewick</color> to projekt edukacyjno-rozrywkowy.\nGłównymi postaciami są żyjące "
         "zabawki, które pomagają\ndzieciom odkrywać świat wokół nich."},
        {LanguageController::PlayWithCharacterTitle, "Гра з\nперсонажем", "Play with\na character", "Gra\nz postacią"},
        {LanguageController::WhatsNewMessage4, "та вивчай <color=#ffba00>Овочі, Ягоди та Фрукти!</color>",
         "and learn <color=#ffba00>Vegetables, Berries and Fruits!</color>",
         "i naucz się <color=#ffba00>Warzywa, Jagody i Owoce!</color>"},
        {LanguageController::WhatsNewMessage5,
         "А з <color=#ffba00>покращеним режимом змагань</color>\n грати стане ще веселіше! Успіхів!",
         "<color=#ffba00>Updated competitions</color> will make playing\neven more enjoyable! Good luck!",
         "A dzięki <color=#ffba00>ulepszonemu trybowi rywalizacji</color>\n gra będzie jeszcze przyjemniejsza! "
         "Powodzenia!"},
        {LanguageController::WhatsNewMessage2, "Зустрічай", "Let's meet", "Poznać"},
        {LanguageController::NotificationsTitle, "Бджілка чекає на тебе!", "Bee is waiting for you!",
         "Pszczółka czeka na Ciebie!"},
        {LanguageController::LanguageSelectionDiscription,
         "Привіт, мене звати Бджілка!\nЯ вмію розмовляти кількома мовами.\nОбери свою, щоб почати наше навчання!",
         "Hi, my name is Bee!\nI can speak a few languages.\nChoose yours to start our learning journey!",
         "Cześć! Mam na imię Pszczółka!\nPotrafię mówić w kilku językach.\nWybierz swój, aby rozpocząć naszą naukę!"},
    };
    // Reads one accessor three times with a switch before each read. A text remembered from its
    // first call would still be "Хто це?" when "Who is it?" is expected.
    for (const TextCase& c : cases) {
        SetLanguage(AppLanguageType::Ukrainian);
        // One side is a std::string, so this compares characters and not pointers.
        EXPECT_EQ(c.accessor(), c.ukrainian);
        SetLanguage(AppLanguageType::English);
        EXPECT_EQ(c.accessor(), c.english);
        SetLanguage(AppLanguageType::Polish);
        EXPECT_EQ(c.accessor(), c.polish);
    }
}

// A new language that forgets a text would show an empty label: every text is there in every row of the table.
TEST_F(Texts, EveryTextIsWrittenInEveryLanguage) {
    using Accessor = const std::string& (*)();
    // The list is kept by hand, so a new text is checked only once it is added here. The name
    // stands beside the accessor because a function pointer can't tell a failure message which
    // text it gives.
    const std::pair<const char*, Accessor> texts[] = {
        {"AppName", LanguageController::AppName}, {"MoreGamesTitle", LanguageController::MoreGamesTitle},
        {"MiniGamesTitle", LanguageController::MiniGamesTitle}, {"WhereGameTitle", LanguageController::WhereGameTitle},
        {"WhoIsItGameTitle", LanguageController::WhoIsItGameTitle}, {"FindGameTitle", LanguageController::FindGameTitle},
        {"CompetitionGameTitle", LanguageController::CompetitionGameTitle}, {"RateTitle", LanguageController::RateTitle},
        {"RateText", LanguageController::RateText}, {"ShareTitle", LanguageController::ShareTitle},
        {"ShareText", LanguageController::ShareText}, {"SettingsTitle", LanguageController::SettingsTitle},
        {"ReminderTitle", LanguageController::ReminderTitle}, {"SoundTitle", LanguageController::SoundTitle},
        {"CalmModeTitle", LanguageController::CalmModeTitle}, {"LanguageTitle", LanguageController::LanguageTitle},
        {"InfoTitle", LanguageController::InfoTitle}, {"InfoText", LanguageController::InfoText},
        {"PrivacyTitle", LanguageController::PrivacyTitle}, {"StartTitle", LanguageController::StartTitle},
        {"AttantionTitle", LanguageController::AttantionTitle}, {"AttantionText", LanguageController::AttantionText},
        {"PlayTitle", LanguageController::PlayTitle}, {"PlayWithFriendTitle", LanguageController::PlayWithFriendTitle},
        {"PlayWithCharacterTitle", LanguageController::PlayWithCharacterTitle},
        {"PlayerTitle", LanguageController::PlayerTitle}, {"WinnerTitle", LanguageController::WinnerTitle},
        {"SelectTitle", LanguageController::SelectTitle}, {"TheSmartestTitle", LanguageController::TheSmartestTitle},
        {"CloseTitle", LanguageController::CloseTitle},
        {"NotificationsErrorTitle", LanguageController::NotificationsErrorTitle},
        {"NotificationsTitle", LanguageController::NotificationsTitle},
        {"NotificationsMessage", LanguageController::NotificationsMessage},
        {"WhatsNewTitle", LanguageController::WhatsNewTitle}, {"WhatsNewMessage1", LanguageController::WhatsNewMessage1},
        {"WhatsNewMessage2", LanguageController::WhatsNewMessage2}, {"WhatsNewMessage3", LanguageController::WhatsNewMessage3},
        {"WhatsNewMessage4", LanguageController::WhatsNewMessage4}, {"WhatsNewMessage5", LanguageController::WhatsNewMessage5},
        {"LanguageSelectionDiscription", LanguageController::LanguageSelectionDiscription},
    };
    // Goes through the numbers 0 to AppLanguageCount - 1, so a language added to the enum is
    // covered without touching the loop, as long as the values stay without gaps.
    for (int language = 0; language < AppLanguageCount; ++language) {
        SetLanguage(static_cast<AppLanguageType>(language));
        for (const auto& [name, text] : texts) {
            // An expectation that doesn't stop the test, so one run names every missing text, for
            // example "RateText in language 2".
            EXPECT_FALSE(text().empty()) << name << " in language " << language;
        }
    }
}

// Ukrainian takes the Uk site and mail, the other two languages share the international ones. The
// four values differ, so a text that picks the wrong field can't pass.
TEST_F(Texts, LinkTextsShowTheSiteHostAndTheMailOfTheLanguage) {
    LinkSettings::Values links;
    links.SiteUk = "https://uk.site/uk";
    // Carries a port, a path, a query and a fragment, all of which must be gone in the shown text:
    // only intl.site is left between the underline tags.
    links.SiteInternational = "https://intl.site:8443/en?from=app#top";
    // Mail is shown whole, including the part before the @, which HostName drops from a site
    // address.
    links.MailUk = "uk@mail";
    links.MailInternational = "intl@mail";
    // Has to come before the accessors are called, since the texts are put together from the
    // values set here.
    LinkSettings::Set(links);
    struct Case {
        AppLanguageType language;
        const char* moreApps;
        const char* suggestions;
    };
    const Case cases[] = {
        {AppLanguageType::Ukrainian, "Більше застосунків на сайті:\n<color=#FFBA00><u>uk.site</u> <b>↗</b></color>",
         "Зауваження та пропозиції:\n<color=#FFBA00><u>uk@mail</u> <b>↗</b></color>"},
        {AppLanguageType::English, "More apps on our website:\n<color=#FFBA00><u>intl.site</u> <b>↗</b></color>",
         "Comments and suggestions:\n<color=#FFBA00><u>intl@mail</u> <b>↗</b></color>"},
        {AppLanguageType::Polish, "Więcej aplikacji na stronie:\n<color=#FFBA00><u>intl.site</u> <b>↗</b></color>",
         "Komentarze i sugestie:\n<color=#FFBA00><u>intl@mail</u> <b>↗</b></color>"},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        EXPECT_EQ(LanguageController::MoreAppsText(), c.moreApps);
        EXPECT_EQ(LanguageController::SuggestionsText(), c.suggestions);
    }
    // Shortening is for display only. Were the host written back into the settings, the link would
    // lose its /uk path.
    EXPECT_EQ(LinkSettings::Get().SiteUk, "https://uk.site/uk") << "the address that opens stays whole";
}

// A plain TEST without the fixture, because HostName works from its argument alone and needs
// neither a language nor a platform.
TEST(LinkHostName, KeepsOnlyTheHostOfAnAddress) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://zumbledoo.example/uk", "zumbledoo.example"},
        {"https://zumbledoo.example", "zumbledoo.example"},
        {"http://zumbledoo.example:8080/a/b?c=d#e", "zumbledoo.example"},
        {"https://user@zumbledoo.example/uk", "zumbledoo.example"},
        {"https://zumbledoo.example?x=1", "zumbledoo.example"},
        {"zumbledoo.example/uk", "zumbledoo.example"},
        {"https:///path", "https:///path"},
        {"", ""},
    };
    for (const auto& [address, host] : cases) {
        EXPECT_EQ(LinkSettings::HostName(address), host) << address;
    }
}

// The description must close with a download line in the chosen language, the label followed by
// the apps page, with nothing after the address.
TEST_F(Texts, DescriptionEndsWithTheAppsPage) {
    LinkSettings::Values links;
    // Both fields hold the same page, so that only the label changes between languages and the
    // expected endings stay simple.
    links.AppsPageUk = "https://apps.page";
    links.AppsPageInternational = "https://apps.page";
    LinkSettings::Set(links);
    // Indexed by the number of the language: 0 Ukrainian, 1 English, 2 Polish. The leading line
    // break is part of the check, so the link must start a line of its own.
    const char* labels[] = {"\nЗавантажити: https://apps.page", "\nDownload: https://apps.page",
                            "\nPobierz: https://apps.page"};
    for (int language = 0; language < 3; ++language) {
        SetLanguage(static_cast<AppLanguageType>(language));
        // One result serves both checks, the ending and the beginning.
        std::string text = LanguageController::AppDescription();
        EXPECT_TRUE(text.ends_with(labels[language])) << text;
        EXPECT_TRUE(text.starts_with("Zumbledoo")) << text;
    }
    SetLanguage(AppLanguageType::Polish);
    // find gives npos only when the word is absent, so the word may stand anywhere in the Polish
    // text.
    EXPECT_NE(LanguageController::AppDescription().find("Montessori"), std::string::npos);
}

// Covers the shapes an entry can take: a full pair of languages, a pair with one half missing, a
// value of the wrong kind and a single string for both.
TEST_F(Texts, AddressesComeFromTheSettingsFile) {
    // site has both languages, supportMail only uk, appsPage is a number, and privacyPage is one
    // string. The bad entry must not spoil the good ones around it.
    platform.AddResourceFile("settings/links.json",
                             "{\"site\":{\"uk\":\"https://a.uk\",\"international\":\"https://a.com\"},"
                             "\"supportMail\":{\"uk\":\"m@a.uk\"},\"appsPage\":7,\"privacyPage\":\"https://a.com/p\"}");
    // The file is added first, as Reload is what brings its contents into the values that Get
    // returns.
    LinkSettings::Reload();
    const LinkSettings::Values& links = LinkSettings::Get();
    EXPECT_EQ(links.SiteUk, "https://a.uk");
    EXPECT_EQ(links.SiteInternational, "https://a.com");
    EXPECT_EQ(links.MailUk, "m@a.uk");
    // A default-constructed Values holds the built-in addresses, so the expectation follows them
    // when they change.
    EXPECT_EQ(links.MailInternational, LinkSettings::Values{}.MailInternational) << "missing entries keep the built-in one";
    // The number 7 is passed over, and the expected page is the international site from this same
    // file with /apps behind it.
    EXPECT_EQ(LinkSettings::AppsPage(false), "https://a.com/apps") << "entries of the wrong kind too";
    EXPECT_EQ(LinkSettings::PrivacyPage(true), "https://a.com/p") << "one page string serves both languages";
    EXPECT_EQ(LinkSettings::PrivacyPage(false), "https://a.com/p");
    // The site read from the file must also reach the shown text, cut down to its host a.com.
    SetLanguage(AppLanguageType::English);
    EXPECT_NE(LanguageController::MoreAppsText().find("<u>a.com</u>"), std::string::npos);
}

// Both cases end with the built-in addresses, but they differ in the log: a missing file is normal
// and stays silent, a file that can't be parsed is reported.
TEST_F(Texts, AMissingOrBrokenSettingsFileGivesTheBuiltInAddresses) {
    // No settings file has been added to the platform yet, so this is the missing-file case.
    LinkSettings::Reload();
    EXPECT_EQ(LinkSettings::Get().SiteUk, LinkSettings::Values{}.SiteUk);
    EXPECT_TRUE(LogLines().empty());
    // The text breaks off after the colon, so it isn't valid JSON and no entry can be taken from
    // it.
    platform.AddResourceFile("settings/links.json", "{\"site\":");
    LinkSettings::Reload();
    EXPECT_EQ(LinkSettings::Get().MailUk, LinkSettings::Values{}.MailUk);
    // Exactly one line, so the failure is neither swallowed nor reported once per address.
    EXPECT_EQ(LogLines().size(), 1u);
}

// Reads the real asset from the source tree instead of a made-up resource, so a typing mistake in
// that file fails here.
TEST_F(Texts, TheProjectSettingsFileIsReadable) {
    std::string path = std::string(ZB_SOURCE_DIR) + "/assets/settings/links.json";
    if (!std::filesystem::exists(path)) {
        // GTEST_SKIP leaves the test at once, so ReadFile below isn't reached without a file and a
        // checkout lacking the asset counts as skipped, not failed.
        GTEST_SKIP() << "no " << path;
    }
    // The checks use the returned values and not Get, so they speak of this file alone.
    LinkSettings::Values values = LinkSettings::ReadFile(path);
    EXPECT_TRUE(LogLines().empty());
    EXPECT_FALSE(values.SiteUk.empty());
    // The project's file must give each language a page of its own; one address for both would
    // fail here.
    EXPECT_NE(values.AppsPageUk, values.AppsPageInternational);
    EXPECT_NE(values.PrivacyPageUk, values.PrivacyPageInternational);
}

// The later switches go through the controller's own setter, with no reload or restart in between,
// as CloseTitle must follow the language at each call.
TEST_F(Texts, AChangeOfLanguageShowsAtTheNextCall) {
    SetLanguage(AppLanguageType::English);
    EXPECT_EQ(LanguageController::CloseTitle(), "Close");
    LanguageController::SetAppLanguage(AppLanguageType::Ukrainian);
    EXPECT_EQ(LanguageController::CloseTitle(), "Закрити");
    LanguageController::SetAppLanguage(AppLanguageType::Polish);
    EXPECT_EQ(LanguageController::CloseTitle(), "Zamknij");
}
