/*
 * Keeps one table for the whole process of announced pictures and of how far each package has
 * come. ReadList and Announce fill it; Want moves a package from Waiting to Asked and calls the
 * fetcher; Arrived moves it to In, or back to Waiting after a failure. Size, StillComing and Want
 * all go through Coming, so a picture counts as announced only until its package is in.
 */
#include "engine/assets/ComingPictures.h"

#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace zb {

namespace {

struct Picture {
    std::string package;
    int width = 0;
    int height = 0;
};

// Asked is what keeps further wanted pictures of the same package from starting a second fetch.
enum class Arrival { Waiting, Asked, In };

struct Package {
    Arrival arrival = Arrival::Waiting;
    bool pictureWaits = false;  // a picture of it was wanted before it came
    bool failureTold = false;
};

struct Table {
    std::map<std::string, Picture> pictures;
    std::map<std::string, Package> packages;
    // The maps sort by name, so the order of announcement is kept separately.
    std::vector<std::string> order;
    std::function<void(const std::string&)> fetch;
};

Table& TheTable() {
    static Table table;
    return table;
}

// The picture's entry while its package is still to come, else null.
const Picture* Coming(const std::string& path) {
    Table& table = TheTable();
    auto found = table.pictures.find(path);
    // Announce enters the package before the picture, so this lookup finds an existing entry
    // rather than creating one.
    if (found == table.pictures.end() || table.packages[found->second.package].arrival == Arrival::In) {
        return nullptr;
    }
    return &found->second;
}

} // namespace

bool ComingPictures::ReadList(const std::string& filePath) {
    std::ifstream file(filePath);
    // With exceptions turned off, bad or unreadable input gives a discarded value, which the test
    // below handles together with a file that did not open.
    nlohmann::json list = nlohmann::json::parse(file, nullptr, false);
    if (!file.is_open() || list.is_discarded() || !list.is_object() || !list.contains("packages") ||
        !list["packages"].is_array()) {
        Log::Error("the list of pictures to come cannot be read from '" + filePath + "'");
        return false;
    }
    for (const auto& package : list["packages"]) {
        // The null default makes a missing key fail the type test instead of throwing.
        if (!package.is_object() || !package.value("name", nlohmann::json()).is_string() ||
            !package.value("pictures", nlohmann::json()).is_array()) {
            Log::Error("the list of pictures to come in '" + filePath + "' has a package without a name or pictures");
            return false;
        }
        const std::string name = package["name"].get<std::string>();
        for (const auto& picture : package["pictures"]) {
            // An entry of another shape is skipped without a log line, and the rest of the package
            // is still read.
            if (picture.is_array() && picture.size() == 3 && picture[0].is_string() && picture[1].is_number_integer() &&
                picture[2].is_number_integer()) {
                Announce(name, picture[0].get<std::string>(), picture[1].get<int>(), picture[2].get<int>());
            }
        }
    }
    return true;
}

void ComingPictures::Announce(const std::string& package, const std::string& path, int width, int height) {
    Table& table = TheTable();
    // A known package keeps its place and its arrival state; only the picture is added, or
    // replaced if its path was announced before.
    if (!table.packages.contains(package)) {
        table.order.push_back(package);
        table.packages[package] = Package{};
    }
    table.pictures[path] = Picture{package, width, height};
}

const std::vector<std::string>& ComingPictures::Packages() { return TheTable().order; }

void ComingPictures::SetFetcher(std::function<void(const std::string& package)> fetch) {
    TheTable().fetch = std::move(fetch);
}

bool ComingPictures::Size(const std::string& path, int& width, int& height) {
    const Picture* picture = Coming(path);
    if (picture == nullptr) {
        return false;
    }
    width = picture->width;
    height = picture->height;
    return true;
}

bool ComingPictures::StillComing(const std::string& path) { return Coming(path) != nullptr; }

void ComingPictures::Want(const std::string& path) {
    const Picture* picture = Coming(path);
    if (picture == nullptr) {
        return;
    }
    Table& table = TheTable();
    Package& package = table.packages[picture->package];
    package.pictureWaits = true;
    // The state changes before the fetcher is called, so an answer given from within that call is
    // not overwritten.
    if (package.arrival == Arrival::Waiting) {
        package.arrival = Arrival::Asked;
        if (table.fetch) {
            table.fetch(picture->package);
        }
    }
}

bool ComingPictures::Arrived(const std::string& name, bool ok) {
    Table& table = TheTable();
    auto found = table.packages.find(name);
    if (found == table.packages.end()) {
        return false;
    }
    Package& package = found->second;
    if (!ok) {
        // A failure reported after the package came in does not take it back.
        if (package.arrival != Arrival::In) {
            package.arrival = Arrival::Waiting;
        }
        // Told once per package, however often later fetches fail. A waiting picture stays noted,
        // so a later success still returns true.
        if (!package.failureTold) {
            package.failureTold = true;
            Log::Warning("the pictures of " + name + " could not be fetched; they are drawn once they come");
        }
        return false;
    }
    package.arrival = Arrival::In;
    // Read before it is reset, so a repeated arrival returns false unless a picture was wanted in
    // between.
    bool waited = package.pictureWaits;
    package.pictureWaits = false;
    return waited;
}

// Replacing the whole table also drops the fetcher and the arrival states.
void ComingPictures::Clear() { TheTable() = Table{}; }

} // namespace zb
