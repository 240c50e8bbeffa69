/*
 * Holds the interface texts and hands each out in the current language. An accessor passes its
 * catalogue entry to Pick, which asks AppLanguage for the language and uses its enum value as the
 * index into the texts. AppLanguage reads the stored preference on every call, so there is no
 * cached language to refresh: after SetAppLanguage the next accessor call gives the new language.
 * Three texts that contain addresses are put together on each call from a lead and a LinkSettings
 * value, and so are returned by value, not by reference.
 */
#include "game/LanguageController.h"

#include <array>
#include <cctype>

#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "game/Languages.h"
#include "game/LinkSettings.h"
#include "game/Profiles.h"
#include "game/SettingsContoller.h"

namespace {

// A text in every language, in the order of AppLanguageType (assets/languages.tsv): Ukrainian, English, Polish.
using Texts = std::array<std::string, AppLanguageCount>;

// One field per text. The position within a field is the language, so an entry must list its
// translations in the enum's order. A list shorter than AppLanguageCount still compiles and leaves
// empty strings at the end, so a new language needs a text added to every field.
struct Catalogue {
    Texts appName = {"Tamblewick: Zumbledoo", "Tamblewick: Zumbledoo", "Tamblewick: Zumbledoo"};
    // The line breaks are placed by hand for each language, and each tag opened in a translation
    // is closed in the same one; keep both when rewording.
    Texts moreGames = {
        "Відкрий ще більше розвиваючих\nігор від <color=#FFBA00><u>Tamblewick</u> <b>↗</b></color>",
        "Check out more educational games by\n<color=#FFBA00><u>Tamblewick</u> <b>↗</b></color>",
        "Odkryj jeszcze więcej gier edukacyjnych od\n<color=#FFBA00><u>Tamblewick</u> <b>↗</b></color>"};
    Texts miniGames = {"Міні-ігри", "Minigames", "Minigry"};
    Texts whereGameTitle = {"А де?", "Where?", "Gdzie?"};
    Texts whoIsItGameTitle = {"Хто це?", "Who is it?", "To jest?"};
    Texts findGameTitle = {"Знайди...", "Find...", "Znajdź..."};
    Texts competitionGameTitle = {"Змагання", "Competition", "Konkurencja"};
    Texts rateTitle = {"Оцінити", "Rate", "Oceń"};
    Texts rateText = {
        "Будь ласка, оціни застосунок і допоможи Tamblewick стати ще кращими.\nТвоя думка важлива для нас!",
        "Please rate this application\nand help us become even better.\nYour opinion is important to us!",
        "Oceń aplikację i pomóż nam\nudoskonalić ją jeszcze bardziej.\nTwoja opinia jest ważna!"};
    Texts shareTitle = {"Поділитися", "Share", "Udostępnij"};
    Texts shareText = {
        "Будь ласка, розкажи про застосунок\nта запроси друзів приєднатися до нас!",
        "Share this app and invite\nyour friends to join us!",
        "Podziel się tą aplikacją i zaproś\nswoich przyjaciół, aby do nas dołączyli!"};
    Texts settingsTitle = {"Налаштування", "Settings", "Ustawienia"};
    Texts reminderTitle = {"Нагадування", "Reminder", "Przypomnienie"};
    Texts soundTitle = {"Мелодія", "Melody", "Melodia"};
    Texts calmModeTitle = {"Спокійний режим", "Calm mode", "Tryb spokojny"};
    Texts childrenTitle = {"Діти", "Children", "Dzieci"};
    Texts newChildText = {"Оберіть картинку для нової дитини:", "Choose a picture for the new child:",
                          "Wybierz obrazek dla nowego dziecka:"};
    // Tells the parent what goes with the child: cards, cups and best scores. If removal comes to
    // cover something else, the wording has to change in every language.
    Texts removeChildText = {"Видалити цю дитину?\nЇї картки, кубки й рекорди зникнуть.",
                             "Remove this child?\nTheir cards, cups and best scores will be gone.",
                             "Usunąć to dziecko?\nJego karty, puchary i rekordy znikną."};
    Texts removeChildSureText = {"Ви впевнені?\nЦього не можна скасувати.", "Are you sure?\nThis cannot be undone.",
                                 "Czy na pewno?\nTego nie można cofnąć."};
    Texts removeTitle = {"Видалити", "Remove", "Usuń"};
    Texts keepTitle = {"Залишити", "Keep", "Zostaw"};
    Texts languageTitle = {"Мова", "Language", "Język"};
    Texts infoTitle = {"Інформація", "Information", "Informacje"};
    Texts infoText = {
        "<color=#FFBA00>Tamblewick</color> - проект навчально-розважального характеру.\nГоловні герої - живі іграшки, які допомогають дитині\nпізнавати навколишній світ.",
        "<color=#FFBA00>Tamblewick</color> — an educational and entertaining project.\nThe main characters are living toys that help children\nto explore the world around them.",
        "<color=#FFBA00>Tamblewick</color> to projekt edukacyjno-rozrywkowy.\nGłównymi postaciami są żyjące zabawki, które pomagają\ndzieciom odkrywać świat wokół nich."};
    Texts privacyTitle = {"Конфіденційність", "Privacy", "Prywatność"};
    Texts startTitle = {"Почати", "Start", "Start"};
    Texts attentionTitle = {
        "Увага!\nПокажи це повідомлення батькам!",
        "Attention!\nShow this message to your parents!",
        "Pokaż to swoim rodzicom!"};
    // States the task itself, choosing the largest number, so it has to match what the screen
    // accepts as the right answer.
    Texts attentionText = {
        "Для продовження, натисність\nна найбільше число:",
        "Choose the highest number\nto continue:",
        "Znajdź największą liczbę,\naby kontynuować:"};
    Texts playTitle = {"Грати", "Play", "Graj"};
    Texts playWithFriendTitle = {"Гра з\nдругом", "Play with\na friend", "Gra\nna 2 osoby"};
    Texts playWithCharacterTitle = {"Гра з\nперсонажем", "Play with\na character", "Gra\nz postacią"};
    Texts playerTitle = {"Гравець", "Player", "Gracz"};
    Texts winnerTitle = {"Переможець!", "Winner!", "Zwycięzca!"};
    Texts selectTitle = {"Обрати", "Select", "Wybierz"};
    Texts theSmartestTitle = {"Найрозумніший", "The Smartest", "Najmądrzejszy"};
    Texts closeTitle = {"Закрити", "Close", "Zamknij"};
    Texts notificationsErrorTitle = {
        "Будь ласка, спочатку увімкніть нотифікації в налаштуваннях телефону",
        "Please turn on notifications in your device settings",
        "Prosimy o włączenie powiadomień w ustawieniach urządzenia"};
    Texts notificationsTitle = {"Бджілка чекає на тебе!", "Bee is waiting for you!", "Pszczółka czeka na Ciebie!"};
    Texts notificationsMessage = {"Час вивчати нові картки!", "Time to learn new cards!", "Czas poznać nowe karty!"};
    // This title and the five messages after it announce one particular update, so they are
    // replaced as a set.
    Texts whatsNewTitle = {"Соковите оновлення", "Juicy update", "Soczysta aktualizacja"};
    Texts whatsNewMessage1 = {"Чудові новини!", "Great news!", "Świetna wiadomość!"};
    // Messages 2 to 4 read on as one sentence in three separate entries, so a change to one has to
    // be checked against the other two, in each language.
    Texts whatsNewMessage2 = {"Зустрічай", "Let's meet", "Poznać"};
    Texts whatsNewMessage3 = {"нових, яскравих карток", "new, bright cards", "nowe, jasne karty"};
    Texts whatsNewMessage4 = {
        "та вивчай <color=#ffba00>Овочі, Ягоди та Фрукти!</color>",
        "and learn <color=#ffba00>Vegetables, Berries and Fruits!</color>",
        "i naucz się <color=#ffba00>Warzywa, Jagody i Owoce!</color>"};
    Texts whatsNewMessage5 = {
        "А з <color=#ffba00>покращеним режимом змагань</color>\n грати стане ще веселіше! Успіхів!",
        "<color=#ffba00>Updated competitions</color> will make playing\neven more enjoyable! Good luck!",
        "A dzięki <color=#ffba00>ulepszonemu trybowi rywalizacji</color>\n gra będzie jeszcze przyjemniejsza! Powodzenia!"};
    // Asks for a choice of language but is itself given in the current one, which on a first start
    // is the language derived from the device.
    Texts languageSelectionDiscription = {
        "Привіт, мене звати Бджілка!\nЯ вмію розмовляти кількома мовами.\nОбери свою, щоб почати наше навчання!",
        "Hi, my name is Bee!\nI can speak a few languages.\nChoose yours to start our learning journey!",
        "Cześć! Mam na imię Pszczółka!\nPotrafię mówić w kilku językach.\nWybierz swój, aby rozpocząć naszą naukę!"};
};

// Built on the first call and kept until the program ends, so the references the accessors return
// stay valid. Being a local static, it is also ready for callers that run during static
// initialization.
const Catalogue& TheCatalogue() {
    static const Catalogue catalogue;
    return catalogue;
}

int Index() { return static_cast<int>(LanguageController::AppLanguage()); }

// The index is not checked here. It stays in range because AppLanguage returns either a stored
// value it has checked or a type taken from the language table or its fallback.
const std::string& Pick(const Texts& texts) { return texts[Index()]; }

// LinkSettings keeps one set of addresses for Ukrainian and one for everyone else, so English and
// Polish both count as international.
bool IsUkrainian() { return LanguageController::AppLanguage() == AppLanguageType::Ukrainian; }

std::string LinkMarkup(const std::string& address) {
    return "<color=#FFBA00><u>" + address + "</u> <b>↗</b></color>";
}

} // namespace

// Keeps what stands before the first hyphen or underscore, in lower case: "pl-PL" and "PL_pl" both
// become "pl", "zh-Hans-CN" becomes "zh", and a code without a separator is used whole.
AppLanguageType LanguageController::LanguageForSystem(const std::string& systemLanguage) {
    std::string code;
    for (char ch : systemLanguage) {
        if (ch == '-' || ch == '_') {
            break;
        }
        // The cast to unsigned char matters: std::tolower is undefined for a negative value, which
        // a plain char can hold for bytes above 127.
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return Languages::ForDeviceCode(code);
}

// Despite reading like a getter, this stores a value when it finds none it can use. With three
// languages the stored numbers 0 to 2 are accepted, while 3 or a negative number, such as the
// default for a missing preference, leads to a fresh choice.
AppLanguageType LanguageController::AppLanguage() {
    const std::string key = Profiles::Key("language");
    int stored = zb::Prefs::GetInt(key, -1);
    if (stored >= 0 && stored < AppLanguageCount) {
        return static_cast<AppLanguageType>(stored);
    }
    AppLanguageType derived = LanguageForSystem(zb::Platform::Get().SystemLanguage());
    // Storing the derived language makes the next call return early; a later change of the
    // device's language then has no effect, and the setup state is not cleared again.
    zb::Prefs::SetInt(key, static_cast<int>(derived));
    SettingsContoller::SetInitialLanguageSetupState(false);
    return derived;
}

// Has no range check: a number outside the table is stored, then discarded by the next AppLanguage
// call, which derives a language anew. The setup state is left alone here.
void LanguageController::SetAppLanguage(AppLanguageType language) {
    zb::Prefs::SetInt(Profiles::Key("language"), static_cast<int>(language));
}

// The text that goes with the shared picture: what the game is, the early-learning method behind it, an
// invitation, and a last line with the download label and the address of the maker's apps page.
std::string LanguageController::AppDescription() {
    // Adjacent literals are joined into one string, and the commas separate the languages; a comma
    // lost between two of them would merge two translations and leave the last one empty. Each
    // paragraph ends in the download label and a space, since the address is appended directly.
    static const Texts paragraphs = {
        "Zumbledoo — мобільний застосунок для дітей, що розвиває увагу, пам'ять і логіку. "
        "Його створено за методикою раннього розвитку Глена Домана: яскраві картки, чітко озвучені назви "
        "та короткі ігри. Інтерактивно та цікаво для дитини! Завантажуй і вивчай світ разом із Бджілкою!\n"
        "Завантажити: ",
        "Zumbledoo is a mobile application for children that develops attention, memory and logic. "
        "It is built on the Glenn Doman early-learning method: bright picture cards, clearly spoken names "
        "and short games. Interactive and interesting for your child! Download it and explore the world "
        "together with Bee!\n"
        "Download: ",
        "Zumbledoo to aplikacja mobilna dla dzieci, która rozwija uwagę, pamięć i logiczne myślenie. "
        "Powstała w oparciu o metody wczesnej edukacji Glenna Domana i Marii Montessori: kolorowe karty, "
        "wyraźnie wypowiadane nazwy i krótkie gry. Interaktywna i ciekawa dla dziecka! Pobierz ją i odkrywaj "
        "świat razem z Pszczółką!\n"
        "Pobierz: "};
    return Pick(paragraphs) + LinkSettings::AppsPage(IsUkrainian());
}

std::string LanguageController::MoreAppsText() {
    static const Texts lead = {"Більше застосунків на сайті:\n", "More apps on our website:\n",
                               "Więcej aplikacji na stronie:\n"};
    return Pick(lead) + LinkMarkup(LinkSettings::HostName(LinkSettings::AppsPage(IsUkrainian())));
}

std::string LanguageController::SuggestionsText() {
    static const Texts lead = {"Зауваження та пропозиції:\n", "Comments and suggestions:\n",
                               "Komentarze i sugestie:\n"};
    // The mail address is passed whole. HostName would cut everything up to the at sign and leave
    // the domain only.
    return Pick(lead) + LinkMarkup(LinkSettings::SupportMail(IsUkrainian()));
}

// This and the accessors below return a reference into the catalogue for the language of the
// moment. A label that keeps the reference goes on showing the old language after a switch, so it
// has to ask again.
const std::string& LanguageController::AppName() { return Pick(TheCatalogue().appName); }

const std::string& LanguageController::MoreGamesTitle() { return Pick(TheCatalogue().moreGames); }

const std::string& LanguageController::MiniGamesTitle() { return Pick(TheCatalogue().miniGames); }

const std::string& LanguageController::WhereGameTitle() { return Pick(TheCatalogue().whereGameTitle); }

const std::string& LanguageController::WhoIsItGameTitle() { return Pick(TheCatalogue().whoIsItGameTitle); }

const std::string& LanguageController::FindGameTitle() { return Pick(TheCatalogue().findGameTitle); }

const std::string& LanguageController::CompetitionGameTitle() { return Pick(TheCatalogue().competitionGameTitle); }

const std::string& LanguageController::RateTitle() { return Pick(TheCatalogue().rateTitle); }

const std::string& LanguageController::RateText() { return Pick(TheCatalogue().rateText); }

const std::string& LanguageController::ShareTitle() { return Pick(TheCatalogue().shareTitle); }

const std::string& LanguageController::ShareText() { return Pick(TheCatalogue().shareText); }

const std::string& LanguageController::SettingsTitle() { return Pick(TheCatalogue().settingsTitle); }

const std::string& LanguageController::ReminderTitle() { return Pick(TheCatalogue().reminderTitle); }

const std::string& LanguageController::SoundTitle() { return Pick(TheCatalogue().soundTitle); }
const std::string& LanguageController::CalmModeTitle() { return Pick(TheCatalogue().calmModeTitle); }
const std::string& LanguageController::ChildrenTitle() { return Pick(TheCatalogue().childrenTitle); }
const std::string& LanguageController::NewChildText() { return Pick(TheCatalogue().newChildText); }
const std::string& LanguageController::RemoveChildText() { return Pick(TheCatalogue().removeChildText); }
const std::string& LanguageController::RemoveChildSureText() { return Pick(TheCatalogue().removeChildSureText); }
const std::string& LanguageController::RemoveTitle() { return Pick(TheCatalogue().removeTitle); }
const std::string& LanguageController::KeepTitle() { return Pick(TheCatalogue().keepTitle); }

const std::string& LanguageController::LanguageTitle() { return Pick(TheCatalogue().languageTitle); }

const std::string& LanguageController::InfoTitle() { return Pick(TheCatalogue().infoTitle); }

const std::string& LanguageController::InfoText() { return Pick(TheCatalogue().infoText); }

const std::string& LanguageController::PrivacyTitle() { return Pick(TheCatalogue().privacyTitle); }

const std::string& LanguageController::StartTitle() { return Pick(TheCatalogue().startTitle); }

// The field behind this is spelled attentionTitle, so a text search needs both spellings; the same
// goes for AttantionText.
const std::string& LanguageController::AttantionTitle() { return Pick(TheCatalogue().attentionTitle); }

const std::string& LanguageController::AttantionText() { return Pick(TheCatalogue().attentionText); }

const std::string& LanguageController::PlayTitle() { return Pick(TheCatalogue().playTitle); }

const std::string& LanguageController::PlayWithFriendTitle() { return Pick(TheCatalogue().playWithFriendTitle); }

const std::string& LanguageController::PlayWithCharacterTitle() { return Pick(TheCatalogue().playWithCharacterTitle); }

const std::string& LanguageController::PlayerTitle() { return Pick(TheCatalogue().playerTitle); }

const std::string& LanguageController::WinnerTitle() { return Pick(TheCatalogue().winnerTitle); }

const std::string& LanguageController::SelectTitle() { return Pick(TheCatalogue().selectTitle); }

const std::string& LanguageController::TheSmartestTitle() { return Pick(TheCatalogue().theSmartestTitle); }

const std::string& LanguageController::CloseTitle() { return Pick(TheCatalogue().closeTitle); }

const std::string& LanguageController::NotificationsErrorTitle() { return Pick(TheCatalogue().notificationsErrorTitle); }

// Picked at call time: a notification prepared ahead with this text keeps the language of that
// moment, even if the language is switched before it appears.
const std::string& LanguageController::NotificationsTitle() { return Pick(TheCatalogue().notificationsTitle); }

const std::string& LanguageController::NotificationsMessage() { return Pick(TheCatalogue().notificationsMessage); }

const std::string& LanguageController::WhatsNewTitle() { return Pick(TheCatalogue().whatsNewTitle); }

const std::string& LanguageController::WhatsNewMessage1() { return Pick(TheCatalogue().whatsNewMessage1); }

const std::string& LanguageController::WhatsNewMessage2() { return Pick(TheCatalogue().whatsNewMessage2); }

const std::string& LanguageController::WhatsNewMessage3() { return Pick(TheCatalogue().whatsNewMessage3); }

// Messages 4 and 5 carry colour tags and the first three do not, so these two need a label that
// reads rich text.
const std::string& LanguageController::WhatsNewMessage4() { return Pick(TheCatalogue().whatsNewMessage4); }

const std::string& LanguageController::WhatsNewMessage5() { return Pick(TheCatalogue().whatsNewMessage5); }

const std::string& LanguageController::LanguageSelectionDiscription() { return Pick(TheCatalogue().languageSelectionDiscription); }
