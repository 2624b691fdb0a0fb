#include <benchmark/benchmark.h>

#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

namespace {

class Spin : public Engine::Component {
public:
    void Update() override { transform()->Rotate({0, 1, 0}); }
};

// One frame with n updating components on n root objects.
void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    Engine::HeadlessPlayer player;
    for (int i = 0; i < state.range(0); ++i) Engine::SceneObject::Create("o")->AddComponent<Spin>();
    for (auto _ : state) player.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(100)->Arg(10000);

// World position of a leaf under a chain of parents (computed from the chain each time).
void BM_WorldPositionAtDepth(benchmark::State& state) {
    Engine::HeadlessPlayer player;
    Engine::SceneObject* o = Engine::SceneObject::Create("root");
    for (int i = 0; i < state.range(0); ++i) {
        o = Engine::SceneObject::Create("c", o);
        o->transform()->SetLocalPosition({1, 0, 0});
        o->transform()->SetLocalEulerAngles({0, 10, 0});
    }
    for (auto _ : state) benchmark::DoNotOptimize(o->transform()->position());
}
BENCHMARK(BM_WorldPositionAtDepth)->Arg(1)->Arg(8);

} // namespace
