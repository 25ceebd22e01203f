// The global sound manager pointer, the loader thread and the start/stop helpers.
#include "frame/audio/AudioStatic.h"

#include <jni.h>

#include "engine/base/Log.h"
#include "frame/kit/SingleInstance.h"
#include "platform/java/JniHelper.h"

AtomicPointer<AudioManager> AudioStatic::audio;
std::atomic<bool> AudioStatic::isSoundInitialized{false};
std::thread AudioStatic::loadingThread;

namespace {
// A process that ends before the title joined the loader (a launch that never reached its first
// frames) lets the thread go rather than end in std::terminate; joining here could wait on a Java
// VM that is going away.
struct LoaderLetGoAtExit {
    ~LoaderLetGoAtExit() {
        if (AudioStatic::loadingThread.joinable()) AudioStatic::loadingThread.detach();
    }
} loaderLetGoAtExit;
}  // namespace

namespace {

// The game keeps its manager for good; a test (or a fresh start) drops it with the other single instances.
const bool audioResetRegistered = kit::registerInstanceReset("AudioStatic", [] { AudioStatic::shutdown(); });

// Attaches the loader thread to the Java VM for the time of loading (banks may come through
// the Java side on a phone); nothing to do on the desktop, where there is no VM.
class JavaThreadAttachment {
public:
    JavaThreadAttachment() : _vm(gfjni::getJavaVM()) {
        if (!_vm) return;
        void* env = nullptr;
        if (_vm->GetEnv(&env, gfjni::JNI_VERSION) != JNI_EDETACHED) return;
        if (_vm->AttachCurrentThread(&env, nullptr) == JNI_OK) {
            _attached = true;
            eng::log("AttachCurrentThread() success");
        } else {
            eng::log("Failed to get the environment using AttachCurrentThread()");
        }
    }
    ~JavaThreadAttachment() {
        if (!_attached) return;
        _vm->DetachCurrentThread();
        eng::log("Detaching thread");
    }
    JavaThreadAttachment(const JavaThreadAttachment&) = delete;
    JavaThreadAttachment& operator=(const JavaThreadAttachment&) = delete;

private:
    JavaVM* _vm;
    bool _attached = false;
};

AudioManager* createManagerOnce() {
    AudioManager* existing = AudioStatic::audio.load();
    if (existing) return nullptr;
    auto* manager = new AudioManager();
    AudioStatic::audio.store(manager);
    return manager;
}

}  // namespace

void AudioStatic::initSoundAsync() {
    if (loadingThread.joinable() || !createManagerOnce()) return;
    eng::printOut("THREAD CREATED\n");
    // Paths are looked up here: the file look-up cache belongs to the render thread.
    loadingThread = std::thread(callFromThread, AudioManager::resolveBankPaths());
}

void AudioStatic::callFromThread(std::vector<std::string> bankPaths) {
    initSound(bankPaths);
    isSoundInitialized.store(true, std::memory_order_release);
}

void AudioStatic::initSound(const std::vector<std::string>& bankPaths) {
    JavaThreadAttachment attachment;
    AudioManager::initSound(audio.load(), bankPaths);
}

void AudioStatic::initSoundNow() {
    if (!createManagerOnce()) return;
    callFromThread(AudioManager::resolveBankPaths());
}

void AudioStatic::joinLoadingThread() {
    if (loadingThread.joinable()) loadingThread.join();
}

bool AudioStatic::isReady() {
    return isSoundInitialized.load(std::memory_order_acquire) && audio.load();
}

AudioManager* AudioStatic::manager() { return isReady() ? audio.load() : nullptr; }

void AudioStatic::startEvent(AudioManager::Event event) {
    if (auto* m = manager()) m->startEvent(event);
}

void AudioStatic::startEvent(const std::string& path) {
    if (auto* m = manager()) m->startEvent(m->instanceForPath(path));
}

void AudioStatic::startEvent(snd::EventInstance* instance) {
    if (auto* m = manager()) m->startEvent(instance);
}

void AudioStatic::stopEventImmediate(AudioManager::Event event) {
    if (auto* m = manager()) m->stopEventImmediate(event);
}

void AudioStatic::stopEventImmediate(const std::string& path) {
    if (auto* m = manager()) m->stopEventImmediate(m->instanceForPath(path));
}

void AudioStatic::stopEventImmediate(snd::EventInstance* instance) {
    if (auto* m = manager()) m->stopEventImmediate(instance);
}

void AudioStatic::triggerCue(AudioManager::Event event, int cue) {
    if (auto* m = manager()) m->triggerCue(event, cue);
}

void AudioStatic::playDelayedSound(AudioManager::Event event, float delaySeconds) {
    if (auto* m = manager()) m->playDelayedSound(event, delaySeconds);
}

void AudioStatic::playDelayedSound(const std::string& path, float delaySeconds) {
    auto* m = manager();
    if (!m) return;
    if (auto* instance = m->instanceForPath(path)) m->playDelayedSound(instance, delaySeconds);
}

void AudioStatic::cancelDelayedSound(AudioManager::Event event, bool stopNow) {
    if (auto* m = manager()) m->cancelDelayedSound(event, stopNow);
}

void AudioStatic::shutdown() {
    joinLoadingThread();
    isSoundInitialized.store(false, std::memory_order_release);
    AudioManager* manager = audio.exchange(nullptr);
    if (!manager) return;
    if (manager->getParent()) manager->removeFromParent();
    manager->release();
}
