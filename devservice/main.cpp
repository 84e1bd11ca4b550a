#include "core/backup_files.h"
#include "core/data_folder.h"
#include "core/dev_certificates.h"
#include "core/files.h"
#include "core/options.h"
#include "core/password_command.h"
#include "http/guarded_server.h"
#include "http/request_gate.h"
#include "http/router.h"
#include "http/service_state.h"
#include "routes/routes.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>

using namespace devsvc;

namespace {

// How long a stopping service lets its connections finish the answers they are writing.
constexpr auto kStopTime = std::chrono::seconds(2);

// Ends the service on SIGINT or SIGTERM, promptly whatever it is doing. Before it serves, at
// once: what it writes at start is written aside and renamed (the seed, the login files), so
// nothing is left half done. While it serves, the server stops and the connections get
// kStopTime to finish; then the service ends without waiting for them (each write is one
// SQLite transaction, which a sudden end leaves whole or undone). One thread waits for the
// signals, which every other thread blocks.
class Stopper {
public:
    explicit Stopper(const sigset_t& signals)
        : thread_([this, signals] { waitForSignal(signals); }) {}
    ~Stopper() {
        served();
        if (!stopping_)
            pthread_kill(thread_.native_handle(), SIGTERM);
        thread_.join();
    }
    Stopper(const Stopper&) = delete;
    Stopper& operator=(const Stopper&) = delete;

    void serving(httplib::Server& server) {
        const std::lock_guard guard(mutex_);
        server_ = &server;
    }
    // The server has stopped listening (and is about to go).
    void served() {
        {
            const std::lock_guard guard(mutex_);
            finished_ = true;
        }
        finishedChanged_.notify_all();
    }

private:
    void waitForSignal(const sigset_t& signals) {
        int signal = 0;
        sigwait(&signals, &signal);
        stopping_ = true;
        std::unique_lock lock(mutex_);
        if (finished_)
            return;
        if (server_)
            server_->stop();
        if (!server_ || !finishedChanged_.wait_for(lock, kStopTime, [this] { return finished_; })) {
            std::cerr << "campusline-devservice: stopped" << (server_ ? "" : " while starting")
                      << std::endl;
            std::cout.flush();
            std::_Exit(0);
        }
    }

    std::mutex mutex_;
    std::condition_variable finishedChanged_;
    httplib::Server* server_ = nullptr;
    bool finished_ = false;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

void printLogin(const PreparedData& data) {
    std::cout << "Administrator: " << data.adminName << "\n"
              << "Login:         " << data.adminEmail;
    if (!data.adminLoginId.empty())
        std::cout << "   (or the login ID " << data.adminLoginId << ")";
    std::cout << "\n";
    if (!data.newPassword.empty())
        std::cout << "Password:      " << data.newPassword << "   (new; also in "
                  << data.loginFile.string() << ")\n";
    else
        std::cout << "Password:      see " << data.loginFile.string() << "\n";
    std::error_code ignored;
    if (std::filesystem::exists(data.roleLoginFile, ignored))
        std::cout << "Other roles:   see " << data.roleLoginFile.string() << "\n";
}

int run(const Options& options, const sigset_t& stopSignals) {
    Stopper stopper(stopSignals);
    for (const auto& folder : {options.userDir, options.dataDir}) {
        if (makePrivateFolder(folder))
            std::cerr << "campusline-devservice: " << folder.string()
                      << " was open to other users; it is private to you now (mode 0700)\n";
    }
    // Taken before anything in the folder is read or written, held until the service ends.
    const DataFolderLock folderLock(options.dataDir);
    if (const int removed = removePartialBackups(backupFolder(options.dataDir)))
        std::cerr << "campusline-devservice: removed " << removed
                  << " unfinished backup file(s) of an earlier run\n";
    const TlsFiles tls = ensureDevelopmentCertificates(options.userDir, options.dataDir);
    const bool beyondLoopback = options.listen != "127.0.0.1";
    const NetworkNames names = beyondLoopback ? networkNamesFor(options.listen) : NetworkNames{};
    const NetworkTlsFiles networkTls =
        beyondLoopback ? ensureNetworkCertificates(options.userDir, options.dataDir, names)
                       : NetworkTlsFiles{};
    const PreparedData data = prepareData(options);
    if (!data.keptAs.empty())
        std::cout << "The database before --reset is kept as " << data.keptAs.string() << "\n";

    ServiceState state(data.databaseFile, options.dataDir, options.latency, options.signInLockout);
    state.keepBackups = static_cast<std::size_t>(options.keepBackups);
    GuardedServer server(tls.serverCertificate.c_str(), tls.serverKey.c_str());
    if (!server.is_valid()) {
        std::cerr << "campusline-devservice: the TLS set-up failed\n";
        return 1;
    }
    if (beyondLoopback && !server.useNetworkCertificate(networkTls.serverCertificate.c_str(),
                                                        networkTls.serverKey.c_str())) {
        std::cerr << "campusline-devservice: the network certificate cannot be read\n";
        return 1;
    }
    server.set_payload_max_length(kMaxBodyBytes);
    installRequestGate(server);
    Router router(server, state);
    registerAllRoutes(router);
    setFallbackAnswer(server, options.latency);

    const std::string& host = options.listen;
    int port = options.port;
    if (port == 0)
        port = server.bind_to_any_port(host);
    else if (!server.bind_to_port(host, port))
        port = -1;
    if (port > 0)
        server.widenListenQueue();
    if (port <= 0) {
        std::cerr << "campusline-devservice: cannot listen on " << host << ':' << options.port
                  << " (is another service using that port, or is it no address of this"
                     " machine?)\n";
        return 1;
    }

    stopper.serving(server);
    printLogin(data);
    std::cout << "Data folder:   " << options.dataDir.string() << "\n"
              << "CA certificate: " << tls.caCertificate.string() << "\n";
    if (beyondLoopback) {
        std::cout << "Network CA certificate: " << networkTls.caCertificate.string()
                  << (networkTls.newCa ? "   (new: give it to every other workstation)" : "")
                  << "\nOther workstations reach it as:";
        for (const auto& list : {names.addresses, names.names}) {
            for (const std::string& name : list)
                std::cout << ' ' << name;
        }
        std::cout << "\n";
    }
    const bool v6 = host.find(':') != std::string::npos;
    std::cout << "listening on https://" << (v6 ? "[" : "") << host << (v6 ? "]" : "") << ':'
              << port << std::endl;
    const bool ok = server.listen_after_bind();
    stopper.served();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.error) {
        std::cerr << "campusline-devservice: " << *parsed.error << "\n\n" << usageText();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << usageText();
        return 0;
    }
    if (!parsed.options.setPasswordLogin.empty()) {
        ::umask(077);
        return setPasswordCommand(parsed.options);
    }
    // Blocked here so every thread started later inherits the mask and only the stopper sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // The database holds password hashes and the backups copy it: everything written is private.
    ::umask(077);
    try {
        return run(parsed.options, stopSignals);
    } catch (const std::exception& error) {
        std::cerr << "campusline-devservice: " << error.what() << "\n";
        return 1;
    }
}
