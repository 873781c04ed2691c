/*
 * Turns a block of samples into bin magnitudes: magnitudeSpectrum() applies the window, runs fft()
 * in place and rescales the lower half. fft() does not check its length, so the power-of-two test
 * belongs to the caller.
 */
#include "platform/audio/spectrum.h"

#include <cmath>
#include <numbers>

namespace kerbside {

void fft(std::vector<std::complex<float>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) { // bit reversal
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Swapping only when i < j exchanges each pair once; a second swap would undo it. With n =
        // 8, index 1 trades places with 4.
        if (i < j) std::swap(a[i], a[j]);
    }
    // Merges neighbouring transforms of len / 2 into ones of len, with wk stepping through the
    // roots of unity.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        float ang = -2.0f * std::numbers::pi_v<float> / static_cast<float>(len);
        std::complex<float> w(std::cos(ang), std::sin(ang));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<float> wk(1.0f, 0.0f);
            for (std::size_t k = 0; k < len / 2; ++k) {
                auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

std::vector<float> magnitudeSpectrum(const std::vector<float>& samples, FftWindow window) {
    const std::size_t n = samples.size();
    if (n < 2 || (n & (n - 1)) != 0) return {};
    std::vector<std::complex<float>> a(n);
    const double tau = 2.0 * std::numbers::pi;
    double windowSum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double x = static_cast<double>(i) / static_cast<double>(n - 1);
        double w = 1.0;
        if (window == FftWindow::Hanning)
            w = 0.5 - 0.5 * std::cos(tau * x);
        else if (window == FftWindow::BlackmanHarris)
            w = 0.35875 - 0.48829 * std::cos(tau * x) + 0.14128 * std::cos(2 * tau * x) -
                0.01168 * std::cos(3 * tau * x);
        windowSum += w;
        a[i] = {static_cast<float>(samples[i] * w), 0.0f};
    }
    fft(a);
    // Normalised by the window's sum so a full-scale sine reads about 0.5 in its bin.
    std::vector<float> out(n / 2);
    // For a rectangular window of 1024, a full-scale sine centred on a bin has magnitude 512, and
    // 512 / 1024 gives 0.5.
    float scale = windowSum > 0 ? static_cast<float>(1.0 / windowSum) : 0.0f;
    // Real input makes the upper half a mirror image, so it is left out.
    for (std::size_t i = 0; i < n / 2; ++i)
        out[i] = std::abs(a[i]) * scale;
    return out;
}

} // namespace kerbside
