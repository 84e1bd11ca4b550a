#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace erp::test {

// Certificates for the fake service, made once per process: a test CA, a server certificate it
// signed for 127.0.0.1 and localhost, and a self-signed certificate for the same names that no
// test trusts. Keys are EC P-256, cheap enough to make at the first use.
class TestCertificates {
public:
    static const TestCertificates& instance();

    X509* caCertificate() const { return caCertificate_.get(); }
    X509* serverCertificate() const { return serverCertificate_.get(); }
    EVP_PKEY* serverKey() const { return serverKey_.get(); }
    X509* selfSignedCertificate() const { return selfSignedCertificate_.get(); }
    EVP_PKEY* selfSignedKey() const { return selfSignedKey_.get(); }

    // The CA certificate as PEM, and a file holding it (in a folder removed at process exit).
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
                                          EVP_PKEY* issuerKey, bool isCa);

    QTemporaryDir folder_;
    KeyPtr caKey_;
    CertificatePtr caCertificate_;
    KeyPtr serverKey_;
    CertificatePtr serverCertificate_;
    KeyPtr selfSignedKey_;
    CertificatePtr selfSignedCertificate_;
    QByteArray caPem_;
    QString caFilePath_;
};

} // namespace erp::test
