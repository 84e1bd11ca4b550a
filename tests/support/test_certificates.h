#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace erp::test {

// Validity (seconds from now), the subject's alternative names and, for a CA, its name
// constraints.
struct CertificateShape {
    long notBefore = -60L * 60;
    long notAfter = 30L * 24 * 60 * 60;
    const char* altNames = "IP:127.0.0.1,DNS:localhost";
    const char* nameConstraints = nullptr;
};

// Certificates for the fake service, made once per process: a test CA, a server certificate it
// signed for 127.0.0.1 and localhost, and a self-signed certificate for the same names that no
// test trusts. Beside them, one fault each for the client's certificate check: an expired one
// and one for another name, both from the test CA, and one for 127.0.0.1 from a second trusted
// CA whose name constraints leave that address out. Keys are EC P-256, cheap enough to make at
// the first use.
class TestCertificates {
public:
    static const TestCertificates& instance();

    X509* caCertificate() const { return caCertificate_.get(); }
    X509* serverCertificate() const { return serverCertificate_.get(); }
    EVP_PKEY* serverKey() const { return serverKey_.get(); }
    X509* selfSignedCertificate() const { return selfSignedCertificate_.get(); }
    EVP_PKEY* selfSignedKey() const { return selfSignedKey_.get(); }
    // With serverKey().
    X509* expiredCertificate() const { return expiredCertificate_.get(); }
    X509* otherNameCertificate() const { return otherNameCertificate_.get(); }
    X509* outsideNamesCertificate() const { return outsideNamesCertificate_.get(); }

    // The trusted CA certificates (the test CA and the constrained one) as PEM, and a file
    // holding them (in a folder removed at process exit).
    const QByteArray& caPem() const { return caPem_; }
    const QString& caFilePath() const { return caFilePath_; }

private:
    TestCertificates();

    struct X509Free {
        void operator()(X509* certificate) const { X509_free(certificate); }
    };
    struct KeyFree {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };
    using CertificatePtr = std::unique_ptr<X509, X509Free>;
    using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;

    static KeyPtr makeKey();
    static CertificatePtr makeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer,
                                          EVP_PKEY* issuerKey, bool isCa,
                                          const CertificateShape& shape = {});

    QTemporaryDir folder_;
    KeyPtr caKey_;
    CertificatePtr caCertificate_;
    KeyPtr serverKey_;
    CertificatePtr serverCertificate_;
    KeyPtr selfSignedKey_;
    CertificatePtr selfSignedCertificate_;
    CertificatePtr expiredCertificate_;
    CertificatePtr otherNameCertificate_;
    KeyPtr constrainedCaKey_;
    CertificatePtr constrainedCaCertificate_;
    CertificatePtr outsideNamesCertificate_;
    QByteArray caPem_;
    QString caFilePath_;
};

} // namespace erp::test
