// Reading and writing RIFF/WAVE PCM files: the header alone (a clip's length) or the samples.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class WavFile {
public:
    struct Info {
        int channels = 0;
        int sampleRate = 0;
        int bitsPerSample = 0;
        bool isFloat = false;
        std::size_t frames = 0;  // samples per channel
        double Seconds() const {
            return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0;
        }
    };

    // The format and length from the file's chunks; reads only the header. A data chunk that
    // claims more bytes than the file holds is taken at the size actually there. Null with the
    // reason in error for anything that is not a readable PCM or float WAV.
    static std::optional<Info> ReadInfo(const std::filesystem::path& file, std::string& error);
    static std::optional<Info> ParseInfo(std::string_view bytes, std::string& error);

    // The samples as floats in -1..1, channels interleaved.
    static bool Read(const std::filesystem::path& file, Info& info, std::vector<float>& samples,
                     std::string& error);
    static bool Parse(std::string_view bytes, Info& info, std::vector<float>& samples,
                      std::string& error);

    // 16-bit PCM; samples are clamped to -1..1 (interleaved when channels > 1).
    static std::string Encode16(int channels, int sampleRate, const std::vector<float>& samples);
    static bool Write16(const std::filesystem::path& file, int channels, int sampleRate,
                        const std::vector<float>& samples, std::string& error);
};

}  // namespace Engine
