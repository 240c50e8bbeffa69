#pragma once
#include <functional>
#include <string>
#include <vector>

namespace zb {

// Pictures that are not in the content folder at the start but come later, in packages: the web page fetches
// each deck's pictures in the background once its first screen is drawn. The content names them, with
// their size and package (ComingPictures.json). A picture asked for before its package is in is a sprite of
// that size that draws nothing yet (Sprite::StillComing) and its package is asked for at once, ahead of the
// others; once the package is in, the picture is read and drawn like any other, without a "missing resource"
// line on the way.
class ComingPictures {
public:
    // The list the content carries at its root (the web page's packager writes it): {"packages": [{"name": N,
    // "pictures": [[PATH, WIDTH, HEIGHT], ...]}, ...]}, in the order the packages are fetched. False with one
    // log line when it cannot be read.
    static bool ReadList(const std::string& filePath);
    static void Announce(const std::string& package, const std::string& path, int width, int height);
    // The packages announced, in the order of the list.
    static const std::vector<std::string>& Packages();
    // Who fetches a package at once when a picture of it is wanted (the page).
    static void SetFetcher(std::function<void(const std::string& package)> fetch);

    // The announced size of a picture whose package is not in yet; false for any other path.
    static bool Size(const std::string& path, int& width, int& height);
    static bool StillComing(const std::string& path);
    // A picture still to come is wanted now: its package is asked for, once until it arrives or fails.
    static void Want(const std::string& path);
    // The package is in (ok), or could not be fetched (one log line; the next picture of it wanted asks
    // again). True when a picture of it was waiting: the scene should draw again.
    static bool Arrived(const std::string& package, bool ok);
    // Forgets every announcement (tests).
    static void Clear();
};

} // namespace zb
