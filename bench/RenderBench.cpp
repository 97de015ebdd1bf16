// The renderer's CPU cost per frame, as a share of the 16.7 ms frame of a 60 Hz phone, for a full
// interface, a fight at its fullest (210 units of eight posed parts, 300 projectiles, their bars
// and a few effects), both together (a battle frame), and the earlier battlefield of 200 units made
// of shapes (as the soldier templates still make them; what this benchmark measured before the
// meshes moved to the GPU):
//   BM_BuildFrame   the CPU side alone: walking the scenes, the meshes' draw list (sorted by mesh),
//                   the particles', bars' and interface's vertices (no GL: the "null backend")
//   BM_DrawFrameGl  the same plus uploading and drawing with GL ES 2 on a window-less EGL context,
//                   waiting for the frame to finish (Mesa's software rasteriser here, so this also
//                   counts the pixels' work on the CPU); skipped when no such context can be made
// Counters: frame_share (time per frame / 16.7 ms), main_thread_share (the calling thread's CPU time
// per frame / 16.7 ms: what the game's thread spends, without the software rasteriser's own
// threads; Mesa's rasteriser also shades the vertices on it), the frame's mesh instances and mesh
// groups, the vertices built on the CPU (interface, particles), the draw calls, and the mesh
// vertices uploaded per frame after the first (meshes stay on the GPU: 0 in a steady frame).
//
//   render_bench                   run the benchmarks
//   render_bench --png DIR         draw each case once and write DIR/<case>.png (to look at)
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "BenchScenes.h"
#include "engine/core/Runtime.h"
#include "platform/desktop/HeadlessGl.h"
#include "render/FrameBuilder.h"
#include "render/Renderer.h"

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWidth = 1080, kHeight = 1920;  // a phone's screen

enum class Case { Interface = 0, Battlefield = 1, BattleFrame = 2, ShapeField = 3 };
const char* kCaseNames[] = {"interface", "battlefield_210", "battle_frame", "shapes_200"};
constexpr int kUnits = 210, kProjectiles = 300;

// A runtime holding one case's scene, with time run on so the effects are in flight.
struct World {
    std::filesystem::path dir;
    std::unique_ptr<engine::Runtime> rt;

    explicit World(Case c) {
        dir = std::filesystem::temp_directory_path() / ("kingsroll-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        rt = std::make_unique<engine::Runtime>(dir.string());
        rt->screen().width = kWidth;
        rt->screen().height = kHeight;
        rt->scenes().Register("Bench", [c](engine::Scene& s) {
            if (c == Case::ShapeField) return bench::BuildShapeBattlefield(s, 200);
            if (c != Case::Interface) bench::BuildBattlefield(s, kUnits, kProjectiles);
            if (c != Case::Battlefield) bench::BuildInterface(s, KR_BENCH_ASSETS, c == Case::Interface);
        });
        rt->LoadSceneNow("Bench");
        rt->RunFor(1.0);
    }
    ~World() {
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

struct Assets {
    render::FontAtlas font;
    engine::SpriteLibrary sprites;
    render::RenderStyle style;
    Assets() {
        std::string error;
        std::vector<std::string> warnings;
        if (!render::Renderer::LoadAssets(KR_BENCH_ASSETS, font, sprites, style, error, warnings))
            throw std::runtime_error(error);
    }
};

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

void Report(benchmark::State& state, double share, const render::FrameBuilder& b) {
    state.counters["frame_share"] = benchmark::Counter(share, benchmark::Counter::kAvgIterations);
    state.counters["ui_vertices"] = static_cast<double>(b.Ui().Vertices().size() + b.Background().Vertices().size());
    state.counters["particle_vertices"] = static_cast<double>(b.World().transparent.size());
    state.counters["instances"] = static_cast<double>(b.World().instances.size());
    state.counters["mesh_groups"] = static_cast<double>(b.World().groups.size());
}

void BM_BuildFrame(benchmark::State& state) {
    Case c = static_cast<Case>(state.range(0));
    state.SetLabel(kCaseNames[state.range(0)]);
    World world(c);
    Assets assets;
    render::FrameBuilder builder(assets.font, assets.sprites, assets.style);
    builder.Build(*world.rt, kWidth, kHeight);  // first frame: glyphs and sprite outlines are made
    double share = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        builder.Build(*world.rt, kWidth, kHeight);
        benchmark::ClobberMemory();
        share += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kFrameSeconds;
    }
    Report(state, share, builder);
}

platform::HeadlessGl* g_gl = nullptr;

void BM_DrawFrameGl(benchmark::State& state) {
    state.SetLabel(kCaseNames[state.range(0)]);
    if (!g_gl) {
        state.SkipWithError("no window-less GL ES 2 context on this machine");
        for (auto _ : state) {
        }
        return;
    }
    World world(static_cast<Case>(state.range(0)));
    render::Renderer renderer;
    std::string error;
    std::vector<std::string> warnings;
    if (!renderer.Init(KR_BENCH_ASSETS, error, warnings)) {
        state.SkipWithError(error.c_str());
        return;
    }
    renderer.Draw(*world.rt, kWidth, kHeight);
    glFinish();
    const size_t firstUpload = renderer.Backend().UploadedMeshVertices();
    double share = 0, threadShare = 0, uploaded = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        double c0 = ThreadSeconds();
        renderer.Draw(*world.rt, kWidth, kHeight);
        glFinish();
        threadShare += (ThreadSeconds() - c0) / kFrameSeconds;
        uploaded += static_cast<double>(renderer.Backend().UploadedMeshVertices());
        share += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kFrameSeconds;
    }
    state.counters["main_thread_share"] = benchmark::Counter(threadShare, benchmark::Counter::kAvgIterations);
    state.counters["first_frame_uploaded_vertices"] = static_cast<double>(firstUpload);
    state.counters["uploaded_vertices"] = benchmark::Counter(uploaded, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = renderer.DrawCalls();
    Report(state, share, renderer.Builder());
}

BENCHMARK(BM_BuildFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrameGl)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

int WritePreviews(const std::string& dir) {
    if (!g_gl) {
        std::cerr << "render_bench: --png needs a window-less GL ES 2 context\n";
        return 1;
    }
    std::filesystem::create_directories(dir);
    for (int c = 0; c < 4; ++c) {
        World world(static_cast<Case>(c));
        render::Renderer renderer;
        std::string error;
        std::vector<std::string> warnings;
        if (!renderer.Init(KR_BENCH_ASSETS, error, warnings)) {
            std::cerr << "render_bench: " << error << "\n";
            return 1;
        }
        for (auto& w : warnings) std::cerr << "render_bench: " << w << "\n";
        renderer.Draw(*world.rt, kWidth, kHeight);
        std::string path = dir + "/" + kCaseNames[c] + ".png";
        if (!renderer.WriteScreenshot(path, kWidth, kHeight, error)) {
            std::cerr << "render_bench: " << error << "\n";
            return 1;
        }
        std::cout << path << "\n";
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::string pngDir;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--png") pngDir = argv[i + 1];
    platform::HeadlessGl gl;
    std::string error;
    if (gl.Open(kWidth, kHeight, error)) {
        g_gl = &gl;
        std::cerr << "render_bench: GL ES 2 on " << gl.Renderer() << " (window-less)\n";
    } else {
        std::cerr << "render_bench: " << error << "; measuring the CPU side only (null backend)\n";
    }
    if (!pngDir.empty()) return WritePreviews(pngDir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
