/*
 * Turns the command line into an Options value, starting from the defaults and letting each
 * argument overwrite its field, so a repeated option ends with its last value. Parsing stops at
 * the first mistake and reports it as text in ParsedOptions::error; the options then hold only
 * what was read before it, so a caller must look at the error first. Nothing is opened or created
 * here: folders and addresses are judged by their text alone.
 */
#include "core/options.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <cstdlib>

namespace devsvc {

namespace {

// Accepts the text only when the whole of it is a decimal number within min and max, both
// included. from_chars takes no leading blank or plus sign, and it reports empty text and overflow
// through ec. For "80x" it reads 80 but stops at the x, so end falls short of the text's end and
// the answer is nullopt.
std::optional<long> parseNumber(const std::string& text, long min, long max) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

} // namespace

// An empty variable counts as unset. Without a usable HOME the path starts at ".", and so depends
// on the folder the program is started in.
std::filesystem::path defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg)
        return std::filesystem::path(xdg) / "campusline-devservice";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" /
           "campusline-devservice";
}

// Built at each call because the default folder depends on the environment. The limits and
// defaults in the text are written by hand and must follow Options and parseOptions.
std::string usageText() {
    return "Usage: campusline-devservice [options]\n"
           "  --port N          listen on port N (default 8443; 0 picks a free port)\n"
           "  --listen ADDRESS  listen on that address of the machine instead of 127.0.0.1, or on\n"
           "                    all of them (0.0.0.0, or :: with IPv6), for the other\n"
           "                    workstations of an office network; they trust network-ca.pem\n"
           "  --data-dir DIR    database, server certificate and backups (default " +
           defaultDataDir().string() +
           ";\n"
           "                    the development CA stays in the default folder for every DIR)\n"
           "  --reset           discard the data and seed a fresh school\n"
           "  --students N      seed N students instead of about 60 per class\n"
           "  --latency MS      delay every answer by MS milliseconds\n"
           "  --sign-in-lockout S  lock a login for S seconds after five wrong passwords\n"
           "                    (default 60; each further lock-out doubles, up to an hour)\n"
           "  --legacy-registers  seed register log rows in older shapes\n"
           "  --keep-backups N  keep the newest N backups (default 20); each new one removes\n"
           "                    the oldest past them\n"
           "  --set-password LOGIN  set the password of the account with that e-mail or login\n"
           "                    ID (asked for on the terminal) and end its sign-ins, then exit\n"
           "                    (the service of the data folder must be stopped)\n"
           "  --help            show this text\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    o.dataDir = defaultDataDir();
    // Set before the arguments are read, and no option changes it, so --data-dir moves dataDir
    // alone and the development CA keeps its place.
    o.userDir = o.dataDir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // again as an option. It is taken whatever it looks like: "--port --help" fails as a bad
        // number and does not ask for help. The reference arg still names the option afterwards.
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a mistake later in the line is still reported beside
            // the help flag.
            o.help = true;
        } else if (arg == "--reset") {
            o.reset = true;
        } else if (arg == "--legacy-registers") {
            o.legacyRegisters = true;
        } else if (arg == "--port" || arg == "--students" || arg == "--latency" ||
                   arg == "--sign-in-lockout" || arg == "--data-dir" || arg == "--listen" ||
                   arg == "--keep-backups" || arg == "--set-password") {
            const auto text = value();
            if (!text) {
                out.error = arg + " needs a value";
                return out;
            }
            if (arg == "--set-password") {
                if (text->empty()) {
                    out.error = "--set-password needs a login (an e-mail or a login ID)";
                    return out;
                }
                o.setPasswordLogin = *text;
                continue;
            }
            if (arg == "--listen") {
                // Sixteen bytes hold an IPv6 address, the larger of the two kinds. Only
                // inet_pton's verdict is used and the text is kept as typed; a host name such as
                // localhost is refused.
                unsigned char bytes[16];
                if (::inet_pton(AF_INET, text->c_str(), bytes) != 1 &&
                    ::inet_pton(AF_INET6, text->c_str(), bytes) != 1) {
                    out.error = "--listen needs an IP address of this machine (such as "
                                "192.168.1.20), or 0.0.0.0 for all of them";
                    return out;
                }
                o.listen = *text;
                continue;
            }
            if (arg == "--data-dir") {
                if (text->empty()) {
                    out.error = "--data-dir needs a folder";
                    return out;
                }
                // Fixes a relative folder to the current working directory now, so a later change
                // of directory cannot move it. The folder need not exist yet.
                o.dataDir = std::filesystem::absolute(*text);
                continue;
            }
            // The last value, 60000, is the limit for --latency, one minute in milliseconds. A
            // numeric option added to the list above without its own case here would silently get
            // that limit.
            const long max = arg == "--port"              ? 65535
                             : arg == "--students"        ? 200000
                             : arg == "--sign-in-lockout" ? 3600
                             : arg == "--keep-backups"    ? 1000
                                                          : 60000;
            // For --students the minimum of 1 keeps 0 free as the mark of the standard school;
            // --port and --latency accept 0, which means a free port and no delay.
            const long min =
                arg == "--students" || arg == "--sign-in-lockout" || arg == "--keep-backups" ? 1
                                                                                             : 0;
            const auto number = parseNumber(*text, min, max);
            if (!number) {
                out.error = arg + " needs a whole number from " + std::to_string(min) + " to " +
                            std::to_string(max);
                return out;
            }
            // The casts to int lose nothing, since the largest limit above is 200000. The final
            // else stands for --latency, so a new numeric option needs its own branch before it.
            if (arg == "--port")
                o.port = static_cast<int>(*number);
            else if (arg == "--students")
                o.students = static_cast<int>(*number);
            else if (arg == "--keep-backups")
                o.keepBackups = static_cast<int>(*number);
            else if (arg == "--sign-in-lockout")
                o.signInLockout = std::chrono::seconds(*number);
            else
                o.latency = std::chrono::milliseconds(*number);
        } else {
            // Options are compared whole, so the form "--port=8443" also ends here.
            out.error = "unknown option " + arg;
            return out;
        }
    }
    return out;
}

} // namespace devsvc
