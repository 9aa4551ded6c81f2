/*
 * Reads animation clips from JSON and poses a node tree at a given time. FromJson checks names,
 * key order and sprite indices while loading, which lets Sample search the keys by bisection and
 * Apply use the values directly. Apply goes through the tracks, finds each one's node by path,
 * samples the track and writes the result to one property.
 */
#include "engine/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Image.h"
#include "engine/Node.h"

namespace slidefall {

namespace {

// Names must match exactly, case included; an unknown one throws, so a misspelt track fails at
// load and is not silently skipped.
ClipProperty ParseProperty(const std::string& name) {
    static constexpr struct {
        const char* name;
        ClipProperty property;
    } kNames[] = {{"x", ClipProperty::X},
                  {"y", ClipProperty::Y},
                  {"scaleX", ClipProperty::ScaleX},
                  {"scaleY", ClipProperty::ScaleY},
                  {"rotation", ClipProperty::Rotation},
                  {"opacity", ClipProperty::Opacity},
                  {"sprite", ClipProperty::Sprite}};
    for (const auto& entry : kNames) {
        if (name == entry.name) return entry.property;
    }
    throw std::invalid_argument("unknown clip property \"" + name + "\"");
}

}  // namespace

float ClipTrack::Sample(float time) const {
    if (keys.empty()) return 0.0f;
    // Outside the keys the end values hold. These two returns also guarantee that the search below
    // finds a key with another one before it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than time. Where two keys share a time, the later one in
    // the list wins from that moment on, which makes a jump.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // Sprite values are indices, so they hold until the next key; blending from 0 to 2 would flash
    // sprite 1 in between.
    if (property == ClipProperty::Sprite) return a.value;
    const float span = b.time - a.time;
    // Linear between the two keys: from 10 at time 0 to 20 at time 2, time 0.5 gives 10 + 10 * 0.5
    // / 2 = 12.5.
    return span > 0.0f ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

AnimationClip AnimationClip::FromJson(const nlohmann::json& data) {
    try {
        AnimationClip clip;
        clip.name = data.at("name").get<std::string>();
        if (clip.name.empty()) throw std::invalid_argument("a clip needs a name");
        clip.duration = data.at("duration").get<float>();
        // Written as a negation so that NaN is rejected as well.
        if (!(clip.duration >= 0.0f))
            throw std::invalid_argument("clip \"" + clip.name + "\" has a negative duration");
        clip.loop = data.value("loop", false);
        for (const auto& trackData : data.value("tracks", nlohmann::json::array())) {
            ClipTrack track;
            track.path = trackData.value("path", std::string());
            track.property = ParseProperty(trackData.at("property").get<std::string>());
            track.sprites = trackData.value("sprites", std::vector<std::string>());
            for (const auto& key : trackData.at("keys")) {
                const Keyframe frame{key.at(0).get<float>(), key.at(1).get<float>()};
                // Equal times are allowed, for jumps; only going back is an error, as Sample's
                // search needs sorted keys.
                if (!track.keys.empty() && frame.time < track.keys.back().time) {
                    throw std::invalid_argument("clip \"" + clip.name + "\" has keys out of order");
                }
                // With three sprites, values from 0 up to but not including 3 pass; Apply drops
                // any fraction.
                if (track.property == ClipProperty::Sprite &&
                    (frame.value < 0.0f ||
                     frame.value >= static_cast<float>(track.sprites.size()))) {
                    throw std::invalid_argument("clip \"" + clip.name +
                                                "\" names a missing sprite");
                }
                track.keys.push_back(frame);
            }
            clip.tracks.push_back(std::move(track));
        }
        return clip;
    } catch (const nlohmann::json::exception& error) {
        // Callers need to catch only one type: JSON errors are converted here, while the
        // invalid_argument thrown above passes through unchanged.
        throw std::invalid_argument(std::string("malformed clip: ") + error.what());
    }
}

// Takes time as given: neither duration nor loop is consulted, so wrapping is up to the caller. If
// two tracks drive the same property of a node, the later one wins.
void AnimationClip::Apply(Node& root, float time) const {
    for (const ClipTrack& track : tracks) {
        Node* node = track.path.empty() ? &root : root.Find(track.path);
        // A track without a node or keys leaves the property as it was; sampling an empty track
        // would set it to 0.
        if (node == nullptr || track.keys.empty()) continue;
        const float value = track.Sample(time);
        switch (track.property) {
            case ClipProperty::X:
                node->SetX(value);
                break;
            case ClipProperty::Y:
                node->SetY(value);
                break;
            case ClipProperty::ScaleX:
                // The other axis is read back from the node, so separate scaleX and scaleY tracks
                // do not undo each other.
                node->SetScale(Vec2{value, node->Scale().y});
                break;
            case ClipProperty::ScaleY:
                node->SetScale(Vec2{node->Scale().x, value});
                break;
            case ClipProperty::Rotation:
                node->SetRotation(value);
                break;
            case ClipProperty::Opacity:
                node->SetOpacity(value);
                break;
            case ClipProperty::Sprite: {
                const auto index = static_cast<std::size_t>(value);
                Image* image = node->GetComponent<Image>();
                if (image != nullptr && index < track.sprites.size())
                    image->SetSprite(track.sprites[index]);
                break;
            }
        }
    }
}

}  // namespace slidefall
