#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/assets/Resources.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SceneWalk.h"
#include "engine/graphics/Texture.h"
#include "engine/render/ScreenDamage.h"
#include "engine/graphics/TextLayouts.h"

namespace zb {

namespace {

Vector2 TargetSize(const Camera& camera, Renderer& renderer) {
    if (camera.TargetTexture) {
        return {static_cast<float>(camera.TargetTexture->Width()), static_cast<float>(camera.TargetTexture->Height())};
    }
    return renderer.OutputSize();
}

Rect Intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The viewport in pixels, cut to the target.
Rect ClipRect(const Camera& camera, Vector2 size) { return Intersection(camera.PixelRect(size), {0, 0, size.x, size.y}); }

uint64_t Mix(uint64_t hash, uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash;
}

uint64_t FloatBits(float f) {
    uint32_t bits = 0;
    static_assert(sizeof bits == sizeof f);
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Puts back where it was drawn each quad of `now` that `drawn` has at the same place in its list, the same in
// all but its corners, none of which moved `held` pixels or more along either axis (Renderer::HeldMove). The
// move is drawn once it has grown to that, from where the quad was drawn.
void HoldSmallMoves(DrawList& now, const DrawList& drawn, float held) {
    if (now.quads.size() != drawn.quads.size()) {
        return;
    }
    for (size_t k = 0; k < now.quads.size(); ++k) {
        DrawQuadCommand& quad = now.quads[k];
        const DrawQuadCommand& was = drawn.quads[k];
        if (quad.texture != was.texture || quad.version != was.version || quad.uv != was.uv ||
            quad.visiblePart != was.visiblePart || quad.tint != was.tint) {
            continue;
        }
        bool small = true;
        for (size_t c = 0; c < quad.corners.size() && small; ++c) {
            small = std::fabs(quad.corners[c].x - was.corners[c].x) < held &&
                    std::fabs(quad.corners[c].y - was.corners[c].y) < held;
        }
        if (small) {
            quad.corners = was.corners;
        }
    }
}

} // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::SetTextRasterizer(TextRasterizer* rasterizer) {
    textLayouts.reset();
    textRasterizer = rasterizer;
    if (rasterizer != nullptr) {
        textLayouts = std::make_unique<TextLayouts>(*rasterizer);
        if (!textLayouts->HasWorkers()) {
            textLayouts.reset();
        }
    }
}

void SceneRenderer::BuildDrawList(Camera& camera, SceneTree& tree, Renderer& renderer, Vector2 targetSize,
                                  DrawList& out) {
    out.Clear();
    Matrix2D worldToPixels = camera.WorldToPixels(targetSize);
    Rect clip = ClipRect(camera, targetSize);
    TextRasterizer* text = textRasterizer;
    auto add = [&](Graphic& graphic, const Matrix2D& world, float alpha) {
        size_t before = out.quads.size();
        GraphicDrawContext context{renderer, text, worldToPixels * world, alpha, out, clip, &later,
                                   gathering ? textLayouts.get() : nullptr};
        graphic.AddQuads(context);
        // Leave out what lies wholly outside the view, and what cannot be seen.
        auto first = out.quads.begin() + static_cast<std::ptrdiff_t>(before);
        for (auto q = first; q != out.quads.end(); ++q) {
            if (q->texture != nullptr) {
                q->visiblePart = q->texture->VisiblePart();
            }
        }
        out.quads.erase(std::remove_if(first, out.quads.end(),
                                       [&](const DrawQuadCommand& q) { return q.IsUnseenIn(clip); }),
                        out.quads.end());
    };
    // By reference, so the walk's std::function holds a pointer rather than a heap copy of the captures.
    SceneWalk::ForEachGraphic(camera, tree, gathering ? SceneWalk::Reach::Ahead : SceneWalk::Reach::Seen, std::ref(add));
}

void SceneRenderer::RunLater() {
    // The first frame is the one the child waits for: what it left for later waits a frame more.
    if (framesDrawn > 0) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        for (size_t i = 0; i < later.size(); ++i) {
            if (i > 0 && std::chrono::duration<double>(Clock::now() - start).count() >= LaterSeconds) {
                break;
            }
            later[i]();
        }
    }
    // What is left is asked for again by the next frame's walk (the graphics may be gone by then).
    later.clear();
}

bool SceneRenderer::Render(SceneTree& tree, Renderer& renderer) {
    SceneWalk::CamerasInOrder(tree, cameras);
    // Make the cameras' textures first, so raw images showing them are in this frame's lists.
    for (Camera* camera : cameras) {
        if (camera->TargetTexture) {
            camera->TargetTexture->Get(renderer);
        }
    }
    lists.resize(cameras.size());
    settings.resize(cameras.size());
    listHashes.resize(cameras.size());
    if (framesDrawn == 0) {
        // None of the first frame's pictures is decoded yet: a first walk starts each one decoding on a thread
        // of its own and its texts being laid out on the text workers (or here, without workers), so the walk
        // below waits only for the slowest of them.
        Resources::GatherPictures(true);
        gathering = true;
        for (size_t i = 0; i < cameras.size(); ++i) {
            BuildDrawList(*cameras[i], tree, renderer, TargetSize(*cameras[i], renderer), lists[i]);
        }
        gathering = false;
        Resources::GatherPictures(false);
    }
    Vector2 screen = renderer.OutputSize();
    uint64_t hash = Mix(Mix(cameras.size(), FloatBits(screen.x)), FloatBits(screen.y));
    lastQuadCount = 0;
    // Small moves are held against the last drawn frame of the same cameras on a screen of the same size (also
    // when that frame is drawn whole again, so it shows what the parts drawn since show).
    const float held = framesDrawn > 0 && cameras == drawnCameras && screen == drawnScreen ? renderer.HeldMove() : 0;
    for (size_t i = 0; i < cameras.size(); ++i) {
        Camera& camera = *cameras[i];
        Vector2 size = TargetSize(camera, renderer);
        BuildDrawList(camera, tree, renderer, size, lists[i]);
        if (held > 0) {
            HoldSmallMoves(lists[i], drawnLists[i], held);
        }
        lastQuadCount += lists[i].quads.size();
        Rect clip = ClipRect(camera, size);
        uint64_t setting = Mix(0, reinterpret_cast<uintptr_t>(camera.TargetTexture.get()));
        setting = Mix(setting, camera.TargetTexture && !camera.TargetTexture->IsCreated() ? 1 : 0);
        for (float f : {clip.x, clip.y, clip.width, clip.height, camera.ClearColor.r, camera.ClearColor.g,
                        camera.ClearColor.b, camera.ClearColor.a}) {
            setting = Mix(setting, FloatBits(f));
        }
        setting = Mix(setting, camera.Clear == Camera::ClearMode::None ? 1 : 2);
        if (camera.IsRenderRequested()) {
            setting = Mix(setting, static_cast<uint64_t>(++requestCount));  // always a change
        }
        settings[i] = setting;
        listHashes[i] = lists[i].Hash(0);
        hash = Mix(Mix(hash, setting), listHashes[i]);
    }
    for (Camera* camera : cameras) {
        camera->ClearRenderRequest();
    }
    // Every picture in this frame has just been stamped: what has been out of view for a while gives its
    // texture back (looked at once a second, not every frame).
    if (Time::time >= lastTextureSweep + 1.0f || Time::time < lastTextureSweep) {
        lastTextureSweep = Time::time;
        Resources::ReleaseTexturesNotDrawnSince(Time::time - UnseenTextureSeconds);
    }
    Resources::DecodeAheadFor(DecodeAheadSeconds);
    RunLater();
    if (hasPrevious && hash == previousHash) {
        ++framesSkipped;
        return false;
    }
    bool drawnBefore = hasPrevious;
    previousHash = hash;
    hasPrevious = true;

    // Bands outside every viewport take the clear colour of the lowest screen camera that clears (the game's
    // honey around a 16:9 picture), black when none does.
    Color bands{0, 0, 0, 1};
    for (Camera* camera : cameras) {
        if (!camera->TargetTexture && camera->Clear == Camera::ClearMode::SolidColor) {
            bands = camera->ClearColor;
            bands.a = 1;
            break;
        }
    }
    // The renderer is asked whether it kept the screen only when a frame could be drawn in part: a backend may
    // have to find out by drawing.
    bool inPart = drawnBefore && cameras == drawnCameras && screen == drawnScreen && renderer.KeepsScreen() &&
                  DrawChanges(renderer, screen, bands);
    if (inPart) {
        ++framesDrawnInPart;
    } else {
        DrawWhole(renderer, bands);
        lastDrawnArea = screen.x * screen.y;
        // Said even so: a whole frame drawn and not presented (a screenshot) must reach the window with the next.
        renderer.AddChangedRects({Rect{0, 0, screen.x, screen.y}});
    }
    renderer.SetTarget(nullptr);
    renderer.SetClip(nullptr);
    std::swap(lists, drawnLists);
    drawnCameras = cameras;
    drawnSettings = settings;
    drawnListHashes = listHashes;
    drawnScreen = screen;
    ++framesDrawn;
    return true;
}

void SceneRenderer::DrawWhole(Renderer& renderer, Color bands) {
    bool screenCleared = false;
    const Vector2 screen = renderer.OutputSize();
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (!cameras[i]->TargetTexture && !screenCleared) {
            // No bands show round a camera that clears the whole screen (or covers it with an opaque picture).
            const bool bandsHidden = cameras[i]->Clear == Camera::ClearMode::SolidColor &&
                                     ClipRect(*cameras[i], screen) == Rect{0, 0, screen.x, screen.y};
            renderer.SetTarget(nullptr);
            renderer.SetClip(nullptr);
            if (!bandsHidden) {
                renderer.Clear(bands);
            }
            screenCleared = true;
        }
        Draw(*cameras[i], lists[i], renderer);
    }
    if (!screenCleared) {
        renderer.SetTarget(nullptr);
        renderer.SetClip(nullptr);
        renderer.Clear(Color{0, 0, 0, 1});
    }
}

bool SceneRenderer::DrawChanges(Renderer& renderer, Vector2 screen, Color bands) {
    // Texture cameras whose list or settings changed draw again, whole; what shows their texture changed.
    redrawnTextures.clear();
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (cameras[i]->TargetTexture && (settings[i] != drawnSettings[i] || listHashes[i] != drawnListHashes[i])) {
            redrawnTextures.push_back(cameras[i]->TargetTexture->Get(renderer));
        }
    }
    ScreenDamage damage(screen);
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (cameras[i]->TargetTexture) {
            continue;
        }
        if (settings[i] != drawnSettings[i]) {
            return false;
        }
        if (listHashes[i] != drawnListHashes[i] || !redrawnTextures.empty()) {
            damage.AddChanges(drawnLists[i], lists[i], redrawnTextures);
        }
    }
    float area = damage.Area();
    if (area > WholeFrameShare * screen.x * screen.y) {
        return false;
    }
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (cameras[i]->TargetTexture && std::find(redrawnTextures.begin(), redrawnTextures.end(),
                                                   cameras[i]->TargetTexture->Existing()) != redrawnTextures.end()) {
            Draw(*cameras[i], lists[i], renderer);
        }
    }
    // Each changed rectangle is drawn from the bottom up, as the whole frame would be there; the bands need no
    // clear where a screen camera clears the whole screen over them.
    bool bandsHidden = false;
    for (Camera* camera : cameras) {
        bandsHidden = bandsHidden || (!camera->TargetTexture && camera->Clear == Camera::ClearMode::SolidColor &&
                                      ClipRect(*camera, screen) == Rect{0, 0, screen.x, screen.y});
    }
    for (const Rect& rect : damage.Rects()) {
        renderer.SetTarget(nullptr);
        renderer.SetClip(&rect);
        if (!bandsHidden) {
            renderer.Clear(bands);
        }
        for (size_t i = 0; i < cameras.size(); ++i) {
            if (!cameras[i]->TargetTexture) {
                Draw(*cameras[i], lists[i], renderer, &rect);
            }
        }
    }
    renderer.AddChangedRects(damage.Rects());
    lastDrawnArea = area;
    return true;
}

void SceneRenderer::Draw(Camera& camera, const DrawList& list, Renderer& renderer, const Rect* area) {
    Texture* target = camera.TargetTexture ? camera.TargetTexture->Get(renderer) : nullptr;
    if (camera.TargetTexture && target == nullptr) {
        return;  // the renderer could not make it
    }
    Vector2 size = TargetSize(camera, renderer);
    Rect viewport = ClipRect(camera, size);
    Rect clip = area != nullptr ? Intersection(viewport, *area) : viewport;
    if (clip.width <= 0 || clip.height <= 0) {
        return;
    }
    renderer.SetTarget(target);
    renderer.SetClip(&clip);
    const bool whole = viewport.x <= 0 && viewport.y <= 0 && viewport.width >= size.x && viewport.height >= size.y;
    auto clear = [&](Color color) {
        if (whole) {
            renderer.Clear(color);  // inside the clip
        } else {
            // A clear of part of the target: fill the viewport (renderers clear whole targets).
            renderer.DrawQuad(nullptr, Rect{0, 0, 1, 1},
                              {Vector2{viewport.x, viewport.y}, Vector2{viewport.x + viewport.width, viewport.y},
                               Vector2{viewport.x + viewport.width, viewport.y + viewport.height},
                               Vector2{viewport.x, viewport.y + viewport.height}},
                              color);
        }
    };
    auto draw = [&](size_t from, size_t to, const Rect& inside) {
        for (size_t i = from; i < to; ++i) {
            const DrawQuadCommand& q = list.quads[i];
            if (!q.ShowsNothingIn(inside)) {
                renderer.DrawQuad(q.texture, q.uv, q.corners, q.tint);
            }
        }
    };
    // What an opaque picture over the whole view hides (a full-screen background under another) is not drawn.
    size_t first = list.FirstSeen(clip);
    const bool covered = first < list.quads.size() && list.quads[first].Covers(clip);
    if (camera.Clear == Camera::ClearMode::SolidColor && !covered) {
        if (const auto dim = DimOverClear(camera, list, first, clip, renderer)) {
            // The clear and the dim are one clear of their sum; only where something lies between them are both
            // drawn, under and over it.
            clear(dim->color);
            if (dim->between.width > 0 && dim->between.height > 0) {
                renderer.SetClip(&dim->between);
                renderer.Clear(camera.ClearColor);
                draw(first, dim->index + 1, dim->between);
                renderer.SetClip(&clip);
            }
            first = dim->index + 1;
        } else {
            clear(camera.ClearColor);
        }
    }
    draw(first, list.quads.size(), clip);
}

std::optional<SceneRenderer::Dim> SceneRenderer::DimOverClear(const Camera& camera, const DrawList& list,
                                                              size_t first, const Rect& clip, Renderer& renderer) {
    if (camera.ClearColor.a < 1.0f) {
        return std::nullopt;
    }
    // The first untextured, see-through, upright fill over the whole view with a pixel to spare, and the
    // pixels of what lies before it (a pixel round each quad, for the renderer's rounding).
    Rect between{};
    for (size_t i = first; i < list.quads.size(); ++i) {
        const DrawQuadCommand& q = list.quads[i];
        if (q.texture == nullptr && q.tint.a > 0.0f && q.tint.a < 1.0f && q.Spans(clip)) {
            if (between.width * between.height > MaxShareUnderDim * clip.width * clip.height) {
                return std::nullopt;  // most of the view is drawn under it anyway
            }
            std::optional<Color> sum = renderer.FillOverClear(camera.ClearColor, q.corners, q.tint);
            if (!sum || sum->a < 1.0f) {
                return std::nullopt;
            }
            return Dim{i, *sum, between};
        }
        if (q.IsOutside(clip)) {
            continue;
        }
        const Rect b = q.Bounds();
        Rect pixels = Intersection(Rect{std::floor(b.x) - 1, std::floor(b.y) - 1, std::ceil(b.x + b.width) - std::floor(b.x) + 2,
                                        std::ceil(b.y + b.height) - std::floor(b.y) + 2},
                                   clip);
        between = between.width <= 0 || between.height <= 0 ? pixels : between.JoinedWith(pixels);
    }
    return std::nullopt;
}

} // namespace zb
