// The floor the game is measured against: a bare SDL2 program with no engine at all. It opens what the game
// opens (a window and its renderer or the headless drawing surface, the sound mixer, the game's font), draws
// one line of text and presents it, then does one of:
//   floor first-frame headless|window   the time from main to the first present, and the memory then
//   floor rest SECONDS                   CPU over SECONDS in a window that waits for input and draws nothing
//   floor sprites headless|window        40 rotated, scaled sprites over a full-screen background at 1920 x 1080,
//                                        each frame cleared, drawn and presented (the p50 and p95 frame cost)
//   floor voices                         the time to load each English card-name clip, mixer at its own rate
//   floor quit                           waits in a window until SIGTERM or the window's close, then quits
//                                        (bench/report.sh times that)
// Paths come from ZB_RESOURCES (the built content). Figures print as the other benchmarks do: name, value, unit.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace {

double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Report(const std::string& name, double value, const char* unit) {
    std::printf("%s\t%.3f\t%s\n", name.c_str(), value, unit);
    std::fflush(stdout);
}

double MemoryMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
        }
    }
    return 0;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

std::string Resources() {
    const char* given = std::getenv("ZB_RESOURCES");
    return given != nullptr ? given : "build/Resources";
}

// What the game has open at its first frame, at its simplest.
struct Floor {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    TTF_Font* font = nullptr;
    bool mixer = false;

    bool Open(bool inWindow, int width, int height, bool withMixer) {
        if (SDL_Init(inWindow ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) != 0) {
            std::fprintf(stderr, "floor: %s\n", SDL_GetError());
            return false;
        }
        if (inWindow) {
            window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (window == nullptr) {
                std::fprintf(stderr, "floor: %s\n", SDL_GetError());
                return false;
            }
            // As the game does: under X, SDL's software renderer presents its surface through X's shared
            // memory, not through a GL texture (no GL context, so the software window's memory compares
            // like for like).
            const char* video = SDL_GetCurrentVideoDriver();
            if (video != nullptr && std::strcmp(video, "x11") == 0) {
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            }
            renderer = SDL_CreateRenderer(window, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                              SDL_RENDERER_TARGETTEXTURE);
            if (renderer == nullptr) {
                renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
            }
        } else {
            surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
            renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        }
        if (renderer == nullptr) {
            std::fprintf(stderr, "floor: no renderer: %s\n", SDL_GetError());
            return false;
        }
        if (withMixer && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            mixer = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        }
        if (TTF_Init() == 0) {
            font = TTF_OpenFont((Resources() + "/Fonts/Nunito-ExtraBold.ttf").c_str(), 64);
        }
        return true;
    }

    // One frame of text on the game's honey colour.
    void DrawText() {
        SDL_SetRenderDrawColor(renderer, 255, 214, 102, 255);
        SDL_RenderClear(renderer);
        if (font != nullptr) {
            SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Zumbledoo", SDL_Color{90, 50, 20, 255});
            if (text != nullptr) {
                SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
                SDL_Rect at{100, 100, text->w, text->h};
                SDL_RenderCopy(renderer, texture, nullptr, &at);
                SDL_DestroyTexture(texture);
                SDL_FreeSurface(text);
            }
        }
        SDL_RenderPresent(renderer);
    }

    void Close() {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
        TTF_Quit();
        if (mixer) {
            Mix_CloseAudio();
        }
        SDL_DestroyRenderer(renderer);
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }
};

int FirstFrame(bool inWindow, double start) {
    Floor floor;
    if (!floor.Open(inWindow, inWindow ? 1280 : 1920, inWindow ? 720 : 1080, inWindow)) {
        return 1;
    }
    floor.DrawText();
    double took = Seconds() - start;
    const std::string mode = inWindow ? "window" : "headless";
    Report("floor_first_present_" + mode, took * 1000, "ms");
    Report("floor_memory_first_frame_" + mode, MemoryMiB("VmRSS:"), "MiB");
    Report("floor_memory_peak_" + mode, MemoryMiB("VmHWM:"), "MiB");
    floor.Close();
    return 0;
}

int Rest(double seconds) {
    Floor floor;
    if (!floor.Open(true, 1280, 720, true)) {
        return 1;
    }
    floor.DrawText();
    double cpu0 = CpuSeconds(), wall0 = Seconds();
    SDL_Event event;
    while (Seconds() < wall0 + seconds) {
        int wait = std::max(1, static_cast<int>((wall0 + seconds - Seconds()) * 1000));
        if (SDL_WaitEventTimeout(&event, wait) == 1 && event.type == SDL_WINDOWEVENT &&
            event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            floor.DrawText();
        }
    }
    Report("floor_rest_share_of_one_core", (CpuSeconds() - cpu0) / (Seconds() - wall0) * 100, "%");
    floor.Close();
    return 0;
}

int Sprites(bool inWindow) {
    Floor floor;
    if (!floor.Open(inWindow, 1920, 1080, false)) {
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_Texture* background = IMG_LoadTexture(floor.renderer, (Resources() + "/UI/Backgrounds/Meadow.png").c_str());
    SDL_Texture* card = IMG_LoadTexture(floor.renderer, (Resources() + "/UI/CardBack.png").c_str());
    if (card == nullptr) {
        std::fprintf(stderr, "floor: no card picture: %s\n", IMG_GetError());
        return 1;
    }
    std::vector<double> costs;
    for (int frame = 0; frame < 660; ++frame) {
        double t0 = Seconds();
        SDL_PumpEvents();
        SDL_SetRenderDrawColor(floor.renderer, 191, 230, 255, 255);
        SDL_RenderClear(floor.renderer);
        if (background != nullptr) {
            SDL_RenderCopy(floor.renderer, background, nullptr, nullptr);
        }
        double t = frame / 60.0;
        for (int i = 0; i < 40; ++i) {
            double phase = (i % 7) * 0.1;
            float size = static_cast<float>(200 * (0.95 + 0.15 * std::sin(t * 3.1 + phase)));
            float x = 120.0f + static_cast<float>(i % 10) * 187.0f, y = 160.0f + static_cast<float>(i / 10) * 250.0f;
            y -= static_cast<float>(30 * std::sin(t * 3.1));
            SDL_FRect at{x - size / 2, y - size / 2, size, size};
            SDL_RenderCopyExF(floor.renderer, card, nullptr, &at, std::fmod(t * 180 + i * 9, 360.0), nullptr,
                              SDL_FLIP_NONE);
        }
        SDL_RenderPresent(floor.renderer);
        if (frame >= 60) {
            costs.push_back((Seconds() - t0) * 1000);
        }
    }
    const std::string mode = inWindow ? "window" : "headless";
    Report("floor_40_sprites_1080p_" + mode + "_p50", Percentile(costs, 0.5), "ms");
    Report("floor_40_sprites_1080p_" + mode + "_p95", Percentile(costs, 0.95), "ms");
    SDL_DestroyTexture(card);
    if (background != nullptr) {
        SDL_DestroyTexture(background);
    }
    IMG_Quit();
    floor.Close();
    return 0;
}

int Voices() {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Resources() + "/Decks", error)) {
        if (entry.path().extension() == ".ogg" && entry.path().parent_path().filename() == "AudioEN") {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    files.resize(std::min<size_t>(files.size(), 60));
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "floor: no mixer: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<double> times;
    for (const std::string& file : files) {
        double t0 = Seconds();
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        double took = (Seconds() - t0) * 1000;
        if (chunk != nullptr) {
            times.push_back(took);
            Mix_FreeChunk(chunk);
        }
    }
    double sum = 0;
    for (double t : times) {
        sum += t;
    }
    Report("floor_voice_clip_load_mean", times.empty() ? 0 : sum / static_cast<double>(times.size()), "ms");
    Report("floor_voice_clip_load_max", Percentile(times, 1.0), "ms");
    Mix_CloseAudio();
    SDL_Quit();
    return 0;
}

int Quit() {
    Floor floor;
    if (!floor.Open(true, 1280, 720, true)) {
        return 1;
    }
    floor.DrawText();
    std::printf("ready\n");
    std::fflush(stdout);
    SDL_Event event;
    while (SDL_WaitEvent(&event) == 1 && event.type != SDL_QUIT) {
    }
    floor.Close();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const double start = Seconds();
    const std::string what = argc > 1 ? argv[1] : "";
    const std::string mode = argc > 2 ? argv[2] : "";
    if (what == "first-frame") {
        return FirstFrame(mode == "window", start);
    }
    if (what == "rest") {
        return Rest(mode.empty() ? 10.0 : std::atof(mode.c_str()));
    }
    if (what == "sprites") {
        return Sprites(mode == "window");
    }
    if (what == "voices") {
        return Voices();
    }
    if (what == "quit") {
        return Quit();
    }
    std::fprintf(stderr, "usage: floor first-frame|rest|sprites|voices|quit [MODE]\n");
    return 2;
}
