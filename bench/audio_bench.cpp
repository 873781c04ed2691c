// The software mix (one audio callback's worth of voices) and the visualiser's spectrum.
#include "platform/audio/audio_mixer.h"
#include "platform/audio/spectrum.h"
#include "platform/render/mesh.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace kerbside;

void mixVoices(benchmark::State& state) {
    AudioMixer mixer;
    auto samples = std::make_shared<std::vector<float>>(48000);
    for (std::size_t i = 0; i < samples->size(); ++i)
        (*samples)[i] = std::sin(0.05f * i);
    // The voices share one sample buffer through the shared_ptr and differ only in pitch: 0.8 for
    // voice 0, 1.15 for voice 7 and 2.35 for voice 31.
    for (int v = 0; v < state.range(0); ++v) {
        VoiceSettings s;
        s.samples = samples;
        s.sampleRate = 44100;
        s.pitch = 0.8f + 0.05f * v;
        // Without looping a voice would run dry during the benchmark: at pitch 1 a callback uses
        // about 1024 * 44100 / 48000 = 941 samples, so 48000 last some 51 callbacks.
        s.loop = true;
        mixer.voices().start(s);
    }
    // Two floats per frame, while mix() is given the frame count.
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        mixer.mix(out.data(), 1024, 48000);
        benchmark::DoNotOptimize(out.data());
    }
    // Items are output frames, whatever the number of voices, so the rate drops as voices are
    // added.
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(mixVoices)->Arg(1)->Arg(8)->Arg(32);

void spectrum512(benchmark::State& state) {
    std::vector<float> s(512);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::sin(0.1f * i);
    for (auto _ : state)
        benchmark::DoNotOptimize(magnitudeSpectrum(s, FftWindow::BlackmanHarris));
}
BENCHMARK(spectrum512);

void sphereMesh(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(makePrimitive(Primitive::Sphere, glm::vec3(1.0f), 32));
}
BENCHMARK(sphereMesh);

} // namespace

BENCHMARK_MAIN();
