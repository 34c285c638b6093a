// How files get into the storage. Whatever fails, or whenever the game is killed, the old file or folder stays whole.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "app/Game.h"
#include "platform/base/Files.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {

using OnProgress = std::function<void(float fraction)>;
using OnOutcome = std::function<void(bool succeeded)>;

// Seconds since it was made, for the log.
class Stopwatch {
public:
    float Elapsed() const { return std::chrono::duration<float>(std::chrono::steady_clock::now() - mStart).count(); }

private:
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
};

// The digest may be in either case.
bool HasMD5(ByteView content, std::string_view md5);
bool FileHasMD5(const Path& file, std::string_view md5);

enum class DownloadOutcome { Stored, Failed, Refused };

struct Download {
    static constexpr int kUsualAttempts = 5;

    // Over HTTP, or the path of a local file.
    std::string Url;
    Path To;
    // Only a body that passes is stored. Without it, any does.
    std::function<bool(ByteView body)> Accepts;
    int Attempts = kUsualAttempts;
    // Counted from 0.
    std::function<void(int attempt)> BeforeAttempt;
    OnProgress Progress;
};

// The outcome is that of the last attempt.
Routine DownloadFile(Download download, std::function<void(DownloadOutcome)> done = {});
// A file that cannot be read is not copied.
Routine CopyFile(Path fromfile, Path tofile);
// Unpacks beside the folder, and then puts the result in its place.
Routine ReplaceFolder(Path archive, Path folder, OnProgress progress, OnOutcome done);

}  // namespace QZ::Game
