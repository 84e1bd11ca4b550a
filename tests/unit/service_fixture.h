#pragma once

#include "await_task.h"
#include "fake_service.h"
#include "services/api_service.h"
#include "services/token_store.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <memory>

// Protected storage kept in memory, for tests that are not about the keychain itself.
class MemoryTokenStore : public erp::TokenStore {
public:
    std::optional<QString> stored;
    int writes = 0;

    QCoro::Task<std::optional<QString>> read() override { co_return stored; }
    QCoro::Task<bool> write(QString token) override {
        stored = token;
        ++writes;
        co_return true;
    }
    QCoro::Task<bool> remove() override {
        stored.reset();
        co_return true;
    }
};

// A service pointed at a fake, with its own session folder and token store.
struct ServiceFixture {
    erp::test::FakeService fake;
    QTemporaryDir folder;
    std::shared_ptr<MemoryTokenStore> tokens = std::make_shared<MemoryTokenStore>();
    std::unique_ptr<erp::ErpApiService> service;

    explicit ServiceFixture(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        erp::ErpApiService::Config config;
        config.baseAddress = fake.baseAddress();
        config.timeout = timeout;
        config.extraCaCertificates = erp::test::FakeService::caCertificates();
        config.tokenStore = tokens;
        config.sessionFolder = folder.path();
        config.deviceHostName = QStringLiteral("FRONT-DESK-1");
        service = std::make_unique<erp::ErpApiService>(std::move(config));
    }

    QString sessionFile() const { return folder.filePath(QStringLiteral("session.json")); }
};

using erp::test::await;
