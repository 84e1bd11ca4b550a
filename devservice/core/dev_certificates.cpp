/*
 * Creates and reuses the TLS certificates of a local service: one set for loopback and one for the
 * network names it is reached by, each a CA in the CA folder and a server certificate with its key
 * in the data folder. Both entry points take the same lock, load what earlier runs left and return
 * it untouched when it passes their checks. New certificates are built as X.509 objects, signed,
 * turned into PEM text and written with keys readable by their owner alone. Loading answers null
 * for a missing or unreadable file, while a failure to build throws.
 */
#include "core/dev_certificates.h"

#include "core/files.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace devsvc {

namespace {

// One deleter serves the OpenSSL types used here: unique_ptr calls the overload that matches its
// pointer.
struct Deleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(X509* cert) const { X509_free(cert); }
    void operator()(BIO* bio) const { BIO_free(bio); }
    void operator()(BIGNUM* bn) const { BN_free(bn); }
    void operator()(X509_EXTENSION* ext) const { X509_EXTENSION_free(ext); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter>;
using CertPtr = std::unique_ptr<X509, Deleter>;
using BioPtr = std::unique_ptr<BIO, Deleter>;

constexpr long kCaDays = 5 * 365;
// With the 30 days of kRenewDays taken off, a server certificate is reused for about 335 days.
constexpr long kServerDays = 365;
// Renew a certificate that has less than this left.
constexpr long kRenewDays = 30;

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("development certificate: ") + what);
}

KeyPtr newKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key)
        fail("cannot make a key");
    return key;
}

// Edits the name in place inside the certificate. A length of -1 lets OpenSSL measure the
// zero-terminated text.
void setName(X509_NAME* name, const char* commonName) {
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("Campusline Development"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
}

// The value uses OpenSSL's configuration syntax, and ctx supplies the issuer and subject that
// words such as "hash" and "keyid" are worked out from. X509_add_ext adds a copy, so the extension
// made here is still freed here.
void addExtension(X509* cert, X509V3_CTX& ctx, int nid, const char* value) {
    std::unique_ptr<X509_EXTENSION, Deleter> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    if (!ext || X509_add_ext(cert, ext.get(), -1) != 1)
        fail("cannot add an extension");
}

// 127 bits keep the serial positive and within 16 bytes. A fresh one per certificate matters on
// renewal, since clients may refuse two certificates with the same issuer and serial.
void setRandomSerial(X509* cert) {
    std::unique_ptr<BIGNUM, Deleter> serial(BN_new());
    if (!serial || BN_rand(serial.get(), 127, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1 ||
        !BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert)))
        fail("cannot make a serial number");
}

CertPtr newCertificate(EVP_PKEY* subjectKey, const char* commonName, long days) {
    CertPtr cert(X509_new());
    if (!cert)
        fail("out of memory");
    // The version field counts from 0, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    setRandomSerial(cert.get());
    // A start one hour back lets a client whose clock runs slightly behind accept the certificate
    // at once.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * 24 * 3600);
    X509_set_pubkey(cert.get(), subjectKey);
    setName(X509_get_subject_name(cert.get()), commonName);
    return cert;
}

// Makes a self-signed CA. By default its name constraints permit one address and localhost, so a
// client that trusts it and honours the constraints accepts no other host under it.
std::pair<CertPtr, KeyPtr>
makeCa(const char* commonName = "Campusline Development CA",
       const std::string& constraints = "critical,permitted;IP:127.0.0.1/255.255.255.255,"
                                        "permitted;DNS:localhost") {
    KeyPtr key = newKey();
    CertPtr cert = newCertificate(key.get(), commonName, kCaDays);
    X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get()));
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The CA is its own issuer, so it stands in both places; the key identifier is hashed from the
    // public key set by newCertificate.
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    // A path length of 0 lets this CA sign server certificates but no further CA below it.
    addExtension(cert.get(), ctx, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    addExtension(cert.get(), ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(cert.get(), ctx, NID_subject_key_identifier, "hash");
    addExtension(cert.get(), ctx, NID_name_constraints, constraints.c_str());
    // Signing comes last because the signature covers the names and extensions. X509_sign returns
    // the signature's size, so failure is 0 and success is not 1.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
        fail("cannot sign the CA");
    return {std::move(cert), std::move(key)};
}

std::pair<CertPtr, KeyPtr> makeServer(X509* ca, EVP_PKEY* caKey,
                                      const std::string& altNames = "IP:127.0.0.1,DNS:localhost") {
    KeyPtr key = newKey();
    CertPtr cert = newCertificate(key.get(), "localhost", kServerDays);
    // The issuer is copied from the CA's subject because a verifier finds the CA by comparing
    // these two names.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(ca));
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, ca, cert.get(), nullptr, nullptr, 0);
    addExtension(cert.get(), ctx, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert.get(), ctx, NID_key_usage, "critical,digitalSignature");
    addExtension(cert.get(), ctx, NID_ext_key_usage, "serverAuth");
    // Clients match the host against these alternative names, so an address or name left out here
    // is refused even though the common name is localhost.
    addExtension(cert.get(), ctx, NID_subject_alt_name, altNames.c_str());
    addExtension(cert.get(), ctx, NID_subject_key_identifier, "hash");
    // "always" makes this fail when the CA has no subject key identifier, which is why makeCa adds
    // one.
    addExtension(cert.get(), ctx, NID_authority_key_identifier, "keyid:always");
    if (X509_sign(cert.get(), caKey, EVP_sha256()) == 0)
        fail("cannot sign the server certificate");
    return {std::move(cert), std::move(key)};
}

std::string certificatePem(X509* cert) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509(bio.get(), cert) != 1)
        fail("cannot write a certificate");
    // The bytes belong to the BIO and go with it, so they are copied into the string before it is
    // freed.
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

std::string keyPem(EVP_PKEY* key) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    // No cipher is given, so the key is written unencrypted and the file's mode is what limits who
    // reads it.
    if (!bio ||
        PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        fail("cannot write a key");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

CertPtr loadCertificate(const std::filesystem::path& file) {
    const auto pem = readWholeFile(file);
    if (!pem)
        return nullptr;
    BioPtr bio(BIO_new_mem_buf(pem->data(), static_cast<int>(pem->size())));
    return CertPtr(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

KeyPtr loadKey(const std::filesystem::path& file) {
    const auto pem = readWholeFile(file);
    if (!pem)
        return nullptr;
    BioPtr bio(BIO_new_mem_buf(pem->data(), static_cast<int>(pem->size())));
    return KeyPtr(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

// A certificate with 29 days left is refused and one with 31 is kept. X509_cmp_time answers 0 for
// a time it cannot read, which fails either test and so counts as not valid.
bool stillValid(X509* cert) {
    std::time_t limit = std::time(nullptr) + kRenewDays * 24 * 3600;
    return X509_cmp_time(X509_get0_notAfter(cert), &limit) > 0 &&
           X509_cmp_current_time(X509_get0_notBefore(cert)) < 0;
}

// The private networks and loopback, IPv4 and IPv6: where a school's office network lives.
constexpr const char* kPrivateRanges[] = {
    "127.0.0.0/255.0.0.0",     "10.0.0.0/255.0.0.0",
    "172.16.0.0/255.240.0.0",  "192.168.0.0/255.255.0.0",
    "169.254.0.0/255.255.0.0", "::1/ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
    "fc00::/fe00::",           "fe80::/ffc0::",
};

bool isIpv6(const std::string& address) {
    return address.find(':') != std::string::npos;
}

// Has to agree with kPrivateRanges: an address accepted here but missing there would get no entry
// in the CA's constraints. The masks keep the network bits: for 172.31, 31 & 0xf0 is 16 and
// matches, while 172.32 gives 32 and does not. Likewise 0xfd & 0xfe is 0xfc.
bool inPrivateRange(const std::string& address) {
    unsigned char bytes[16] = {};
    if (isIpv6(address)) {
        if (::inet_pton(AF_INET6, address.c_str(), bytes) != 1)
            return false;
        const bool loopback =
            std::all_of(bytes, bytes + 15, [](unsigned char b) { return b == 0; }) &&
            bytes[15] == 1;
        return loopback || (bytes[0] & 0xfe) == 0xfc ||
               (bytes[0] == 0xfe && (bytes[1] & 0xc0) == 0x80);
    }
    if (::inet_pton(AF_INET, address.c_str(), bytes) != 1)
        return false;
    return bytes[0] == 127 || bytes[0] == 10 || (bytes[0] == 172 && (bytes[1] & 0xf0) == 16) ||
           (bytes[0] == 192 && bytes[1] == 168) || (bytes[0] == 169 && bytes[1] == 254);
}

// The network CA may sign the private ranges, any other address given by itself, and the names.
std::string networkConstraints(const NetworkNames& names) {
    std::string text = "critical";
    for (const char* range : kPrivateRanges)
        text += std::string(",permitted;IP:") + range;
    for (const std::string& address : names.addresses) {
        // An address outside the ranges gets a full mask, so the CA is widened by that single host
        // and not by its network.
        if (!inPrivateRange(address))
            text +=
                ",permitted;IP:" + address +
                (isIpv6(address) ? "/ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff" : "/255.255.255.255");
    }
    for (const std::string& name : names.names)
        text += ",permitted;DNS:" + name;
    return text;
}

std::string altNamesOf(const NetworkNames& names) {
    std::string text;
    for (const std::string& address : names.addresses)
        text += (text.empty() ? "IP:" : ",IP:") + address;
    for (const std::string& name : names.names)
        text += (text.empty() ? "DNS:" : ",DNS:") + name;
    return text;
}

// The certificate verifies under the CA, name constraints included, and carries every name.
bool servesUnder(X509* server, X509* ca, const NetworkNames& names) {
    X509_STORE* store = X509_STORE_new();
    X509_STORE_CTX* ctx = X509_STORE_CTX_new();
    // The chain of && stops at the first failure, so a null store or context is never used; the
    // frees below accept null.
    bool ok = store && ctx && X509_STORE_add_cert(store, ca) == 1 &&
              X509_STORE_CTX_init(ctx, store, server, nullptr) == 1 && X509_verify_cert(ctx) == 1;
    X509_STORE_CTX_free(ctx);
    X509_STORE_free(store);
    // Extra names in the certificate do no harm, so a machine that loses an address keeps it,
    // while one that gains an address fails here.
    for (const std::string& address : names.addresses)
        ok = ok && X509_check_ip_asc(server, address.c_str(), 0) == 1;
    for (const std::string& name : names.names)
        ok = ok && X509_check_host(server, name.c_str(), name.size(), 0, nullptr) == 1;
    return ok;
}

void addUnique(std::vector<std::string>& list, const std::string& value) {
    if (!value.empty() && std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

} // namespace

NetworkNames networkNamesFor(const std::string& listenAddress) {
    NetworkNames out;
    const bool everyV4 = listenAddress == "0.0.0.0" || listenAddress == "::";
    const bool everyV6 = listenAddress == "::";
    if (!everyV4) {
        addUnique(out.addresses, listenAddress);
    } else {
        ifaddrs* list = nullptr;
        if (::getifaddrs(&list) == 0) {
            for (const ifaddrs* it = list; it; it = it->ifa_next) {
                // An interface may have no address at all, and its pointer is then null.
                if (!it->ifa_addr)
                    continue;
                char text[INET6_ADDRSTRLEN] = {};
                const int family = it->ifa_addr->sa_family;
                if (family == AF_INET)
                    ::inet_ntop(AF_INET,
                                &reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr, text,
                                sizeof text);
                else if (family == AF_INET6 && everyV6)
                    ::inet_ntop(AF_INET6,
                                &reinterpret_cast<const sockaddr_in6*>(it->ifa_addr)->sin6_addr,
                                text, sizeof text);
                // A link-local IPv6 address needs its interface to be reached: none is named.
                if (*text && std::string(text).rfind("fe80:", 0) != 0)
                    addUnique(out.addresses, text);
            }
            ::freeifaddrs(list);
        }
    }
    // The buffer is zeroed and its last byte withheld, so a host name cut off for length still
    // ends in a zero.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0 && *host) {
        std::string name = host;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        addUnique(out.names, name);
        // A bare name is also listed as its local network form: "desk" gives "desk" and
        // "desk.local", while a name with a dot stays single.
        if (name.find('.') == std::string::npos)
            addUnique(out.names, name + ".local");
    }
    addUnique(out.names, "localhost");
    return out;
}

// The steps go from cheapest to most disruptive for clients: keep the files, then sign a new
// server certificate under the same CA, which clients that trust it accept without a new import,
// and replace the CA when its constraints do not cover the names.
NetworkTlsFiles ensureNetworkCertificates(const std::filesystem::path& caFolder,
                                          const std::filesystem::path& dataDir,
                                          const NetworkNames& names) {
    NetworkTlsFiles files{caFolder / "network-ca.pem", dataDir / "network-server.pem",
                          dataDir / "network-server-key.pem"};
    const auto caKeyFile = caFolder / "network-ca-key.pem";
    const FileLock lock(caFolder / "ca.lock");

    CertPtr ca = loadCertificate(files.caCertificate);
    KeyPtr caKey = loadKey(caKeyFile);
    CertPtr server = loadCertificate(files.serverCertificate);
    KeyPtr serverKey = loadKey(files.serverKey);
    const bool caUsable =
        ca && caKey && X509_check_private_key(ca.get(), caKey.get()) == 1 && stillValid(ca.get());
    if (caUsable && server && serverKey &&
        X509_check_private_key(server.get(), serverKey.get()) == 1 && stillValid(server.get()) &&
        servesUnder(server.get(), ca.get(), names))
        return files;
    if (caUsable) {
        std::tie(server, serverKey) = makeServer(ca.get(), caKey.get(), altNamesOf(names));
        // A new host name or public address may lie outside what the existing CA permits. The
        // signature is then good but verification fails, and the reset leads into the branch that
        // makes a CA for the current names.
        if (!servesUnder(server.get(), ca.get(), names))
            server.reset();
    }
    if (!server) {
        std::tie(ca, caKey) =
            makeCa("Campusline Development Network CA", networkConstraints(names));
        writeFileAtomically(caKeyFile, keyPem(caKey.get()), 0600);
        writeFileAtomically(files.caCertificate, certificatePem(ca.get()), 0644);
        // Tells the caller that the CA on disk is a different one, which clients do not trust yet.
        files.newCa = true;
        std::tie(server, serverKey) = makeServer(ca.get(), caKey.get(), altNamesOf(names));
        if (!servesUnder(server.get(), ca.get(), names))
            fail("the network certificate does not verify under its own CA");
    }
    writeFileAtomically(files.serverKey, keyPem(serverKey.get()), 0600);
    writeFileAtomically(files.serverCertificate, certificatePem(server.get()), 0644);
    return files;
}

// The names are fixed to loopback here, so unlike the network case there are no names to compare
// and a usable CA never has to give way to wider constraints.
TlsFiles ensureDevelopmentCertificates(const std::filesystem::path& caFolder,
                                       const std::filesystem::path& dataDir) {
    const TlsFiles files{caFolder / "ca.pem", dataDir / "server.pem", dataDir / "server-key.pem"};
    const auto caKeyFile = caFolder / "ca-key.pem";
    // Two services starting at once must not each make a CA and sign under the one replaced.
    const FileLock lock(caFolder / "ca.lock");

    CertPtr ca = loadCertificate(files.caCertificate);
    KeyPtr caKey = loadKey(caKeyFile);
    bool newCa = false;
    if (!ca || !caKey || X509_check_private_key(ca.get(), caKey.get()) != 1 ||
        !stillValid(ca.get())) {
        std::tie(ca, caKey) = makeCa();
        // Each file is replaced whole, but not the two together. A stop between them leaves a key
        // and certificate that do not match, which the check above finds at the next start.
        writeFileAtomically(caKeyFile, keyPem(caKey.get()), 0600);
        writeFileAtomically(files.caCertificate, certificatePem(ca.get()), 0644);
        newCa = true;
    }

    // A server certificate signed by the replaced CA is useless, so it is not even loaded; null
    // leads to a new one below.
    CertPtr server = newCa ? nullptr : loadCertificate(files.serverCertificate);
    KeyPtr serverKey = newCa ? nullptr : loadKey(files.serverKey);
    // X509_verify tests the signature against the CA's key, so a data folder last used with
    // another CA folder gets a new server certificate here.
    if (!server || !serverKey || X509_check_private_key(server.get(), serverKey.get()) != 1 ||
        X509_verify(server.get(), caKey.get()) != 1 || !stillValid(server.get())) {
        std::tie(server, serverKey) = makeServer(ca.get(), caKey.get());
        writeFileAtomically(files.serverKey, keyPem(serverKey.get()), 0600);
        writeFileAtomically(files.serverCertificate, certificatePem(server.get()), 0644);
    }
    return files;
}

} // namespace devsvc
