#pragma once

#include "models/api_errors.h"
#include "models/erp_models.h"
#include "models/json_body.h"
#include "models/json_value.h"
#include "services/token_store.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

class QNetworkAccessManager;
class QTimer;
class QNetworkRequest;
class QNetworkReply;

namespace erp {

// Query entries in the order they are sent.
using Query = std::vector<std::pair<QString, QString>>;

struct AuthSession {
    QString token;
    UserInfo user;
    std::optional<SchoolInfo> school;
};

// The one client of the school service and holder of the signed-in session.
class ErpApiService : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpApiService)

public:
    struct Config {
        // "https://" + host + "/api/v1"
        QString baseAddress;
        std::chrono::milliseconds timeout{25000};
        // Trusted beside the system's store (a private CA, the demo service's CA).
        QList<QSslCertificate> extraCaCertificates;
        // A PEM file whose certificates are trusted too. It is read at the first request:
        // reading certificates starts the TLS backend, which the first frame does not need.
        QString extraCaFile;
        std::shared_ptr<TokenStore> tokenStore;
        // Folder that holds "session.json"; empty means the per-user application-data rule.
        QString sessionFolder;
        // Computer name sent with a sign-in; empty means the machine's host name.
        QString deviceHostName;
    };

    // Base address, deadline and extra CA from the build settings; the OS keychain.
    static Config defaultConfig();

    explicit ErpApiService(Config config = defaultConfig(), QObject* parent = nullptr);
    ~ErpApiService() override;

    QString baseAddress() const { return config_.baseAddress; }
    // Host (with port when one is given) of the base address, as shown while connecting.
    QString hostName() const;
    // "https://" + host: the service's public web site.
    QString websiteAddress() const;

    const std::optional<QString>& token() const { return token_; }
    const std::optional<UserInfo>& user() const { return user_; }
    const std::optional<SchoolInfo>& school() const { return school_; }

    // Request primitives: each yields the decoded answer object or throws ApiException,
    // TimeoutError or TransportError.
    QCoro::Task<JsonValue> get(QString path, std::optional<Query> query = std::nullopt);
    QCoro::Task<JsonValue> post(QString path, JsonBody body);
    QCoro::Task<JsonValue> put(QString path, JsonBody body);
    QCoro::Task<JsonValue> del(QString path);
    // Reads the rows of a GET's answer where it is decoded, so that a long list is read off
    // the interface thread too; rowsOf may throw as a decode does.
    using RowsOf = JsonList (*)(const JsonValue& answer);
    QCoro::Task<JsonList> getRows(QString path, std::optional<Query> query, RowsOf rowsOf);

    std::vector<std::pair<QByteArray, QByteArray>> _headers() const;
    static JsonValue _decodeResponse(int status, const QByteArray& contentType,
                                     const QByteArray& body);
    // The same decoding, on a pool thread when the body is large enough for its parse to stall
    // the interface (kDecodeElsewhereBytes and more); the value comes back whole or not at all.
    static QCoro::Task<JsonValue> _decodeResponseAsync(int status, QByteArray contentType,
                                                       QByteArray body);
    // The same, then the rows of the answer read by rowsOf on the same thread.
    static QCoro::Task<JsonList> _decodeRowsAsync(int status, QByteArray contentType,
                                                  QByteArray body, RowsOf rowsOf);
    static constexpr qsizetype kDecodeElsewhereBytes = 256 * 1024;
    static constexpr std::chrono::seconds kLargeBuffersIdle{20};

    // Session.
    QCoro::Task<AuthSession> login(QString login, QString password, bool remember);
    QCoro::Task<bool> restoreSession();
    QCoro::Task<> logout();
    QCoro::Task<> clearSession();
    // Stores the held session; false only when the protected storage refused the token of the
    // session still held (nothing is remembered then).
    QCoro::Task<bool> _persistSession();
    // True once after a sign-in that was to be remembered and could not be, so that the user
    // is told once.
    bool takeUnkeptSignIn() { return std::exchange(unkeptSignIn_, false); }
    QString _sessionFile() const;

    // Reading.
    QCoro::Task<DashboardPayload> fetchDashboard();
    QCoro::Task<JsonValue> fetchAcademics();
    QCoro::Task<JsonList> fetchStudents(QString q = {});
    QCoro::Task<JsonValue> fetchAttendanceSummary(QString date);
    QCoro::Task<JsonValue> fetchAttendanceRegister(QString className, QString date,
                                                   QString section = {});
    QCoro::Task<JsonValue> fetchStaffAttendance(QString date, QString department);
    QCoro::Task<JsonValue> fetchStaff();
    QCoro::Task<JsonValue> fetchFeeCounter();
    QCoro::Task<JsonValue> fetchNotices();
    QCoro::Task<JsonValue> fetchSalaries();
    QCoro::Task<JsonValue> fetchExaminations();
    QCoro::Task<JsonValue> fetchLeaves();
    QCoro::Task<JsonValue> fetchLibrary();
    QCoro::Task<JsonValue> fetchFinance();
    QCoro::Task<JsonValue> fetchTransferCertificates();
    QCoro::Task<JsonValue> fetchBackup();
    QCoro::Task<JsonValue> fetchRecycleBin();
    QCoro::Task<JsonValue> fetchSettings();

    // Writing with a body the page builds.
    QCoro::Task<JsonValue> createAcademicSession(JsonBody body);
    QCoro::Task<JsonValue> updateAcademicSession(std::int64_t id, JsonBody body);
    QCoro::Task<JsonValue> createSchoolClass(JsonBody body);
    QCoro::Task<JsonValue> updateSchoolClass(std::int64_t id, JsonBody body);
    QCoro::Task<JsonValue> createStudent(JsonBody body);
    QCoro::Task<JsonValue> updateStudent(std::int64_t id, JsonBody body);
    QCoro::Task<JsonValue> createStaff(JsonBody body);
    QCoro::Task<JsonValue> updateStaff(std::int64_t id, JsonBody body);
    QCoro::Task<JsonValue> createFeeHead(JsonBody body);
    QCoro::Task<JsonValue> updateFeeHead(std::int64_t id, JsonBody body);
    QCoro::Task<> updateNotice(std::int64_t id, JsonBody body);
    QCoro::Task<JsonValue> createSalaryPayment(JsonBody body);
    QCoro::Task<JsonValue> createExam(JsonBody body);
    QCoro::Task<JsonValue> updateExam(std::int64_t id, JsonBody body);
    QCoro::Task<JsonValue> createStaffLeave(JsonBody body);
    QCoro::Task<JsonValue> createStudentLeave(JsonBody body);
    QCoro::Task<JsonValue> createBook(JsonBody body);
    QCoro::Task<JsonValue> updateBook(std::int64_t id, JsonBody body);
    QCoro::Task<JsonValue> createIncome(JsonBody body);
    QCoro::Task<JsonValue> createExpense(JsonBody body);
    QCoro::Task<JsonValue> createTransferCertificate(JsonBody body);
    QCoro::Task<> updateSettings(JsonBody body);

    // Writing with a body built here.
    QCoro::Task<> createNotice(QString content, QString category, QString audience, QString title);
    QCoro::Task<JsonValue> collectFee(QString feeHeadName, QString paymentMode, QString remarks,
                                      std::int64_t studentId, double amount);
    QCoro::Task<JsonValue> saveStudentAttendance(QString className, QString date, JsonBody records,
                                                 QString section);
    QCoro::Task<JsonValue> notifyAttendanceAbsentees(QString className, QString date,
                                                     QString section);
    QCoro::Task<JsonValue> saveStaffAttendance(QString date, QString department, JsonBody records);

    // Actions without data.
    QCoro::Task<JsonValue> activateAcademicSession(std::int64_t id);
    QCoro::Task<JsonValue> deleteAcademicSession(std::int64_t id);
    QCoro::Task<JsonValue> deleteSchoolClass(std::int64_t id);
    QCoro::Task<JsonValue> deleteStudent(std::int64_t id);
    QCoro::Task<JsonValue> deleteStudentAttendance(std::int64_t registerId);
    QCoro::Task<JsonValue> deleteStaff(std::int64_t id);
    QCoro::Task<JsonValue> toggleStaffStatus(std::int64_t id);
    QCoro::Task<JsonValue> deleteFeeHead(std::int64_t id);
    QCoro::Task<> deleteNotice(std::int64_t id);
    QCoro::Task<> togglePinNotice(std::int64_t id);
    QCoro::Task<JsonValue> deleteSalaryPayment(std::int64_t id);
    QCoro::Task<JsonValue> deleteExam(std::int64_t id);
    QCoro::Task<> approveLeave(std::int64_t id);
    QCoro::Task<> rejectLeave(std::int64_t id);
    QCoro::Task<> deleteLeave(std::int64_t id);
    QCoro::Task<JsonValue> deleteBook(std::int64_t id);
    QCoro::Task<JsonValue> returnBookIssue(std::int64_t issueId);
    QCoro::Task<JsonValue> deleteIncome(std::int64_t id);
    QCoro::Task<JsonValue> deleteExpense(std::int64_t id);
    QCoro::Task<> generateBackup();
    QCoro::Task<> deleteBackup(QString name);
    QCoro::Task<> restoreRecycleBinItem(QString type, std::int64_t id);
    QCoro::Task<> forceDeleteRecycleBinItem(QString type, std::int64_t id);
    QCoro::Task<> emptyRecycleBin();

private:
    // What a request got back, before it is decoded.
    struct Reply {
        int status = 0;
        QByteArray contentType;
        QByteArray body;
    };
    QCoro::Task<Reply> receive(QByteArray verb, QString path, std::optional<Query> query,
                               std::optional<QByteArray> body);
    QCoro::Task<JsonValue> send(QByteArray verb, QString path, std::optional<Query> query,
                                std::optional<QByteArray> body);
    QNetworkRequest buildRequest(const QString& path, const std::optional<Query>& query,
                                 bool hasBody) const;
    bool writeSessionFile(const std::optional<UserInfo>& user,
                          const std::optional<SchoolInfo>& school) const;

    Config config_;
    // False from the start of destruction: tasks that waited on the token store or the
    // network check it before touching the session again.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<QNetworkAccessManager> network_;
    bool extraCaFileRead_ = false;
    // Restarted by every large answer; when it runs out, the parse buffers kept for large
    // answers are given back.
    QTimer* largeBuffersIdle_;
    std::optional<QString> token_;
    std::optional<UserInfo> user_;
    std::optional<SchoolInfo> school_;
    bool unkeptSignIn_ = false;
};

// Kind-of-result pickers shared by the catalogue.
// The answer's "data" member unchanged (missing when absent).
JsonValue dataOf(const JsonValue& answer);
// The objects of the answer's "data" list, in order; none when it is not a list.
JsonList objectsOfData(const JsonValue& answer);
// The answer's "data" when it is an object; an empty object when absent or null;
// ResponseTypeError otherwise.
JsonValue dataObjectOf(const JsonValue& answer);
// One path segment taken from data, percent-encoded so that it cannot leave its place
// ("/", "?", "#", "%"); throws RequestError for "", "." and "..".
QString pathSegment(const QString& text);

} // namespace erp
