#pragma once

// Shared pieces of the GUI tests: a service pointed at the fake, and small helpers to find
// widgets, click them and wait for requests.

#include "fake_service.h"
#include "main.h"
#include "memory_token_store.h"
#include "services/api_service.h"
#include "test_env.h"

#include <QAccessible>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

using erp::test::MemoryTokenStore;

struct GuiService {
    erp::test::FakeService fake;
    QTemporaryDir folder;
    std::shared_ptr<MemoryTokenStore> tokens = std::make_shared<MemoryTokenStore>();
    std::unique_ptr<erp::ErpApiService> service;

    GuiService() {
        erp::ErpApiService::Config config;
        config.baseAddress = fake.baseAddress();
        config.timeout = std::chrono::seconds(5);
        config.extraCaCertificates = erp::test::FakeService::caCertificates();
        config.tokenStore = tokens;
        config.sessionFolder = folder.path();
        config.deviceHostName = QStringLiteral("FRONT-DESK-1");
        service = std::make_unique<erp::ErpApiService>(std::move(config));
    }

    QString sessionFile() const { return folder.filePath(QStringLiteral("session.json")); }
    // Requests of one method and path, in order.
    QList<erp::test::FakeRequest> requests(QByteArrayView method, const QString& path) const {
        QList<erp::test::FakeRequest> matching;
        for (const erp::test::FakeRequest& request : fake.requests()) {
            if (request.method == method && request.path == path)
                matching.append(request);
        }
        return matching;
    }
};

template <typename T = QWidget> T* findNamed(const QWidget* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
}

// Every control a person can reach with the keyboard and see, without an accessible name.
inline QStringList controlsWithoutName(QWidget* root) {
    QStringList missing;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            missing.append(QString::fromLatin1(widget->metaObject()->className()) + u' ' +
                           widget->objectName());
    }
    return missing;
}

// Lets queued work (coroutine resumptions, row actions) and short network exchanges run.
inline void settle(int milliseconds = 50) {
    QTest::qWait(milliseconds);
}
