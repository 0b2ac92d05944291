#pragma once
// Channels, rate and length of an Ogg Vorbis file from its pages alone: the three headers, the
// first audio page and the last granule position. Setting up a full decoder only to learn a
// clip's length (what the general reader does) costs most of a level's first load.
#include <cstdint>
#include <optional>
#include <string>

namespace hp {

struct OggVorbisLength {
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;

    /// The figures the general reader gives for the same file, or nothing when the file is not
    /// a plain single-stream Ogg Vorbis laid out the usual way (the caller then asks that reader).
    static std::optional<OggVorbisLength> read(const std::string& path);
};

} // namespace hp
