/*
 * Forwards audio calls to a backend that is created on the first LoadClip, CreatePlayer or direct
 * Open.
 */
#include "engine/DeferredAudioBackend.h"

namespace slidefall {

void DeferredAudioBackend::Open() {
    if (backend_ != nullptr) return;
    backend_ = open_();
    open_ = nullptr;
    // A pause that came before opening is only stored in paused_, so the new backend has to be
    // told of it here.
    if (paused_) backend_->SetApplicationPaused(true);
}

std::shared_ptr<const AudioClip> DeferredAudioBackend::LoadClip(const std::string& name) {
    Open();
    return backend_->LoadClip(name);
}

std::unique_ptr<AudioPlayer> DeferredAudioBackend::CreatePlayer() {
    Open();
    return backend_->CreatePlayer();
}

void DeferredAudioBackend::SetApplicationPaused(bool paused) {
    paused_ = paused;
    if (backend_ != nullptr) backend_->SetApplicationPaused(paused);
}

void DeferredAudioBackend::Update(double unscaledSeconds) {
    if (backend_ != nullptr) backend_->Update(unscaledSeconds);
}

}  // namespace slidefall
