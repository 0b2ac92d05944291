/*
 * Decodes a clip's file in pieces through libsndfile, in floats. open() checks the file against
 * the loaded clip before a stream exists, and the stream then owns the handle until it is
 * destroyed. The clip is held by reference and must outlive the stream.
 */
#include "platform/audio/ClipStream.h"

#include "platform/audio/AudioClip.h"

#include <sndfile.h>

namespace hp {

std::unique_ptr<ClipStream> ClipStream::open(const AudioClip& clip, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(clip.path().c_str(), SFM_READ, &info);
    if (!file) {
        error = clip.path() + ": cannot stream audio: " + sf_strerror(nullptr);
        return nullptr;
    }
    // read() steps through the caller's buffer by the clip's channel count, so a file with more
    // channels would write past its end.
    if (info.channels != clip.channels() || info.samplerate != clip.sampleRate()) {
        sf_close(file);
        error = clip.path() + ": cannot stream audio: the file changed since it was loaded";
        return nullptr;
    }
    return std::unique_ptr<ClipStream>(new ClipStream(clip, file));
}

ClipStream::~ClipStream() {
    sf_close(static_cast<SNDFILE*>(file_));
}

void ClipStream::rewind() {
    sf_seek(static_cast<SNDFILE*>(file_), 0, SEEK_SET);
}

std::int64_t ClipStream::read(float* out, std::int64_t frames, bool loop) {
    auto* file = static_cast<SNDFILE*>(file_);
    std::int64_t done = 0;
    bool wrapped = false; // one wrap with nothing read in between means the file gives nothing
    while (done < frames) {
        // Looping a 100-frame file for 250 frames reads 100, 100 and 50, with a rewind after each
        // empty read.
        const sf_count_t got = sf_readf_float(file, out + done * clip_.channels(), frames - done);
        if (got > 0) {
            done += got;
            wrapped = false;
            continue;
        }
        if (!loop || wrapped) break;
        rewind();
        wrapped = true;
    }
    return done;
}

} // namespace hp
