/*
 * Runs the rows of catalogueCases against a fake server and checks both directions: the request
 * that was sent and what the caller gets from differently shaped answers. Each row has a fresh
 * ServiceFixture, so neither requests nor session state leak between rows. Two operations that
 * fixed rows cannot fully describe have tests of their own: the dashboard, which also updates the
 * stored school, and the notice, which carries the current date.
 */
#include "catalogue_cases.h"
#include "service_fixture.h"

#include <QTest>

#include <functional>

using namespace erp;
using erp::test::FakeResponse;

class TstApiCatalogue : public QObject {
    Q_OBJECT

private slots:
    // Every operation against three answers: "data" an object, "data" a list (the wrong kind
    // for some), and no "data" at all.
    void operation_data() {
        QTest::addColumn<int>("index");
        // A row holds just an index into the shared table; the case's name labels it in the test
        // output.
        for (int i = 0; i < static_cast<int>(catalogueCases().size()); ++i)
            QTest::newRow(catalogueCases()[i].name) << i;
    }
    void operation() {
        QFETCH(int, index);
        const CatalogueCase& c = catalogueCases()[index];
        // The fake is set up by path alone, so the query is cut off: "/school/students?q=Ravi+K"
        // becomes "/school/students". The comparison of sent.target below still covers the query.
        const QByteArray path =
            c.target.left(c.target.indexOf('?') < 0 ? c.target.size() : c.target.indexOf('?'));
        const QByteArray objectAnswer = R"({"message":"Done","data":{"k":1}})";
        const QByteArray listAnswer = R"({"message":"Done","data":[{"id":1},2]})";
        const QByteArray bareAnswer = R"({"message":"Done"})";

        ServiceFixture f;
        // The answers are used up in this order, one for each call, so the three steps below must
        // not be reordered.
        f.fake.onSequence(c.method, QString::fromUtf8(path),
                          {FakeResponse::json(200, objectAnswer),
                           FakeResponse::json(200, listAnswer),
                           FakeResponse::json(200, bareAnswer)});

        // 1: "data" an object.
        QString result = test::await(c.call(*f.service));
        const auto sent = f.fake.lastRequest();
        QCOMPARE(sent.method, c.method);
        QCOMPARE(sent.target, "/api/v1" + c.target);
        QCOMPARE(sent.body, c.body);
        QCOMPARE(
            sent.header("content-type"),
            QByteArray(c.body.isEmpty() ? "application/json" : "application/json; charset=utf-8"));
        // An object is no list of students, so that kind gives an empty list, and without "stats"
        // the dashboard counts 0.
        const QMap<ResultKind, QString> objectResult{
            {ResultKind::Whole, QString::fromUtf8(objectAnswer)},
            {ResultKind::Data, R"({"k":1})"},
            {ResultKind::DataObject, R"({"k":1})"},
            {ResultKind::None, "none"},
            {ResultKind::Students, "[]"},
            {ResultKind::Dashboard, "dashboard:0"}};
        QCOMPARE(result, objectResult[c.kind]);

        // 2: "data" a list.
        const QMap<ResultKind, QString> listResult{
            {ResultKind::Whole, QString::fromUtf8(listAnswer)},
            {ResultKind::Data, R"([{"id":1},2])"},
            {ResultKind::None, "none"},
            {ResultKind::Students, R"([{"id":1}])"}};
        // These two kinds need an object, so they must throw; that is why listResult has no entry
        // for them. For students the bare 2 in the list is skipped and {"id":1} is kept.
        if (c.kind == ResultKind::DataObject || c.kind == ResultKind::Dashboard) {
            QVERIFY_THROWS_EXCEPTION(ResponseTypeError, test::await(c.call(*f.service)));
        } else {
            QCOMPARE(test::await(c.call(*f.service)), listResult[c.kind]);
        }

        // 3: no "data".
        const QMap<ResultKind, QString> bareResult{
            {ResultKind::Whole, QString::fromUtf8(bareAnswer)},
            {ResultKind::Data, "missing"},
            {ResultKind::DataObject, "{}"},
            {ResultKind::None, "none"},
            {ResultKind::Students, "[]"},
            {ResultKind::Dashboard, "dashboard:0"}};
        QCOMPARE(test::await(c.call(*f.service)), bareResult[c.kind]);
        // One request for each call, including a call that threw: nothing is retried.
        QCOMPARE(f.fake.requestCount(), 3);
    }

    // The second answer names another school but has a list as "stats", so it fails and the first
    // name must survive. The third succeeds without a school, which must not clear the name
    // either.
    void dashboardStoresTheSchoolOnlyOnSuccess() {
        ServiceFixture f;
        f.fake.onSequence(
            "GET", "/school/dashboard",
            {FakeResponse::json(
                 200, R"({"data":{"school":{"name":"DPS North"},"stats":{"total_students":812}}})"),
             FakeResponse::json(200, R"({"data":{"school":{"name":"Other"},"stats":[]}})"),
             FakeResponse::json(200, R"({"data":{"stats":{}}})")});
        QCOMPARE(test::await(f.service->fetchDashboard()).stats.totalStudents, 812);
        QCOMPARE(f.service->school()->name, u"DPS North");
        QVERIFY_THROWS_EXCEPTION(ResponseTypeError, test::await(f.service->fetchDashboard()));
        QCOMPARE(f.service->school()->name, u"DPS North");
        test::await(f.service->fetchDashboard());
        QCOMPARE(f.service->school()->name, u"DPS North");
        // Nobody signed in here, and fetching the dashboard must not create a session file by
        // itself.
        QVERIFY(!QFile::exists(f.sessionFile()));
    }

    void createNoticeStampsTodaysLocalDate() {
        ServiceFixture f;
        f.fake.on("POST", "/school/notices", FakeResponse::json(200, R"({"message":"ok"})"));
        // The date is read before and after the call, so a run that crosses midnight still matches
        // one of the two.
        const QString before = QDate::currentDate().toString(Qt::ISODate);
        test::await(f.service->createNotice("Body", "Holiday", "all", "Diwali"));
        const QString after = QDate::currentDate().toString(Qt::ISODate);
        const QByteArray body = f.fake.lastRequest().body;
        // Compares the start of the body as bytes, which fixes the key order and shows where each
        // argument goes: "Body" to content, "Holiday" to notice_type, "all" to target_audience and
        // "Diwali" to title.
        QVERIFY(body.startsWith("{\"title\":\"Diwali\",\"content\":\"Body\",\"target_audience\":"
                                "\"all\",\"notice_type\":\"Holiday\",\"publish_date\":\""));
        QVERIFY(body.contains(before.toUtf8()) || body.contains(after.toUtf8()));
    }
};

QTEST_GUILESS_MAIN(TstApiCatalogue)
#include "tst_api_catalogue.moc"
