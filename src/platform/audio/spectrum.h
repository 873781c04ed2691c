#pragma once
// Frequency analysis for visualisers: an in-place radix-2 FFT and a windowed magnitude
// spectrum.

#include <complex>
#include <vector>

namespace kerbside {

enum class FftWindow { Rectangular, Hanning, BlackmanHarris };

// n must be a power of two.
void fft(std::vector<std::complex<float>>& data);

// Magnitudes of the first samples.size()/2 bins, scaled so a full-scale sine gives about 0.5
// in its bin with the rectangular window. samples.size() must be a power of two.
std::vector<float> magnitudeSpectrum(const std::vector<float>& samples, FftWindow window);

} // namespace kerbside
