// Encodes mono float samples as an Ogg Vorbis file: three header packets flushed onto their own
// pages, then the audio fed in blocks, then end of stream.
#include "tools/soundgen/OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace soundgen {
namespace {

// Turns a buffer of float samples into a finished file by passing them through libvorbis for
// packets and libogg for pages, with every page going to disk through one helper. A single Encoder
// holds the library state for the whole call, and its destructor cleans up on each return path.
// The writer alternates between handing over a block and draining what the encoder has ready, so
// encoded output does not pile up in memory. A failed page write ends the call at once with the
// path in the error.
constexpr int kStreamSerial = 0x51ED;
constexpr std::size_t kBlockFrames = 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool WritePage(std::FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file) ==
               static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file) ==
               static_cast<std::size_t>(page.body_len);
}

// The encoder's state, torn down in reverse order of set-up.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set only after dsp, block and stream are all initialised. If the settings are rejected
    // earlier, the destructor clears just info and comment.
    bool started = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

// Moves every finished packet into pages and writes the full pages.
bool Drain(Encoder& e, std::FILE* file) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        // The packet argument is null because packets are collected from the bitrate manager
        // below, which has to be given each analysed block first.
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            // Yields a page only once enough data has gathered; the remainder stays in the stream
            // for a later call or the final flush.
            while (ogg_stream_pageout(&e.stream, &page))
                if (!WritePage(file, page)) return false;
        }
    }
    return true;
}

}  // namespace

bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int frequency, float quality,
                    std::string& error) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, frequency, quality) != 0) {
        error = "the Vorbis encoder rejected the settings";
        return false;
    }
    // Opened after the settings are accepted, so a rejected quality or frequency leaves an
    // existing file untouched.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    const auto writeFailed = [&] {
        error = "cannot write " + path;
        return false;
    };
    vorbis_comment_add_tag(&e.comment, "ENCODER", "soundgen");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, kStreamSerial);
    e.started = true;

    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &identification);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // Flush emits pages even when they are not full, so the first audio packet starts on a fresh
    // page, as Vorbis in Ogg requires.
    while (ogg_stream_flush(&e.stream, &page))
        if (!WritePage(file.get(), page)) return writeFailed();

    for (std::size_t at = 0; at < samples.size(); at += kBlockFrames) {
        // The last block may be short: 2500 samples go in as 1024, 1024 and 452.
        const std::size_t count = std::min(kBlockFrames, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), count, buffer[0]);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
        if (!Drain(e, file.get())) return writeFailed();
    }
    // A count of zero marks the end of the stream, which lets the encoder release the samples it
    // still holds. Empty input comes straight here.
    vorbis_analysis_wrote(&e.dsp, 0);
    if (!Drain(e, file.get())) return writeFailed();
    while (ogg_stream_flush(&e.stream, &page))
        if (!WritePage(file.get(), page)) return writeFailed();
    // Closing writes out buffered data, so its result can reveal a late failure such as a full
    // disk. The release keeps the deleter from closing the file again.
    return std::fclose(file.release()) == 0 || writeFailed();
}

}  // namespace soundgen
