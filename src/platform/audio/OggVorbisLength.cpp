/*
 * Works out a Vorbis file's length by reading pages at its two ends and decoding no audio. The
 * first page fixes the stream's serial number, the three headers give channels and rate, the first
 * audio page gives the starting time and the file's tail gives the end. The steps share one Reader
 * and depend on its file position, so their order matters. Anything unexpected on the way returns
 * nothing.
 */
#include "platform/audio/OggVorbisLength.h"

#include <cstdio>
#include <memory>
#include <ogg/ogg.h>
#include <vorbis/codec.h>

namespace hp {
namespace {

// Owns the file and the libogg and libvorbis state, so that each early return in read() frees
// them.
struct Reader {
    std::FILE* file = nullptr;
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    vorbis_info info{};
    vorbis_comment comment{};
    // The stream state is set up only once a serial number is known; the destructor clears it only
    // then.
    bool streamOpen = false;

    explicit Reader(const std::string& path) : file(std::fopen(path.c_str(), "rb")) {
        ogg_sync_init(&sync);
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Reader() {
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        if (streamOpen) ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
        if (file) std::fclose(file);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The page points into the sync buffer and is good only until the next call. False means the
    // file has no more bytes.
    bool page(ogg_page& out) {
        for (;;) {
            const int got = ogg_sync_pageout(&sync, &out);
            if (got == 1) return true;
            if (got < 0) continue; // skipped garbage before a page
            char* buffer = ogg_sync_buffer(&sync, 8192);
            const std::size_t n = std::fread(buffer, 1, 8192, file);
            if (n == 0) return false;
            ogg_sync_wrote(&sync, static_cast<long>(n));
        }
    }
};

} // namespace

std::optional<OggVorbisLength> OggVorbisLength::read(const std::string& path) {
    Reader r(path);
    if (!r.file) return std::nullopt;
    ogg_page page;
    ogg_packet packet;
    // A Vorbis stream has to open with a beginning-of-stream page.
    if (!r.page(page) || !ogg_page_bos(&page)) return std::nullopt;
    const int serial = ogg_page_serialno(&page);
    ogg_stream_init(&r.stream, serial);
    r.streamOpen = true;
    // The three headers, ending where a page ends (as encoders lay them out).
    int headers = 0;
    for (;;) {
        if (ogg_stream_pagein(&r.stream, &page) != 0) return std::nullopt;
        int got;
        while (headers < 3 && (got = ogg_stream_packetout(&r.stream, &packet)) != 0) {
            if (got < 0 || vorbis_synthesis_headerin(&r.info, &r.comment, &packet) != 0) return std::nullopt;
            ++headers;
        }
        if (headers == 3) {
            // A packet left over here means audio shares the last header's page, which the timing
            // below does not handle.
            if (ogg_stream_packetout(&r.stream, &packet) != 0) return std::nullopt;
            break;
        }
        if (!r.page(page) || ogg_page_serialno(&page) != serial) return std::nullopt;
    }
    // The first audio page: its granule position less the samples its packets give is where
    // the stream's time starts (zero unless the encoder trimmed the start).
    if (!r.page(page) || ogg_page_serialno(&page) != serial || ogg_stream_pagein(&r.stream, &page) != 0)
        return std::nullopt;
    // -1 until a first block is seen: that block only primes the overlap and gives no samples.
    long lastBlock = -1;
    std::int64_t duration = 0, lastGranule = -1;
    int packets = 0;
    for (int got; (got = ogg_stream_packetout(&r.stream, &packet)) != 0;) {
        if (got < 0) return std::nullopt;
        ++packets;
        lastGranule = packet.granulepos;
        const long block = vorbis_packet_blocksize(&r.info, &packet);
        if (block >= 0) {
            // Two neighbouring blocks yield a quarter of each: 256 then 2048 gives 576 samples,
            // and another 2048 adds 1024.
            if (lastBlock != -1) duration += (lastBlock + block) >> 2;
            lastBlock = block;
        }
    }
    // libogg puts the page's granule position on the last packet that ends there, so it must match
    // the page's own.
    if (packets == 0 || lastGranule < 0 || lastGranule != ogg_page_granulepos(&page)) return std::nullopt;
    // With 1600 samples counted, a granule position of 2000 means a start at 400, and 1600 means
    // 0.
    const std::int64_t start = duration < lastGranule ? lastGranule - duration : 0;
    // The last page of the stream gives the end.
    if (std::fseek(r.file, 0, SEEK_END) != 0) return std::nullopt;
    const long size = std::ftell(r.file);
    // An Ogg page is at most 65307 bytes, so this much holds a closing page whole. Landing in
    // mid-page is fine, since page() skips to the next one.
    constexpr long kTail = 64 * 1024;
    if (size < 0 || std::fseek(r.file, size > kTail ? size - kTail : 0, SEEK_SET) != 0) return std::nullopt;
    // Drops bytes buffered from the start of the file, which must not run into the tail.
    ogg_sync_reset(&r.sync);
    std::int64_t end = -1;
    while (r.page(page)) {
        if (ogg_page_serialno(&page) != serial) return std::nullopt; // chained or multiplexed
        // A page on which no packet ends carries -1 and says nothing about time.
        if (ogg_page_granulepos(&page) >= 0) end = ogg_page_granulepos(&page);
    }
    if (end < start) return std::nullopt;
    OggVorbisLength out;
    out.channels = r.info.channels;
    out.sampleRate = static_cast<int>(r.info.rate);
    out.frames = end - start;
    return out;
}

} // namespace hp
