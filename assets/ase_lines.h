// ASE text as the model reader sees it: lines of at most 255 characters, each
// split into a few whitespace-separated tokens, numbers converted the C way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// A longer line is read as several, the rest continuing as the next line.
inline constexpr size_t kAseLineMax = 255;
inline constexpr size_t kAseTokenSlots = 8;

class AseLineReader {
public:
    explicit AseLineReader(std::string_view allText) : text(allText) {}

    // Reads the next line and splits it into up to maxTokens (1..8) tokens.
    // Slots the line does not fill keep their tokens from earlier lines.
    // false at the end of the text.
    bool next(size_t maxTokens);

    // Token t1..t8 (index 1..8); "" until some line filled the slot.
    std::string_view token(size_t index) const { return tokens[index - 1]; }
    // How many slots the last line filled.
    size_t supplied() const { return suppliedCount; }
    // 1-based line of the text that the last line read belongs to.
    uint32_t lineNumber() const { return line; }

private:
    std::string_view text;
    size_t offset = 0;
    uint32_t line = 0;
    bool atLineStart = true;
    size_t suppliedCount = 0;
    std::array<std::string_view, kAseTokenSlots> tokens{};
};

// As atoi, saturated to the 32-bit range instead of overflowing.
int32_t aseInteger(std::string_view token);
// As atof, then rounded to float; "nan" and "inf" stay what they are.
float aseFloat(std::string_view token);
