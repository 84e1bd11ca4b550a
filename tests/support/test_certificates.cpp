/*
 * Builds a fixed set of keys and X.509 certificates with OpenSSL on first use and keeps them for
 * the rest of the process. The constructor makes each issuer before the certificates it signs, all
 * through makeCertificate, then writes the two CA certificates as PEM to a temporary file. Any
 * step that fails ends the process through qFatal, so callers never see a half-built set.
 */
#include "test_certificates.h"

#include <QFile>
#include <QtGlobal>

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace erp::test {

namespace {

constexpr long validBeforeNow = 60L * 60;
constexpr long validAfterNow = 30L * 24 * 60 * 60;

[[noreturn]] void fail(const char* step) {
    qFatal("Test certificates: %s failed: %s", step, ERR_error_string(ERR_get_error(), nullptr));
}

void check(bool ok, const char* step) {
    if (!ok) {
        fail(step);
    }
}

// X509_add_ext stores a copy, so the extension made here still has to be freed.
void addExtension(X509* certificate, X509V3_CTX* context, int nid, const char* value) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, context, nid, value);
    check(extension != nullptr, "certificate extension");
    check(X509_add_ext(certificate, extension, -1) == 1, "adding an extension");
    X509_EXTENSION_free(extension);
}

void setRandomSerial(X509* certificate) {
    BIGNUM* serial = BN_new();
    // At most 63 random bits keep the serial number within eight bytes with the sign bit clear.
    check(serial != nullptr && BN_rand(serial, 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1,
          "serial number");
    check(BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(certificate)) != nullptr,
          "serial number");
    BN_free(serial);
}

QByteArray toPem(X509* certificate) {
    BIO* memory = BIO_new(BIO_s_mem());
    check(memory != nullptr && PEM_write_bio_X509(memory, certificate) == 1, "PEM encoding");
    char* data = nullptr;
    const long size = BIO_get_mem_data(memory, &data);
    // The data pointer belongs to the BIO, so the bytes are copied before it is freed.
    QByteArray pem(data, static_cast<qsizetype>(size));
    BIO_free(memory);
    return pem;
}

} // namespace

const TestCertificates& TestCertificates::instance() {
    static const TestCertificates certificates;
    return certificates;
}

// Members are initialised in the order the header declares them, not the order written here. An
// issuer's key and certificate must therefore stay declared above whatever they sign, and both CA
// certificates above caPem_. The expired certificate runs from 60 days ago to one hour ago, as its
// bounds are -5,184,000 and -3,600 seconds.
TestCertificates::TestCertificates()
    : caKey_(makeKey())
    , caCertificate_(makeCertificate(caKey_.get(), "Campusline Test CA", nullptr, nullptr, true))
    , serverKey_(makeKey())
    , serverCertificate_(
          makeCertificate(serverKey_.get(), "127.0.0.1", caCertificate_.get(), caKey_.get(), false))
    , selfSignedKey_(makeKey())
    , selfSignedCertificate_(
          makeCertificate(selfSignedKey_.get(), "127.0.0.1", nullptr, nullptr, false))
    , expiredCertificate_(makeCertificate(serverKey_.get(), "127.0.0.1", caCertificate_.get(),
                                          caKey_.get(), false,
                                          {-2 * validAfterNow, -validBeforeNow}))
    , otherNameCertificate_(makeCertificate(serverKey_.get(), "other.example", caCertificate_.get(),
                                            caKey_.get(), false, {.altNames = "DNS:other.example"}))
    , constrainedCaKey_(makeKey())
    , constrainedCaCertificate_(makeCertificate(
          constrainedCaKey_.get(), "Campusline Test Constrained CA", nullptr, nullptr, true,
          {.nameConstraints = "critical,permitted;DNS:school.example,permitted;IP:10.0.0.0/"
                              "255.0.0.0"}))
    , outsideNamesCertificate_(makeCertificate(serverKey_.get(), "127.0.0.1",
                                               constrainedCaCertificate_.get(),
                                               constrainedCaKey_.get(), false))
    , caPem_(toPem(caCertificate_.get()) + toPem(constrainedCaCertificate_.get())) {
    if (!folder_.isValid()) {
        qFatal("Test certificates: no temporary folder: %s", qPrintable(folder_.errorString()));
    }
    caFilePath_ = folder_.filePath(QStringLiteral("test-ca.pem"));
    QFile file(caFilePath_);
    // A short write is fatal too, as a truncated PEM file would lose part of the trusted CAs. The
    // file is closed when the constructor returns, before anyone can ask for its path.
    if (!file.open(QIODevice::WriteOnly) || file.write(caPem_) != caPem_.size()) {
        qFatal("Test certificates: cannot write %s: %s", qPrintable(caFilePath_),
               qPrintable(file.errorString()));
    }
}

TestCertificates::KeyPtr TestCertificates::makeKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "EC key generation");
    return key;
}

// A null issuer gives a self-signed certificate; otherwise issuer and issuerKey must be passed
// together and belong to the same pair. The alternative names in the shape are used just for
// server certificates, the name constraints just for CAs.
TestCertificates::CertificatePtr
TestCertificates::makeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer,
                                  EVP_PKEY* issuerKey, bool isCa, const CertificateShape& shape) {
    CertificatePtr certificate(X509_new());
    X509* cert = certificate.get();
    check(cert != nullptr && X509_set_version(cert, X509_VERSION_3) == 1, "certificate");
    setRandomSerial(cert);
    check(X509_gmtime_adj(X509_getm_notBefore(cert), shape.notBefore) != nullptr &&
              X509_gmtime_adj(X509_getm_notAfter(cert), shape.notAfter) != nullptr,
          "validity");
    check(X509_set_pubkey(cert, key) == 1, "public key");

    X509_NAME* subject = X509_get_subject_name(cert);
    const auto text = [](const char* value) {
        return reinterpret_cast<const unsigned char*>(value);
    };
    check(X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_ASC, text("Campusline tests"), -1, -1,
                                     0) == 1 &&
              X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, text(commonName), -1, -1,
                                         0) == 1,
          "subject name");
    X509* signer = issuer != nullptr ? issuer : cert;
    check(X509_set_issuer_name(cert, X509_get_subject_name(signer)) == 1, "issuer name");

    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The context tells the extension code which certificates to read: "hash" digests the
    // subject's public key, so the key must be set by now, and the authority identifier is taken
    // from the signer.
    X509V3_set_ctx(&context, signer, cert, nullptr, nullptr, 0);
    addExtension(cert, &context, NID_subject_key_identifier, "hash");
    if (isCa) {
        addExtension(cert, &context, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert, &context, NID_key_usage, "critical,keyCertSign,cRLSign");
        if (shape.nameConstraints != nullptr) {
            addExtension(cert, &context, NID_name_constraints, shape.nameConstraints);
        }
    } else {
        addExtension(cert, &context, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert, &context, NID_key_usage, "critical,digitalSignature");
        addExtension(cert, &context, NID_ext_key_usage, "serverAuth");
        addExtension(cert, &context, NID_subject_alt_name, shape.altNames);
    }
    if (issuer != nullptr) {
        // This copies the issuer's subject key identifier and fails if there is none, which is why
        // that extension is added to CAs as well.
        addExtension(cert, &context, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last because the signature covers every field and extension set above; a later
    // change would invalidate it. X509_sign returns the signature's size, hence the test for more
    // than zero.
    check(X509_sign(cert, issuerKey != nullptr ? issuerKey : key, EVP_sha256()) > 0, "signing");
    return certificate;
}

} // namespace erp::test
