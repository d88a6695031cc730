/*
 * Gives a file its final name only after it has been written in full. create picks a hidden name
 * beside the target and makes an empty file there, the caller writes to temporaryPath, and keep
 * renames it. The temporary field is the state: while it holds a path, the destructor deletes that
 * file.
 */
#include "app/partial_file.h"

#include "app/this_process.h"
#include "base/file_open.h"

#include <cerrno>
#include <cstring>

PartialFile::~PartialFile()
{
    std::error_code ignored;
    if (!temporary.empty())
        std::filesystem::remove(temporary, ignored);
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
    std::filesystem::path name = ".";
    name += finalPath.filename();
    // "show.mp4" in process 1234 becomes ".show.mp4.1234.partial", so the ending no longer tells
    // the format.
    name += "." + std::to_string(processId()) + ".partial";
    const std::filesystem::path candidate = folder / name;
    std::FILE* file = openFile(candidate, "wb");
    if (!file) {
        // Read at once, before the calls below can change errno.
        const int error = errno;
        // A folder that is there yet says "No such file or directory" (/proc, to root) makes no files.
        const bool folderThere = std::filesystem::is_directory(folder, ignored);
        why = "cannot write into the folder \"" + folder.string() + "\": " +
              (error == ENOENT && folderThere ? "its file system takes no new files" : std::strerror(error));
        return false;
    }
    std::fclose(file);
    // Set only now, so after a failed create the destructor removes nothing.
    temporary = candidate;
    return true;
}

bool PartialFile::keep(std::string& why)
{
    std::error_code error;
    std::filesystem::rename(temporary, final, error);
    if (error) {
        why = "cannot rename \"" + temporary.string() + "\" to \"" + final.string() + "\": " + error.message();
        return false;
    }
    // The file now belongs to the caller; after a failed rename the path stays and the destructor
    // cleans up.
    temporary.clear();
    return true;
}
