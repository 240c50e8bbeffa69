// The time to load a voice clip at the moment it plays: the game loads every voice by path when it speaks, so
// this is the delay between the call and the sound. Each of up to 60 card-name clips is loaded once, cold in
// the process (the file may be in the page cache), through the SDL sound device (SDL_AUDIODRIVER=dummy works).

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "BenchScenes.h"
#include "platform/common/SdlAudioDevice.h"

int main() {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(bench::ResourcesFolder() + "/Decks", error)) {
        if (entry.path().extension() == ".ogg" && entry.path().parent_path().filename() == "AudioEN") {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    files.resize(std::min<size_t>(files.size(), 60));
    std::vector<double> times;
    {
        zb::SdlAudioDevice device;
        for (const std::string& file : files) {
            double start = bench::Seconds();
            auto data = device.Load(file);
            double took = bench::Seconds() - start;
            if (data) {
                times.push_back(took * 1000.0);
            }
        }
    }
    if (times.empty()) {
        std::printf("voice_clip_load_at_play\t-\t(no clips)\n");
        return 0;
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times) {
        sum += t;
    }
    std::printf("voice_clip_load_at_play_mean\t%.2f\tms (%zu clips)\n", sum / static_cast<double>(times.size()), times.size());
    std::printf("voice_clip_load_at_play_max\t%.2f\tms\n", times.back());
    return 0;
}
