#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace erp {

// The per-user protected storage that holds the session token. Every operation reports
// failure through its result (or ignores it); none of them throws.
class TokenStore {
public:
    virtual ~TokenStore() = default;
    virtual QCoro::Task<std::optional<QString>> read() = 0;
    virtual QCoro::Task<bool> write(QString token) = 0;
    virtual QCoro::Task<bool> remove() = 0;
};

// The OS credential store through QtKeychain (Credential Manager, Keychain, Secret Service),
// with the plaintext fallback off.
class KeychainTokenStore : public TokenStore {
public:
    explicit KeychainTokenStore(QString serviceName = QStringLiteral("com.brelmont.campusline"),
                                QString entryName = QStringLiteral("session-token"));
    QCoro::Task<std::optional<QString>> read() override;
    QCoro::Task<bool> write(QString token) override;
    QCoro::Task<bool> remove() override;

private:
    QString serviceName_;
    QString entryName_;
};

} // namespace erp
