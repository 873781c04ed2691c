#pragma once
// The SDL audio device: float stereo, its callback pulls from the platform's mixer.

namespace kerbside {

class World;

class AudioOutput {
public:
    explicit AudioOutput(World& world);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Once a frame, on the main thread: follows the scene's sounds (engine pitch).
    void update();
    // Keeps the callback out while the world may be replaced (a script's restart).
    void lock();
    void unlock();

private:
    static void callback(void* self, unsigned char* stream, int bytes);
    World& world_;
    unsigned device_ = 0;
    int rate_ = 48000;
};

} // namespace kerbside
