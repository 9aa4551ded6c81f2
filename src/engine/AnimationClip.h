#pragma once

// An animation clip as data: a named, timed set of tracks, each keyframing one property (position
// x or y, scale x or y, rotation, opacity, or the sprite frame of an Image) of the player's node or
// of a descendant found by path. Values between keys are interpolated linearly; sprite frames hold
// until the next key. Clips stand in for the original skeletal animations and animator states and
// can be written in code or read from JSON:
//
//   {"name": "star", "duration": 0.5, "loop": false, "tracks": [
//     {"path": "", "property": "scaleX", "keys": [[0, 0], [0.5, 1]]},
//     {"path": "img", "property": "sprite", "keys": [[0, 0], [0.25, 1]],
//      "sprites": ["Images3/Eff/star_1", "Images3/Eff/star_2"]}]}

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace slidefall {

class Node;

enum class ClipProperty { X, Y, ScaleX, ScaleY, Rotation, Opacity, Sprite };

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;  // for sprite tracks, the index into the track's sprites
};

struct ClipTrack {
    std::string path;  // empty: the player's own node
    ClipProperty property = ClipProperty::X;
    std::vector<Keyframe> keys;  // in time order
    std::vector<std::string> sprites;

    // The value at a time; keys outside the range hold the first or last value.
    float Sample(float time) const;
};

struct AnimationClip {
    std::string name;
    float duration = 0.0f;
    bool loop = false;
    std::vector<ClipTrack> tracks;

    // Throws std::invalid_argument naming what is wrong: a missing name, a negative duration, an
    // unknown property, keys out of order, or a sprite index without a sprite.
    static AnimationClip FromJson(const nlohmann::json& data);

    // Shows the clip at a time on the player's node; tracks whose node is missing are skipped.
    void Apply(Node& root, float time) const;
};

}  // namespace slidefall
