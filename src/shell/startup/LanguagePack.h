// The files of a language's pack, and how they are brought up to date: at start-up, and when the language is switched.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "shell/startup/Transfers.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

class GameInitDownLoad;

// Keep it until its routines have ended.
class LanguagePack {
public:
    // What the download server says of the newest pack.
    struct Offer {
        std::string MD5;
        std::string Url;
        int Size = 0;
    };
    enum class Outcome { Ready, DownloadFailed, UnpackFailed };

    explicit LanguagePack(Language language);

    // Asks up to five times; the handler runs only on success.
    Routine AskServer(std::shared_ptr<GameInitDownLoad> link, std::function<void(const Offer&)> offered) const;
    // Downloads the pack if the stored one differs, and unpacks it if it is new or was never unpacked.
    Routine Update(Offer offer, OnProgress progress, std::function<void(Outcome)> done) const;

    const std::string FileName;
    const Path Packaged;
    const Path Stored;
    const Path Unpacked;
};

}  // namespace QZ::Game
