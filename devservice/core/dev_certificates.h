#pragma once

#include <filesystem>
#include <string>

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

} // namespace devsvc
