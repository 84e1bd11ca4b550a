#include "core/backup_files.h"
#include "core/data_folder.h"
#include "core/dev_certificates.h"
#include "core/files.h"
#include "core/options.h"
#include "http/guarded_server.h"
#include "http/request_gate.h"
#include "http/router.h"
#include "http/service_state.h"
#include "routes/routes.h"

#include <httplib.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>

using namespace devsvc;

namespace {

constexpr const char* kHost = "127.0.0.1";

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

int run(const Options& options) {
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
    const PreparedData data = prepareData(options);
    if (!data.keptAs.empty())
        std::cout << "The database before --reset is kept as " << data.keptAs.string() << "\n";

    ServiceState state(data.databaseFile, options.dataDir, options.latency, options.signInLockout);
    GuardedServer server(tls.serverCertificate.c_str(), tls.serverKey.c_str());
    if (!server.is_valid()) {
        std::cerr << "campusline-devservice: the TLS set-up failed\n";
        return 1;
    }
    server.set_payload_max_length(kMaxBodyBytes);
    installRequestGate(server);
    Router router(server, state);
    registerAllRoutes(router);
    setFallbackAnswer(server, options.latency);

    int port = options.port;
    if (port == 0)
        port = server.bind_to_any_port(kHost);
    else if (!server.bind_to_port(kHost, port))
        port = -1;
    if (port <= 0) {
        std::cerr << "campusline-devservice: cannot listen on " << kHost << ':' << options.port
                  << " (is another service using that port?)\n";
        return 1;
    }

    // Signals end the service cleanly: one thread waits for them and stops the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    std::atomic<bool> stopping = false;
    std::thread stopper([&server, &stopping, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        stopping = true;
        server.stop();
    });

    printLogin(data);
    std::cout << "Data folder:   " << options.dataDir.string() << "\n"
              << "CA certificate: " << tls.caCertificate.string() << "\n"
              << "listening on https://" << kHost << ':' << port << std::endl;
    const bool ok = server.listen_after_bind();
    if (!stopping)
        pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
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
        return run(parsed.options);
    } catch (const std::exception& error) {
        std::cerr << "campusline-devservice: " << error.what() << "\n";
        return 1;
    }
}
