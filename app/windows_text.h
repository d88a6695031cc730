// UTF-8, the program's own text, to and from the UTF-16 that Windows' wide
// functions take. For the Windows files of the front end only.
#pragma once

#include <windows.h>

#include <string>

inline std::wstring wideText(const std::string& utf8)
{
    if (utf8.empty())
        return L"";
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring result(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), result.data(), length);
    return result;
}

inline std::string utf8Text(const std::wstring& wide)
{
    if (wide.empty())
        return "";
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), result.data(), bytes, nullptr,
                        nullptr);
    return result;
}
