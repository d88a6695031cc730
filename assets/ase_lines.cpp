#include "assets/ase_lines.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The C locale's white space, which the token split skips.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The C conversions need a terminated string; a token is never longer than a line.
struct TerminatedToken {
    explicit TerminatedToken(std::string_view token)
    {
        // copy, not memcpy: a slot no line filled yet has no characters at all.
        text[token.copy(text, kAseLineMax)] = '\0';
    }
    char text[kAseLineMax + 1];
};

} // namespace

bool AseLineReader::next(size_t maxTokens)
{
    assert(maxTokens >= 1 && maxTokens <= kAseTokenSlots);
    if (offset >= text.size())
        return false;
    if (atLineStart)
        ++line;
    // Up to and including a newline, or kAseLineMax characters.
    const std::string_view rest = text.substr(offset, kAseLineMax);
    const size_t newline = rest.find('\n');
    const std::string_view chunk = rest.substr(0, newline == std::string_view::npos ? rest.size() : newline + 1);
    offset += chunk.size();
    atLineStart = chunk.back() == '\n';

    suppliedCount = 0;
    size_t at = 0;
    while (suppliedCount < maxTokens) {
        while (at < chunk.size() && isBlank(chunk[at]))
            ++at;
        if (at == chunk.size())
            break;
        const size_t start = at;
        while (at < chunk.size() && !isBlank(chunk[at]))
            ++at;
        tokens[suppliedCount++] = chunk.substr(start, at - start);
    }
    return true;
}

int32_t aseInteger(std::string_view token)
{
    const TerminatedToken terminated(token);
    const long value = std::strtol(terminated.text, nullptr, 10);
    constexpr long lowest = std::numeric_limits<int32_t>::min();
    constexpr long highest = std::numeric_limits<int32_t>::max();
    return int32_t(std::clamp(value, lowest, highest));
}

float aseFloat(std::string_view token)
{
    const TerminatedToken terminated(token);
    const double value = std::strtod(terminated.text, nullptr);
    // Beyond float's range the conversion itself is undefined; the float limit is infinity.
    constexpr float infinity = std::numeric_limits<float>::infinity();
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        return value > 0 ? infinity : -infinity;
    return float(value);
}
