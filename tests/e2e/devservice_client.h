/*
 * Builds the API client that end-to-end tests use against a running DevServiceProcess, with
 * address and CA certificates taken from that process.
 */
#pragma once

#include "await_task.h"
#include "devservice_process.h"
#include "memory_token_store.h"
#include "services/api_service.h"
#include "services/token_store.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <memory>

namespace erp::test {

// A client service object pointed at the demo service, trusting its development CA.
inline std::unique_ptr<ErpApiService> clientFor(const DevServiceProcess& devservice,
                                                std::shared_ptr<TokenStore> tokens,
                                                const QString& sessionFolder) {
    ErpApiService::Config config;
    // Read once, here: after restart() the service may listen on another port, while a
    // configuration made earlier still names the old one.
    config.baseAddress = devservice.baseAddress();
    config.timeout = std::chrono::seconds(20);
    config.extraCaCertificates = devservice.caCertificates();
    config.tokenStore = std::move(tokens);
    config.sessionFolder = sessionFolder;
    config.deviceHostName = QStringLiteral("E2E-DESK");
    return std::make_unique<ErpApiService>(std::move(config));
}

} // namespace erp::test
