#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace devsvc {

struct TlsFiles {
    std::filesystem::path caCertificate; // ca.pem: what the client trusts
    std::filesystem::path serverCertificate;
    std::filesystem::path serverKey;
};

// Makes the development CA in the user's demo folder and the server certificate in the data
// folder when they are missing, damaged or about to expire, and keeps them otherwise. The CA
// belongs to the user: every data folder's server certificate is issued under the same CA, so
// a client that trusts it reaches every demo data folder. The CA may sign only 127.0.0.1 and
// localhost (name constraints), so its key cannot vouch for other hosts.
TlsFiles ensureDevelopmentCertificates(const std::filesystem::path& caFolder,
                                       const std::filesystem::path& dataDir);

// The names and addresses other machines reach a service by when it listens beyond loopback.
struct NetworkNames {
    std::vector<std::string> addresses; // IPv4 and IPv6 literals
    std::vector<std::string> names;     // host names
};
// Those of a service that listens on the address: that address, or for "0.0.0.0" and "::"
// every address of the machine's interfaces; with the machine's host name (and, for a name
// without a dot, the same name under ".local") and localhost.
NetworkNames networkNamesFor(const std::string& listenAddress);

struct NetworkTlsFiles {
    // network-ca.pem: what the other workstations trust
    std::filesystem::path caCertificate;
    std::filesystem::path serverCertificate;
    std::filesystem::path serverKey;
    // The network CA was made now: a workstation that trusted an earlier one must be given
    // this one.
    bool newCa = false;
};

// For a service that listens beyond loopback: a second CA in the user's demo folder
// (network-ca.pem), which may sign only private-network and loopback addresses and the names
// it was made for (name constraints), and a server certificate for the names given in the data
// folder (network-server.pem). Connections that arrive on 127.0.0.1 keep the loopback
// certificate, so the local client's trust does not change. The CA is kept while it may sign
// the names (it is made anew, and says so, when the machine's names have left it); the server
// certificate is issued again when it does not carry every name.
NetworkTlsFiles ensureNetworkCertificates(const std::filesystem::path& caFolder,
                                          const std::filesystem::path& dataDir,
                                          const NetworkNames& names);

} // namespace devsvc
