#pragma once

#include "await_task.h"
#include "devservice_process.h"
#include "services/api_service.h"
#include "services/token_store.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <memory>

namespace erp::test {

// Protected storage kept in memory; one store can be shared by several service objects,
// as the keychain is shared by two runs of the program.
class MemoryTokenStore : public TokenStore {
public:
    std::optional<QString> stored;

    QCoro::Task<std::optional<QString>> read() override { co_return stored; }
    QCoro::Task<bool> write(QString token) override {
        stored = token;
        co_return true;
    }
    QCoro::Task<bool> remove() override {
        stored.reset();
        co_return true;
    }
};

// A client service object pointed at the demo service, trusting its development CA.
inline std::unique_ptr<ErpApiService> clientFor(const DevServiceProcess& devservice,
                                                std::shared_ptr<TokenStore> tokens,
                                                const QString& sessionFolder) {
    ErpApiService::Config config;
    config.baseAddress = devservice.baseAddress();
    config.timeout = std::chrono::seconds(20);
    config.extraCaCertificates = devservice.caCertificates();
    config.tokenStore = std::move(tokens);
    config.sessionFolder = sessionFolder;
    config.deviceHostName = QStringLiteral("E2E-DESK");
    return std::make_unique<ErpApiService>(std::move(config));
}

} // namespace erp::test
