/*
 * Times the two halves of getting a 512 x 512 DXT1 texture from disk: picking that size out of a
 * 4096 DDS file, and creating a texture and filling it with the bytes. Both use the file that
 * Fixture writes on first use, and the second reads it before its loop, so no disk access is in
 * its time.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "common/TextureLoading/RawLoaderImpl.h"

namespace {

// A 4096 DXT1 file with its full mip chain, written once per run.
std::string Fixture() {
    static std::string base = [] {
        auto path = std::filesystem::temp_directory_path() / "noctilo_bench_dxt1_4096";
        std::vector<uint8_t> out{'D', 'D', 'S', ' '};
        auto put = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        uint32_t header[31] = {124, 0x21007, 4096, 4096, 0, 0, 13};
        header[18] = 32;
        header[19] = 0x4;
        header[20] = 0x31545844;
        for (uint32_t v : header) put(v);
        // Thirteen levels from 4096 down to 1, as the header says. A level has w / 4 blocks a
        // side, at least one, of 8 bytes: 512 gives 128 * 128 * 8 = 131,072 bytes, and 2 and 1
        // give 8 each.
        for (uint32_t w = 4096; w >= 1; w /= 2)
            out.insert(out.end(), size_t(std::max(1u, w / 4)) * std::max(1u, w / 4) * 8, 0x55);
        std::ofstream(path.string() + ".dds", std::ios::binary)
            .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        // Without ".dds", the form in which ReadFile is given the path.
        return path.string();
    }();
    return base;
}

void BM_ReadDxt1At512(benchmark::State& state) {
    auto base = Fixture();
    for (auto _ : state) {
        auto reader = Morvane::RawLoaderImpl::ReadFile(base, 512, Morvane::RawLoaderImpl::SOURCETYPE::DDS);
        benchmark::DoNotOptimize(reader);
    }
}
BENCHMARK(BM_ReadDxt1At512)->Unit(benchmark::kMicrosecond);

void BM_CreateAndFill512Dxt1(benchmark::State& state) {
    auto reader = Morvane::RawLoaderImpl::ReadFile(Fixture(), 512, Morvane::RawLoaderImpl::SOURCETYPE::DDS);
    for (auto _ : state) {
        Engine::Texture2D texture(512, 512, Engine::TextureFormat::DXT1, false);
        texture.LoadRawTextureData(reader->ImageData());
        texture.Apply(false);
        benchmark::DoNotOptimize(texture);
    }
}
BENCHMARK(BM_CreateAndFill512Dxt1)->Unit(benchmark::kMicrosecond);

} // namespace
