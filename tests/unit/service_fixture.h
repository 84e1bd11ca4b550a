#pragma once

#include "await_task.h"
#include "fake_service.h"
#include "memory_token_store.h"
#include "services/api_service.h"
#include "services/token_store.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <memory>

using erp::test::MemoryTokenStore;

// A service pointed at a fake, trusting its test CA, with the given protected storage and
// session folder.
inline std::unique_ptr<erp::ErpApiService>
serviceFor(const erp::test::FakeService& fake, std::shared_ptr<erp::TokenStore> store,
           const QString& sessionFolder,
           std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    erp::ErpApiService::Config config;
    config.baseAddress = fake.baseAddress();
    config.timeout = timeout;
    config.extraCaCertificates = erp::test::FakeService::caCertificates();
    config.tokenStore = std::move(store);
    config.sessionFolder = sessionFolder;
    config.deviceHostName = QStringLiteral("FRONT-DESK-1");
    return std::make_unique<erp::ErpApiService>(std::move(config));
}

// A service pointed at a fake, with its own session folder and token store.
struct ServiceFixture {
    erp::test::FakeService fake;
    QTemporaryDir folder;
    std::shared_ptr<MemoryTokenStore> tokens = std::make_shared<MemoryTokenStore>();
    std::unique_ptr<erp::ErpApiService> service;

    explicit ServiceFixture(std::chrono::milliseconds timeout = std::chrono::seconds(5))
        : service(serviceFor(fake, tokens, folder.path(), timeout)) {}

    QString sessionFile() const { return folder.filePath(QStringLiteral("session.json")); }
};

using erp::test::await;
