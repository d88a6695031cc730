#include "app/partial_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

PartialFile::~PartialFile()
{
    if (!temporary.empty())
        std::remove(temporary.c_str());
}

bool PartialFile::create(const std::filesystem::path& finalPath, std::string& why)
{
    final = finalPath;
    std::error_code ignored;
    if (finalPath.filename().empty() || std::filesystem::is_directory(finalPath, ignored)) {
        why = "\"" + finalPath.string() + "\" is a folder, not a file name";
        return false;
    }
    const std::filesystem::path folder = finalPath.has_parent_path() ? finalPath.parent_path() : ".";
    // Hidden, and named after the process, so two renders never share one.
    const std::string name = "." + finalPath.filename().string() + "." + std::to_string(getpid()) + ".partial";
    const std::filesystem::path candidate = folder / name;
    const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        // A folder that is there yet says "No such file or directory" (/proc, to root) makes no files.
        const bool folderThere = std::filesystem::is_directory(folder, ignored);
        why = "cannot write into the folder \"" + folder.string() + "\": " +
              (error == ENOENT && folderThere ? "its file system takes no new files" : std::strerror(error));
        return false;
    }
    close(fd);
    temporary = candidate;
    return true;
}

bool PartialFile::keep(std::string& why)
{
    if (std::rename(temporary.c_str(), final.c_str()) != 0) {
        why = "cannot rename \"" + temporary.string() + "\" to \"" + final.string() + "\": " + std::strerror(errno);
        return false;
    }
    temporary.clear();
    return true;
}
