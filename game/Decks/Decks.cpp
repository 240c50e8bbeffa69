#include "game/Decks/Decks.h"

#include <algorithm>

#include "game/Audio/AudioController.h"
#include "game/GameManager.h"
#include "game/LanguageController.h"

namespace {

const std::array<const char*, DeckTypesCount> folderNames = {
    "ForestAnimals", "Colors", "Figures", "DomesticAnimals", "ExoticAnimals", "Birds", "Flowers",
    "Transport", "Professions", "Sport", "Vegetables", "Fruits", "Berries"};

struct DeckTables {
    const Decks::CardNames* ukrainian;
    const Decks::CardNamesEN* english;
    const Decks::CardNames* polish;
};

DeckTables TablesOf(int id) {
    switch (id) {
    case 0: return {&Decks::DeckForestAnimals, &Decks::DeckForestAnimals_EN, &Decks::DeckForestAnimals_PL};
    case 1: return {&Decks::DeckColors, &Decks::DeckColors_EN, &Decks::DeckColors_PL};
    case 2: return {&Decks::DeckFigures, &Decks::DeckFigures_EN, &Decks::DeckFigures_PL};
    case 4: return {&Decks::DeckExoticAnimals, &Decks::DeckExoticAnimals_EN, &Decks::DeckExoticAnimals_PL};
    case 5: return {&Decks::DeckBirds, &Decks::DeckBirds_EN, &Decks::DeckBirds_PL};
    case 6: return {&Decks::DeckFlowers, &Decks::DeckFlowers_EN, &Decks::DeckFlowers_PL};
    case 7: return {&Decks::DeckTransport, &Decks::DeckTransport_EN, &Decks::DeckTransport_PL};
    case 8: return {&Decks::DeckProfessions, &Decks::DeckProfessions_EN, &Decks::DeckProfessions_PL};
    case 9: return {&Decks::DeckSport, &Decks::DeckSport_EN, &Decks::DeckSport_PL};
    case 10: return {&Decks::DeckVegetables, &Decks::DeckVegetables_EN, &Decks::DeckVegetables_PL};
    case 11: return {&Decks::DeckFruits, &Decks::DeckFruits_EN, &Decks::DeckFruits_PL};
    case 12: return {&Decks::DeckBerries, &Decks::DeckBerries_EN, &Decks::DeckBerries_PL};
    default: return {&Decks::DeckDomesticAnimals, &Decks::DeckDomesticAnimals_EN, &Decks::DeckDomesticAnimals_PL};
    }
}

Decks::CardNamesEN WithoutVowelFlags(const Decks::CardNames& names) {
    Decks::CardNamesEN words;
    for (int i = 0; i < Decks::CardCount; ++i) {
        words[i] = WordVowel(names[i], false);
    }
    return words;
}

std::string DeckFolder(int deckId) { return "Decks/" + Decks::FolderName(deckId) + "/"; }

const std::array<const char*, 3> audioFolders = {"Audio", "AudioEN", "AudioPL"};

} // namespace

Decks::CardNamesEN Decks::GetDeckCardNamesById(int id) {
    DeckTables tables = TablesOf(id);
    switch (LanguageController::AppLanguage()) {
    case AppLanguageType::Ukrainian: return WithoutVowelFlags(*tables.ukrainian);
    case AppLanguageType::Polish: return WithoutVowelFlags(*tables.polish);
    default: return *tables.english;
    }
}

WordVowel Decks::GetDeckNameByType(int type) {
    int index = IsDefinedDeckType(type) ? type : 0;
    switch (LanguageController::AppLanguage()) {
    case AppLanguageType::Ukrainian: return WordVowel(DeckTypeNames[index], false);
    case AppLanguageType::Polish: return WordVowel(DeckTypeNames_PL[index], false);
    default: return DeckTypeNames_EN[index];
    }
}

DeckTypes Decks::GetDeckTypeById(int deckId) {
    return IsDefinedDeckType(deckId) ? static_cast<DeckTypes>(deckId) : DeckTypes::ForestAnimals;
}

DeckItem& Decks::GetCurrentDeck() { return GameManager::Progress().GetCurrentDeck(); }

DeckItem& Decks::GetDeckByType(DeckTypes type) { return GameManager::Progress().GetDeckById(static_cast<int>(type)); }

std::vector<DeckItem*> Decks::GetCompletedDecks() {
    std::vector<DeckItem*> completed;
    for (DeckItem& deck : GameManager::Progress().Decks()) {
        if (deck.IsCompleted()) {
            completed.push_back(&deck);
        }
    }
    std::stable_sort(completed.begin(), completed.end(),
                     [](const DeckItem* a, const DeckItem* b) { return a->CompletedAt() < b->CompletedAt(); });
    return completed;
}

std::vector<DeckItem*> Decks::GetDecksWithFirstCompetitionCompleted() {
    std::vector<DeckItem*> decks;
    for (DeckItem& deck : GameManager::Progress().Decks()) {
        if (deck.Level() > 4) {
            decks.push_back(&deck);
        }
    }
    return decks;
}

std::string Decks::FolderName(int deckId) { return folderNames[static_cast<int>(GetDeckTypeById(deckId))]; }

std::string Decks::CardPicturePath(int deckId, int cardId) {
    return DeckFolder(deckId) + "Images/" + std::to_string(cardId + 1);
}
std::string Decks::TitlePicturePath(int deckId) { return DeckFolder(deckId) + "Images/Title"; }
std::string Decks::IconPicturePath(int deckId) { return DeckFolder(deckId) + "Images/Icon"; }
std::string Decks::HexPicturePath(int deckId) { return DeckFolder(deckId) + "Images/Hex"; }
std::string Decks::CupPicturePath(int deckId) { return DeckFolder(deckId) + "Images/Cup"; }
std::string Decks::CupGreyPicturePath(int deckId) { return DeckFolder(deckId) + "Images/CupGrey"; }

std::string Decks::CardClipPath(int deckId, int cardId) {
    return CardClipPath(deckId, cardId, AudioController::AudioPath());
}
std::string Decks::CardClipPath(int deckId, int cardId, const std::string& audioFolder) {
    return DeckFolder(deckId) + audioFolder + "/" + std::to_string(cardId + 1);
}
std::string Decks::TitleClipPath(int deckId) { return TitleClipPath(deckId, AudioController::AudioPath()); }
std::string Decks::TitleClipPath(int deckId, const std::string& audioFolder) {
    return DeckFolder(deckId) + audioFolder + "/Title";
}
std::string Decks::CupOfClipPath(int deckId) { return CupOfClipPath(deckId, AudioController::AudioPath()); }
std::string Decks::CupOfClipPath(int deckId, const std::string& audioFolder) {
    return DeckFolder(deckId) + audioFolder + "/CupOf";
}

std::vector<std::string> Decks::AllPicturePaths() {
    std::vector<std::string> paths;
    for (int deck = 0; deck < DeckTypesCount; ++deck) {
        for (int card = 0; card < CardCount; ++card) {
            paths.push_back(CardPicturePath(deck, card));
        }
        paths.push_back(TitlePicturePath(deck));
        paths.push_back(IconPicturePath(deck));
        paths.push_back(HexPicturePath(deck));
        paths.push_back(CupPicturePath(deck));
        paths.push_back(CupGreyPicturePath(deck));
    }
    return paths;
}

std::vector<std::string> Decks::AllClipPaths() {
    std::vector<std::string> paths;
    for (const char* folder : audioFolders) {
        for (int deck = 0; deck < DeckTypesCount; ++deck) {
            for (int card = 0; card < CardCount; ++card) {
                paths.push_back(CardClipPath(deck, card, folder));
            }
            paths.push_back(TitleClipPath(deck, folder));
            paths.push_back(CupOfClipPath(deck, folder));
        }
    }
    return paths;
}

// Name tables.

const std::array<std::string, DeckTypesCount> Decks::DeckTypeNames = {
    "Лісові тварини",
    "Кольори",
    "Фігури",
    "Свійські тварини",
    "Екзотичні тварини",
    "Птахи",
    "Квіти",
    "Транспорт",
    "Професії",
    "Види спорту",
    "Овочі",
    "Фрукти",
    "Ягоди"};

const std::array<WordVowel, DeckTypesCount> Decks::DeckTypeNames_EN = {{
    {"Forest animals", false},
    {"Colors", false},
    {"Shapes", false},
    {"Domestic animals", false},
    {"Exotic animals", true},
    {"Birds", false},
    {"Flowers", false},
    {"Transport", false},
    {"Professions", false},
    {"Sports", false},
    {"Vegetables", false},
    {"Fruits", false},
    {"Berries", false}}};

const std::array<std::string, DeckTypesCount> Decks::DeckTypeNames_PL = {
    "Zwierzęta leśne",
    "Kolory",
    "Kształty",
    "Zwierzęta domowe",
    "Egzotyczne zwierzęta",
    "Ptaki",
    "Kwiaty",
    "Transport",
    "Zawody",
    "Sporty",
    "Warzywa",
    "Owoce",
    "Jagody"};

const Decks::CardNames Decks::DeckForestAnimals = {
    "Ведмідь", "Білка", "Єнот", "Лис", "Вовк", "Кабан", "Заєць", "Їжак", "Лось", "Олень", "Рись", "Борсук"};

const Decks::CardNamesEN Decks::DeckForestAnimals_EN = {{
    {"Bear", false},
    {"Squirrel", false},
    {"Raccoon", false},
    {"Fox", false},
    {"Wolf", false},
    {"Boar", false},
    {"Hare", false},
    {"Hedgehog", false},
    {"Elk", true},
    {"Deer", false},
    {"Lynx", false},
    {"Badger", false}}};

const Decks::CardNames Decks::DeckForestAnimals_PL = {
    "Niedźwiedź", "Wiewiórka", "Szop", "Lis", "Wilk", "Dzik", "Zając", "Jeż", "Łoś", "Jeleń", "Ryś", "Borsuk"};

const Decks::CardNames Decks::DeckColors = {
    "Червоний", "Помаранчевий", "Жовтий", "Зелений", "Блакитний", "Синій", "Фіолетовий", "Білий", "Чорний", "Коричневий", "Рожевий", "Сірий"};

const Decks::CardNamesEN Decks::DeckColors_EN = {{
    {"Red", false},
    {"Orange", true},
    {"Yellow", false},
    {"Green", false},
    {"Light blue", false},
    {"Blue", false},
    {"Purple", false},
    {"White", false},
    {"Black", false},
    {"Brown", false},
    {"Pink", false},
    {"Gray", false}}};

const Decks::CardNames Decks::DeckColors_PL = {
    "Czerwony", "Pomarańczowy", "Żółty", "Zielony", "Błękitny", "Niebieski", "Fioletowy", "Biały", "Czarny", "Brązowy", "Różowy", "Szary"};

const Decks::CardNames Decks::DeckFigures = {
    "Квадрат", "Круг", "Трикутник", "Прямокутник", "Овал", "Ромб", "Коло", "Конус", "Піраміда", "Циліндр", "Куб", "Сфера"};

const Decks::CardNamesEN Decks::DeckFigures_EN = {{
    {"Square", false},
    {"Circle", false},
    {"Triangle", false},
    {"Rectangle", false},
    {"Oval", true},
    {"Rhombus", false},
    {"Ring", false},
    {"Cone", false},
    {"Pyramid", false},
    {"Cylinder", false},
    {"Cube", false},
    {"Sphere", false}}};

const Decks::CardNames Decks::DeckFigures_PL = {
    "Kwadrat", "Koło", "Trójkąt", "Prostokąt", "Owal", "Romb", "Okrąg", "Stożek", "Piramida", "Cylinder", "Sześcian", "Sfera"};

const Decks::CardNames Decks::DeckDomesticAnimals = {
    "Корова", "Кіт", "Собака", "Коза", "Вівця", "Свиня", "Кролик", "Кінь", "Курка", "Качка", "Віслюк", "Гусак"};

const Decks::CardNamesEN Decks::DeckDomesticAnimals_EN = {{
    {"Cow", false},
    {"Cat", false},
    {"Dog", false},
    {"Goat", false},
    {"Sheep", false},
    {"Pig", false},
    {"Rabbit", false},
    {"Horse", false},
    {"Hen", false},
    {"Duck", false},
    {"Donkey", false},
    {"Goose", false}}};

const Decks::CardNames Decks::DeckDomesticAnimals_PL = {
    "Krowa", "Kot", "Pies", "Koza", "Owca", "Świnia", "Królik", "Koń", "Kura", "Kaczka", "Osioł", "Gęś"};

const Decks::CardNames Decks::DeckExoticAnimals = {
    "Лев", "Панда", "Слон", "Носоріг", "Зебра", "Бегемот", "Кенгуру", "Коала", "Тигр", "Жираф", "Мавпа", "Мангуст"};

const Decks::CardNamesEN Decks::DeckExoticAnimals_EN = {{
    {"Lion", false},
    {"Panda", false},
    {"Elephant", true},
    {"Rhino", false},
    {"Zebra", false},
    {"Hippopotamus", false},
    {"Kangaroo", false},
    {"Koala", false},
    {"Tiger", false},
    {"Giraffe", false},
    {"Monkey", false},
    {"Mongoose", false}}};

const Decks::CardNames Decks::DeckExoticAnimals_PL = {
    "Lew", "Panda", "Słoń", "Nosorożec", "Zebra", "Hipopotam", "Kangur", "Koala", "Tygrys", "Żyrafa", "Małpa", "Mangusta"};

const Decks::CardNames Decks::DeckBirds = {
    "Павич", "Горобець", "Лебідь", "Сова", "Чайка", "Орел", "Синиця", "Снігур", "Пінгвін", "Ґава", "Голуб", "Папуга"};

const Decks::CardNamesEN Decks::DeckBirds_EN = {{
    {"Peacock", false},
    {"Sparrow", false},
    {"Swan", false},
    {"Owl", true},
    {"Gull", false},
    {"Eagle", true},
    {"Tit", false},
    {"Bullfinch", false},
    {"Penguin", false},
    {"Crow", false},
    {"Pigeon", false},
    {"Parrot", false}}};

const Decks::CardNames Decks::DeckBirds_PL = {
    "Paw", "Wróbel", "Łabędź", "Sowa", "Mewa", "Orzeł", "Sikora", "Gil", "Pingwin", "Wrona", "Gołąb", "Papuga"};

const Decks::CardNames Decks::DeckFlowers = {
    "Троянда", "Тюльпан", "Лілія", "Нарцис", "Півонія", "Мак", "Соняшник", "Ромашка", "Орхідея", "Гербера", "Волошка", "Дзвіночок"};

const Decks::CardNamesEN Decks::DeckFlowers_EN = {{
    {"Rose", false},
    {"Tulip", false},
    {"Lily", false},
    {"Narcissus", false},
    {"Peony", false},
    {"Poppy", false},
    {"Sunflower", false},
    {"Chamomile", false},
    {"Orchid", true},
    {"Gerbera", false},
    {"Cornflower", false},
    {"Bellflower", false}}};

const Decks::CardNames Decks::DeckFlowers_PL = {
    "Róża", "Tulipan", "Lilia", "Narcyz", "Piwonia", "Mak", "Słonecznik", "Rumianek", "Orchidea", "Gerbera", "Chaber", "Dzwonek"};

const Decks::CardNames Decks::DeckTransport = {
    "Автобус", "Автомобіль", "Трактор", "Потяг", "Літак", "Корабель", "Велосипед", "Мотоцикл", "Човен", "Вантажівка", "Трамвай", "Вертоліт"};

const Decks::CardNamesEN Decks::DeckTransport_EN = {{
    {"Bus", false},
    {"Car", false},
    {"Tractor", false},
    {"Train", false},
    {"Plane", false},
    {"Ship", false},
    {"Bicycle", false},
    {"Motorbike", false},
    {"Boat", false},
    {"Truck", false},
    {"Tram", false},
    {"Helicopter", false}}};

const Decks::CardNames Decks::DeckTransport_PL = {
    "Autobus", "Samochód", "Traktor", "Pociąg", "Samolot", "Statek", "Rower", "Motocykl", "Łódź", "Ciężarówka", "Tramwaj", "Śmigłowiec"};

const Decks::CardNames Decks::DeckProfessions = {
    "Лікар", "Вчитель", "Поліцейський", "Пожежник", "Пілот", "Художник", "Повар", "Будівельник", "Співак", "Космонавт", "Ветеринар", "Фермер"};

const Decks::CardNamesEN Decks::DeckProfessions_EN = {{
    {"Doctor", false},
    {"Teacher", false},
    {"Police officer", false},
    {"Firefighter", false},
    {"Pilot", false},
    {"Artist", true},
    {"Cook", false},
    {"Builder", false},
    {"Singer", false},
    {"Astronaut", true},
    {"Vet", false},
    {"Farmer", false}}};

const Decks::CardNames Decks::DeckProfessions_PL = {
    "Lekarz", "Nauczyciel", "Policjant", "Strażak", "Pilot", "Artysta", "Kucharz", "Budowniczy", "Piosenkarz", "Astronauta", "Weterynarz", "Rolnik"};

const Decks::CardNames Decks::DeckSport = {
    "Футбол", "Теніс", "Хокей", "Баскетбол", "Плавання", "Гімнастика", "Бокс", "Волейбол", "Лижний спорт", "Велоспорт", "Фігурне катання", "Гольф"};

const Decks::CardNamesEN Decks::DeckSport_EN = {{
    {"Football", false},
    {"Tennis", false},
    {"Hockey", false},
    {"Basketball", false},
    {"Swimming", false},
    {"Gymnastics", false},
    {"Boxing", false},
    {"Volleyball", false},
    {"Skiing", false},
    {"Cycling", false},
    {"Figure skating", false},
    {"Golf", false}}};

const Decks::CardNames Decks::DeckSport_PL = {
    "Piłka nożna", "Tenis", "Hokej", "Koszykówka", "Pływanie", "Gimnastyka", "Boks", "Siatkówka", "Narciarstwo", "Kolarstwo", "Łyżwiarstwo figurowe", "Golf"};

const Decks::CardNames Decks::DeckVegetables = {
    "Цибуля", "Морква", "Капуста", "Огірок", "Помідор", "Перець", "Часник", "Редиска", "Баклажан", "Броколі", "Буряк", "Картопля"};

const Decks::CardNamesEN Decks::DeckVegetables_EN = {{
    {"Onion", true},
    {"Carrot", false},
    {"Cabbage", false},
    {"Cucumber", false},
    {"Tomato", false},
    {"Pepper", false},
    {"Garlic", false},
    {"Radish", false},
    {"Eggplant", true},
    {"Broccoli", false},
    {"Beetroot", false},
    {"Potato", false}}};

const Decks::CardNames Decks::DeckVegetables_PL = {
    "Cebula", "Marchewka", "Kapusta", "Ogórek", "Pomidor", "Papryka", "Czosnek", "Rzodkiewka", "Bakłażan", "Brokuły", "Burak", "Ziemniak"};

const Decks::CardNames Decks::DeckFruits = {
    "Яблуко", "Груша", "Абрикос", "Персик", "Слива", "Апельсин", "Лимон", "Мандарин", "Банан", "Ківі", "Ананас", "Гранат"};

const Decks::CardNamesEN Decks::DeckFruits_EN = {{
    {"Apple", true},
    {"Pear", false},
    {"Apricot", true},
    {"Peach", false},
    {"Plum", false},
    {"Orange", true},
    {"Lemon", false},
    {"Mandarin", false},
    {"Banana", false},
    {"Kiwi", false},
    {"Pineapple", false},
    {"Pomegranate", false}}};

const Decks::CardNames Decks::DeckFruits_PL = {
    "Jabłko", "Gruszka", "Morela", "Brzoskwinia", "Śliwka", "Pomarańcza", "Cytryna", "Mandarynka", "Banan", "Kiwi", "Ananas", "Granat"};

const Decks::CardNames Decks::DeckBerries = {
    "Вишня", "Полуниця", "Малина", "Смородина", "Аґрус", "Виноград", "Барбарис", "Ожина", "Калина", "Лохина", "Обліпиха", "Шипшина"};

const Decks::CardNamesEN Decks::DeckBerries_EN = {{
    {"Cherry", false},
    {"Strawberry", false},
    {"Raspberry", false},
    {"Currant", false},
    {"Gooseberry", false},
    {"Grape", false},
    {"Barberry", false},
    {"Blackberry", false},
    {"Viburnum", false},
    {"Blueberry", false},
    {"Sea buckthorn", false},
    {"Dog-rose", false}}};

const Decks::CardNames Decks::DeckBerries_PL = {
    "Wiśnia", "Truskawka", "Malina", "Porzeczka", "Agrest", "Winogrono", "Berberys", "Jeżyna", "Kalina", "Borówka", "Rokitnik", "Dzika róża"};
