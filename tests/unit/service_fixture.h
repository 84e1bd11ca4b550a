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
