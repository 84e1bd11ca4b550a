/*
 * Wraps each credential operation in a QtKeychain job that runJob() starts and awaits; a job error
 * comes back as false, or as nullopt from read().
 */
#include "services/token_store.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

namespace erp {

namespace {

template <typename Job> QCoro::Task<bool> runJob(Job* job) {
    // The jobs are local variables of the calling coroutines, so a job deleting itself would free
    // memory it does not own.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, job, [&finished] { finished = true; });
    job->start();
    // If the signal already fired inside start(), awaiting it now would never resume; the flag
    // covers that case.
    if (!finished)
        co_await qCoro(job, &QKeychain::Job::finished);
    co_return job->error() == QKeychain::NoError;
}

} // namespace

KeychainTokenStore::KeychainTokenStore(QString serviceName, QString entryName)
    : serviceName_(std::move(serviceName))
    , entryName_(std::move(entryName)) {}

QCoro::Task<std::optional<QString>> KeychainTokenStore::read() {
    QKeychain::ReadPasswordJob job(serviceName_);
    job.setKey(entryName_);
    if (!co_await runJob(&job))
        co_return std::nullopt;
    co_return job.textData();
}

QCoro::Task<bool> KeychainTokenStore::write(QString token) {
    QKeychain::WritePasswordJob job(serviceName_);
    job.setKey(entryName_);
    job.setTextData(token);
    co_return co_await runJob(&job);
}

QCoro::Task<bool> KeychainTokenStore::remove() {
    QKeychain::DeletePasswordJob job(serviceName_);
    job.setKey(entryName_);
    co_return co_await runJob(&job);
}

} // namespace erp
