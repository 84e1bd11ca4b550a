#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace devsvc {

struct Options {
    int port = 8443;
    // The address to listen on: 127.0.0.1, another address of the machine, or 0.0.0.0 (or ::)
    // for all of them.
    std::string listen = "127.0.0.1";
    std::filesystem::path dataDir;
    // The user's demo folder (the default data folder): the development CA lives here for
    // every data folder.
    std::filesystem::path userDir;
    bool reset = false;
    // 0: the standard school of about 60 students per class.
    int students = 0;
    std::chrono::milliseconds latency{0};
    // The first lock-out of a login after five wrong passwords; later ones double it.
    std::chrono::seconds signInLockout{60};
    // Adds register log rows in older shapes (a timestamp date, no department).
    bool legacyRegisters = false;
    // The service's own backups kept; each new one removes the oldest past this many.
    int keepBackups = 20;
    bool help = false;
    // --set-password LOGIN: set that account's password instead of serving.
    std::string setPasswordLogin;
};

// $XDG_DATA_HOME/campusline-devservice, else ~/.local/share/campusline-devservice.
std::filesystem::path defaultDataDir();

struct ParsedOptions {
    Options options;
    std::optional<std::string> error;
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usageText();

} // namespace devsvc
