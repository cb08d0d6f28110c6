// Cost of the UI's per-frame work on a crowded screen: laying out 2,000
// widgets (RectTransforms kept in step with their Transforms, the draw list
// rebuilt) and one pointer hit test, the work of the UI's input step.
// Target: median at most 0.5 ms per frame on the developer machine.
//
// The screen: 20 pages of 100 widgets each (a panel with a grid of image
// buttons carrying labels' rectangles), on two canvases, as a level map
// or a store page has, and more.
#include <benchmark/benchmark.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace {

using namespace platform;

GameObject* widget(Engine& e, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* g = e.createObject("W", parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return g;
}

// 2,000 widgets with a RectTransform below two canvases, 1,020 of them drawn.
void buildScreen(Engine& e) {
    for (int c = 0; c < 2; ++c) {
        GameObject* canvas = e.createObject(c ? "Popups" : "HUD");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>()->sortingOrder = c;
        for (int p = 0; p < 10; ++p) {
            GameObject* page = widget(e, canvas, {float(p * 20 - 100), float(p * 10 - 50)}, {1600, 900});
            page->AddComponent<Image>();
            for (int i = 0; i < 99; ++i) {
                const float x = float(i % 11) * 140 - 700, y = float(i / 11) * 90 - 400;
                GameObject* cell = widget(e, page, {x, y}, {120, 70});
                if (i % 2 == 0) {
                    cell->AddComponent<Image>();
                    cell->AddComponent<Button>();
                }
            }
        }
    }
}

void BM_LayoutAndHitTest(benchmark::State& state) {
    LogConfig::setConsole(false);
    Engine engine;
    buildScreen(engine);
    UISystem& ui = engine.system<UISystem>();
    engine.frame(1.0f / 60.0f);
    size_t widgets = 0;
    // Widgets below the two canvases: 20 pages and 1,980 cells.
    std::function<void(GameObject&)> count = [&](GameObject& g) {
        for (auto& ch : g.children()) {
            if (ch->GetComponent<RectTransform>()) ++widgets;
            count(*ch);
        }
    };
    engine.forEachRoot(count);
    if (widgets != 2000) state.SkipWithError("the screen should hold 2,000 widgets");
    Graphic* hit = nullptr;
    float x = 0;
    for (auto _ : state) {
        x = x > 1800 ? 100 : x + 37;  // a different point each frame
        hit = ui.raycast({x, 500});   // a fresh layout, then the hit test
        benchmark::DoNotOptimize(hit);
    }
    state.counters["widgets"] = double(widgets);
    state.counters["drawn"] = double(ui.elements().size());
}
BENCHMARK(BM_LayoutAndHitTest)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
