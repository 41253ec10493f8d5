// WAV chunk walking and sample conversion; little-endian throughout, as the format is.
#include "engine/Audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

namespace Engine {

namespace {

// Reads and writes RIFF/WAVE data. Walk is the one parser: it steps from chunk to chunk, checks
// the format and finds the sample bytes, with the format chunk required before the data. The info
// calls stop at its result, while Parse goes on to convert the bytes through Sample. The file
// readers load bytes with Slurp first, and Write16 stores what Encode16 builds in memory.
constexpr std::size_t kHeaderWindow = 64 * 1024;  // fmt and the data chunk's header lie in it

// The caller must ensure four bytes from at. Each goes through unsigned char, since a signed char
// of 0x80 or more would spread its sign over the higher bits. Bytes 44 AC 00 00 give 0xAC44, which
// is 44100.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

struct Layout {
    WavFile::Info info;
    std::size_t dataOffset = 0;
    std::size_t dataBytes = 0;  // whole frames only
};

// head: the file's first bytes; fileSize: its full size (the data may run past head).
std::optional<Layout> Walk(std::string_view head, std::uintmax_t fileSize, std::string& error) {
    if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    Layout out;
    bool haveFormat = false;
    int blockAlign = 0;
    std::size_t at = 12;
    // Only the eight bytes of id and size must lie in head; a data chunk's body may run past it.
    while (at + 8 <= head.size()) {
        std::string_view id = head.substr(at, 4);
        std::uint32_t size = U32(head, at + 4);
        std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > head.size()) {
                error = "format chunk too short";
                return std::nullopt;
            }
            std::uint16_t format = U16(head, body);
            // If the extended fields are not all there, format stays 0xFFFE and is refused below
            // as unsupported.
            if (format == 0xFFFE && size >= 40 && body + 40 <= head.size()) {
                format = U16(head, body + 24);  // extensible: the sub-format's first field
            }
            out.info.channels = U16(head, body + 2);
            // A rate too large for int turns negative here and is caught by the check for less
            // than 1.
            out.info.sampleRate = static_cast<int>(U32(head, body + 4));
            blockAlign = U16(head, body + 12);
            out.info.bitsPerSample = U16(head, body + 14);
            out.info.isFloat = format == 3;
            if (format != 1 && format != 3) {
                error = "unsupported sample format " + std::to_string(format);
                return std::nullopt;
            }
            int bits = out.info.bitsPerSample;
            bool bitsOk = out.info.isFloat ? bits == 32
                                           : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            // The block size must match the other fields: stereo at 16 bits needs 2 * 16 / 8 = 4.
            // This also rules out a zero blockAlign, by which the data branch divides.
            if (out.info.channels < 1 || out.info.sampleRate < 1 || !bitsOk ||
                blockAlign != out.info.channels * bits / 8) {
                error = "inconsistent format chunk";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return std::nullopt;
            }
            // The comparison keeps the unsigned subtraction from wrapping when the body starts at
            // or past the end of the file.
            std::uintmax_t available = fileSize > body ? fileSize - body : 0;
            std::uintmax_t bytes = std::min<std::uintmax_t>(size, available);
            out.dataOffset = body;
            // A trailing part of a frame is cut off: 10 bytes with a block size of 4 become 8
            // bytes, or 2 frames.
            out.dataBytes = static_cast<std::size_t>(bytes - bytes % blockAlign);
            out.info.frames = out.dataBytes / static_cast<std::size_t>(blockAlign);
            return out;
        }
        // A chunk of 5 bytes takes up 6, so the next one starts 6 bytes after this body.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

// Integers are divided by the magnitude of their lowest value, so that value maps to exactly -1.
// At 16 bits, -32768 gives -1 and 32767 gives about 0.99997.
float Sample(std::string_view b, std::size_t at, const WavFile::Info& info) {
    switch (info.bitsPerSample) {
        case 8:
            // 8-bit samples are unsigned with silence at 128, so 0 becomes -1 and 255 about 0.992.
            return (static_cast<unsigned char>(b[at]) - 128) / 128.0f;
        case 16:
            return static_cast<std::int16_t>(U16(b, at)) / 32768.0f;
        case 24: {
            auto byte = [&](std::size_t i) {
                return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
            };
            std::uint32_t raw = byte(0) | byte(1) << 8 | byte(2) << 16;
            // Flipping the top bit and subtracting its weight restores the sign: 0xFFFFFF becomes
            // 0x7FFFFF, and 8388607 - 8388608 is -1.
            auto v = static_cast<std::int32_t>(raw ^ 0x800000u) - 0x800000;  // sign-extend
            return static_cast<float>(v) / 8388608.0f;
        }
        default: {
            std::uint32_t raw = U32(b, at);
            if (info.isFloat) {
                float f = 0.0f;
                std::memcpy(&f, &raw, sizeof f);
                // NaN and infinity become silence.
                return std::isfinite(f) ? f : 0.0f;
            }
            // The division runs in double because a float cannot hold every 32-bit integer
            // exactly.
            return static_cast<float>(static_cast<std::int32_t>(raw) / 2147483648.0);
        }
    }
}

// Reads at most limit bytes, but size receives the length of the whole file, which Walk needs to
// measure data beyond the part read.
std::optional<std::string> Slurp(const std::filesystem::path& file, std::size_t limit,
                                 std::uintmax_t& size, std::string& error) {
    std::error_code ec;
    size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short read shrinks the buffer, so no padding zeros pass for file content.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::optional<WavFile::Info> WavFile::ParseInfo(std::string_view bytes, std::string& error) {
    auto layout = Walk(bytes, bytes.size(), error);
    if (!layout) return std::nullopt;
    return layout->info;
}

std::optional<WavFile::Info> WavFile::ReadInfo(const std::filesystem::path& file,
                                               std::string& error) {
    std::uintmax_t size = 0;
    auto head = Slurp(file, kHeaderWindow, size, error);
    if (!head) return std::nullopt;
    // Passing the full size gives long clips their true length. With data starting at byte 44 of a
    // 200044-byte file, 200000 bytes count although only 65536 were read.
    auto layout = Walk(*head, size, error);
    if (!layout) {
        error = file.filename().string() + ": " + error;
        return std::nullopt;
    }
    return layout->info;
}

// On failure info and samples keep their old contents, as both are written only after Walk
// succeeds.
bool WavFile::Parse(std::string_view bytes, Info& info, std::vector<float>& samples,
                    std::string& error) {
    auto layout = Walk(bytes, bytes.size(), error);
    if (!layout) return false;
    info = layout->info;
    std::size_t step = static_cast<std::size_t>(info.bitsPerSample / 8);
    // The data holds whole frames, so this divides evenly into frames times channels: 8 bytes of
    // 16-bit stereo give 4 samples, or 2 frames.
    samples.resize(layout->dataBytes / step);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = Sample(bytes, layout->dataOffset + i * step, info);
    return true;
}

bool WavFile::Read(const std::filesystem::path& file, Info& info, std::vector<float>& samples,
                   std::string& error) {
    std::uintmax_t size = 0;
    auto bytes = Slurp(file, SIZE_MAX, size, error);
    if (!bytes) return false;
    if (!Parse(*bytes, info, samples, error)) {
        // Parse knows no file name, so it is added here; Slurp's own error already carries the
        // path.
        error = file.filename().string() + ": " + error;
        return false;
    }
    return true;
}

std::string WavFile::Encode16(int channels, int sampleRate, const std::vector<float>& samples) {
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own field and the id before it: 44 header bytes less 8 is 36.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float s : samples) {
        // Non-finite values are replaced first, because clamp lets NaN through and lround has no
        // defined result for it.
        float clamped = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
        // Scaling by 32767 keeps 1.0 within 16 bits; 32768 would overflow. Thus -1 is stored as
        // -32767.
        auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        Put16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

bool WavFile::Write16(const std::filesystem::path& file, int channels, int sampleRate,
                      const std::vector<float>& samples, std::string& error) {
    if (channels < 1 || sampleRate < 1) {
        error = "invalid format for " + file.string();
        return false;
    }
    std::string bytes = Encode16(channels, sampleRate, samples);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state, so this one check covers opening and
    // writing.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace Engine
