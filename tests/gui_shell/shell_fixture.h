/*
 * Runs a real ErpApiService against a fake server, with an in-memory token store and a temporary
 * session folder. The constructor registers the login and logout answers before it creates the
 * service. A test then calls signIn, registers figures with answerDashboard and uses count to see
 * which requests arrived.
 */
#pragma once

// A service pointed at the fake and signed in, for the shell's tests.

#include "await_task.h"
#include "dashboard_fixture.h"
#include "fake_service.h"
#include "memory_token_store.h"
#include "services/api_service.h"
#include "services/token_store.h"

#include <QTemporaryDir>

#include <memory>

using erp::test::MemoryTokenStore;

inline QByteArray signInAnswer() {
    return R"({"data":{"token":"tok-1","user":{"id":3,"name":"Priya Sharma",
        "email":"priya@greenvalley.edu.in","user_type":"school_admin","school_id":7},
        "school":{"id":7,"name":"Green Valley Public School","slug":"green-valley"}}})";
}

struct ShellService {
    erp::test::FakeService fake;
    QTemporaryDir folder;
    std::shared_ptr<MemoryTokenStore> tokens = std::make_shared<MemoryTokenStore>();
    // Declared last so that it is destroyed first, while the fake, the folder and the token store
    // still exist.
    std::unique_ptr<erp::ErpApiService> service;

    ShellService() {
        fake.on("POST", QStringLiteral("/auth/login"),
                erp::test::FakeResponse::json(200, signInAnswer()));
        fake.on("POST", QStringLiteral("/auth/logout"),
                erp::test::FakeResponse::json(200, R"({"message":"Logged out"})"));
        // config() reads the fake, the folder and the tokens; members are initialised before this
        // body runs, so all three are ready.
        service = std::make_unique<erp::ErpApiService>(config());
    }

    erp::ErpApiService::Config config() const {
        erp::ErpApiService::Config config;
        config.baseAddress = fake.baseAddress();
        config.timeout = std::chrono::seconds(5);
        config.extraCaCertificates = erp::test::FakeService::caCertificates();
        config.tokenStore = tokens;
        config.sessionFolder = folder.path();
        config.deviceHostName = QStringLiteral("FRONT-DESK-1");
        return config;
    }

    void signIn() {
        erp::test::await(service->login(QStringLiteral("priya@greenvalley.edu.in"),
                                        QStringLiteral("secret"), false));
    }

    void answerDashboard(const nlohmann::ordered_json& data = realisticDashboardData()) {
        fake.on("GET", QStringLiteral("/school/dashboard"),
                erp::test::FakeResponse::json(200, dashboardAnswer(data)));
    }

    // Method and path must both match exactly. The result covers all requests the fake holds, so
    // compare it before and after a step to count that step alone.
    qsizetype count(QByteArrayView method, const QString& path) const {
        qsizetype matching = 0;
        for (const erp::test::FakeRequest& request : fake.requests()) {
            if (request.method == method && request.path == path)
                ++matching;
        }
        return matching;
    }
};
