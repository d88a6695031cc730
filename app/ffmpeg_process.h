// ffmpeg as a child process: frames in on its standard input, what it says
// out of its standard error, and the sound in through an input of its own (a
// third pipe on Linux; on Windows a temporary file beside the video). It runs
// in a process group of its own, so Ctrl-C reaches only this program, which
// then stops it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class FfmpegProcess {
public:
    FfmpegProcess();
    // Ends ffmpeg if it was neither waited for nor stopped.
    ~FfmpegProcess();
    FfmpegProcess(const FfmpegProcess&) = delete;
    FfmpegProcess& operator=(const FfmpegProcess&) = delete;

    // Readies the sound's way in beside `output` and returns the name
    // ffmpeg's command line gives it; false, with the reason, when it cannot.
    bool prepareSound(std::vector<float> sound, const std::string& output, std::string& soundInput,
                      std::string& why);

    // Runs ffmpeg with `arguments` (its own name first); false, with the
    // reason, when it cannot be run.
    bool start(const std::vector<std::string>& arguments, std::string& why);

    // False once ffmpeg has stopped reading frames.
    bool writeFrameBytes(const void* data, size_t size);
    void endFrames();

    // Appends what ffmpeg says next, waiting for it; false once it has closed its end.
    bool readMessages(std::string& messages);

    // Waits for ffmpeg, after endFrames and reading its messages to the end:
    // "" when it succeeded, else how it ended ("exit status 1").
    std::string wait();

    // Ends ffmpeg at once, if it runs.
    void kill();

private:
    struct Platform; // the process, its pipes and the sound, in the system's own terms
    std::unique_ptr<Platform> platform;
};
