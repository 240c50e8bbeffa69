// The time to decode each picture the first screens show (the language popup over the title, the title of a
// returning child) with the game's own PNG reader (PngFile, as the desktop decodes them): `first` is the
// picture's first decode (the first picture's into fresh memory, a page fault for every 4 KiB, as at the start;
// later ones partly into memory the pictures before them left); `median` of 15 decodes after it, into memory
// the heap has at hand, beside SDL_image's median (the reader before PngFile). `picture_decode PATH...` decodes those files instead (paths below the content folder, or
// absolute).

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchScenes.h"
#include "engine/graphics/Bitmap.h"
#include "platform/common/FileBytes.h"
#include "platform/common/PngFile.h"
#include "platform/common/SdlImages.h"

namespace {

const char* const FirstScreens[] = {
    "UI/Panel.png", "Characters/Bee/Bee.png", "UI/Glow.png", "UI/Buttons/PillBlue.png", "UI/Buttons/PillGreen.png",
    "UI/Buttons/Play.png", "UI/Backgrounds/Meadow.png", "UI/Hex.png", "Decks/Birds/Images/5.png",
};

// The first decode's time and the median of the next ones, in ms.
template <typename Decode>
std::pair<double, double> Time(Decode decode) {
    std::vector<double> times;
    for (int i = 0; i < 16; ++i) {
        zb::Bitmap picture;
        const double start = bench::Seconds();
        if (!decode(picture)) {
            return {-1, -1};
        }
        times.push_back((bench::Seconds() - start) * 1000);
    }
    const double first = times.front();
    times.erase(times.begin());
    std::sort(times.begin(), times.end());
    return {first, times[times.size() / 2]};
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files(FirstScreens, FirstScreens + std::size(FirstScreens));
    if (argc > 1) {
        files.assign(argv + 1, argv + argc);
    }
    for (const std::string& name : files) {
        const std::string file = name.front() == '/' ? name : bench::ResourcesFolder() + "/" + name;
        std::vector<uint8_t> bytes;
        if (!zb::FileBytes::Read(file, bytes)) {
            std::printf("picture_decode\t-\t(cannot read %s)\n", file.c_str());
            continue;
        }
        auto [first, own] = Time([&bytes](zb::Bitmap& out) { return zb::PngFile::Decode(bytes, out); });
        auto sdl = Time([&file](zb::Bitmap& out) { return zb::SdlImages::DecodeWithSdl(file, 0, 0, out); }).second;
        zb::Bitmap scratch;
        const bool itself = zb::PngFile::DecodeItself(bytes, scratch);
        const size_t slash = name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1;
        const std::string label = "picture_decode_" + name.substr(slash, name.rfind('.') - slash);
        std::printf("%s_first\t%.3f\tms\n", label.c_str(), first);
        std::printf("%s_median\t%.3f\tms (SDL_image %.3f; %s)\n", label.c_str(), own, sdl,
                    itself ? "decoded by the game itself" : "by libpng");
    }
    return 0;
}
