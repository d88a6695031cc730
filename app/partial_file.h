// A file that shows up under its name only once it is complete: it is
// written under a temporary name in the same folder (so the final rename
// stays on one file system) and removed unless it is kept.
#pragma once

#include <filesystem>
#include <string>

class PartialFile {
public:
    PartialFile() = default;
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // Creates the temporary file; false, with the reason, when the folder
    // cannot take it.
    bool create(const std::filesystem::path& finalPath, std::string& why);

    const std::filesystem::path& temporaryPath() const { return temporary; }

    // Renames it to the final name; false, with the reason, when that fails.
    bool keep(std::string& why);

private:
    std::filesystem::path final;
    std::filesystem::path temporary;
};
