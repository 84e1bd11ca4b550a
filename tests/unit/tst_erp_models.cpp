/*
 * Pins down how the model readers turn loosely typed JSON into typed fields. Each data-driven slot
 * is paired with a _data function of the same name: QTest runs the slot once per row, and QFETCH
 * takes that row's columns by name. The JSON literals pass through json() into a coercion function
 * or a fromJson, and the resulting fields are compared. Unusable scalar values end in defaults,
 * while a wrong container kind in the dashboard payload throws. The slots share no state, so their
 * order does not matter.
 */
#include "json_fixture.h"
#include "models/api_errors.h"
#include "models/erp_models.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace erp;

class TstErpModels : public QObject {
    Q_OBJECT

private slots:
    // Each input carries two expectations because the integer and the real reader disagree on
    // text: a form that one accepts may be 0 for the other.
    void coercion_data() {
        QTest::addColumn<QByteArray>("value");
        // QTest checks the type of each streamed cell against its column at run time, so the rows
        // wrap their integers in qint64(); a bare 42 would be an int and abort the test.
        QTest::addColumn<qint64>("asInt");
        QTest::addColumn<double>("asDouble");
        QTest::newRow("integer") << QByteArray("42") << qint64(42) << 42.0;
        QTest::newRow("real") << QByteArray("42.9") << qint64(42) << 42.9;
        // Truncation is toward zero: -42.9 gives -42, where rounding down would give -43.
        QTest::newRow("negative real") << QByteArray("-42.9") << qint64(-42) << -42.9;
        QTest::newRow("text integer") << QByteArray(R"("42")") << qint64(42) << 42.0;
        QTest::newRow("text with spaces") << QByteArray(R"("  12 ")") << qint64(12) << 12.0;
        // Text must be a whole number in full to count as an integer, so "42.9" gives 0 although
        // the JSON number 42.9 gives 42.
        QTest::newRow("text real") << QByteArray(R"("42.9")") << qint64(0) << 42.9;
        QTest::newRow("text money") << QByteArray(R"("1500.50")") << qint64(0) << 1500.5;
        QTest::newRow("text plus") << QByteArray(R"("+7")") << qint64(7) << 7.0;
        // One leading sign is accepted. Dropping the plus and parsing the rest would wrongly yield
        // -5.
        QTest::newRow("text two signs") << QByteArray(R"("+-5")") << qint64(0) << 0.0;
        QTest::newRow("text minus") << QByteArray(R"("-7")") << qint64(-7) << -7.0;
        // Hexadecimal text is read by the integer reader only: 0x1A is 1 * 16 + 10 = 26, while the
        // real reader gives 0.
        QTest::newRow("text hex") << QByteArray(R"("0x1A")") << qint64(26) << 0.0;
        QTest::newRow("text HEX") << QByteArray(R"("-0X10")") << qint64(-16) << 0.0;
        QTest::newRow("text exponent") << QByteArray(R"("1e3")") << qint64(0) << 1000.0;
        QTest::newRow("text letters") << QByteArray(R"("abc")") << qint64(0) << 0.0;
        QTest::newRow("empty text") << QByteArray(R"("")") << qint64(0) << 0.0;
        // Text that spells a non-finite number becomes 0, as does 1e999, which overflows a double;
        // otherwise NaN or infinity would spread through later sums.
        QTest::newRow("text nan") << QByteArray(R"("nan")") << qint64(0) << 0.0;
        QTest::newRow("text infinity") << QByteArray(R"("Infinity")") << qint64(0) << 0.0;
        QTest::newRow("text overflowing real") << QByteArray(R"("1e999")") << qint64(0) << 0.0;
        // The value is beyond the qint64 maximum of about 9.2e18. The integer reader gives 0 for
        // such text instead of clamping, while the real reader gives the nearest double, 1e20.
        QTest::newRow("text overflowing int")
            << QByteArray(R"("99999999999999999999")") << qint64(0) << 1e20;
        QTest::newRow("null") << QByteArray("null") << qint64(0) << 0.0;
        QTest::newRow("true") << QByteArray("true") << qint64(0) << 0.0;
        QTest::newRow("array") << QByteArray("[1]") << qint64(0) << 0.0;
        QTest::newRow("object") << QByteArray(R"({"a":1})") << qint64(0) << 0.0;
    }
    void coercion() {
        QFETCH(QByteArray, value);
        QFETCH(qint64, asInt);
        QFETCH(double, asDouble);
        const JsonValue v = json(value);
        QCOMPARE(intOrZero(v), asInt);
        // QCOMPARE compares doubles with a relative tolerance, so 42.9 need not match bit for bit,
        // but an expected 0.0 is matched only by zero.
        QCOMPARE(realOrZero(v), asDouble);
    }

    void coercionOfMissingValue() {
        QCOMPARE(intOrZero(JsonValue()), 0);
        QCOMPARE(realOrZero(JsonValue()), 0.0);
    }

    void userFromEmptyObjectHasDefaults() {
        const UserInfo user = UserInfo::fromJson(json("{}"));
        QCOMPARE(user.id, 0);
        QCOMPARE(user.name, u"Administrator");
        QCOMPARE(user.email, u"");
        // Optional fields stay unset instead of turning into empty text or 0, so an absent value
        // can be told from a blank one.
        QVERIFY(!user.phone);
        QCOMPARE(user.userType, u"school_admin");
        QVERIFY(!user.schoolId);
        QCOMPARE(user.displayRole(), u"School Owner");
    }

    void userReadsTolerantly() {
        // Null counts as absent, so the name falls back to its default. Any other kind is coerced:
        // "abc" is present but not a number, so school_id is set and holds 0.
        const UserInfo user = UserInfo::fromJson(json(
            R"({"id":"42","name":null,"email":7,"phone":98765,"user_type":"accountant","school_id":"abc"})"));
        QCOMPARE(user.id, 42);
        QCOMPARE(user.name, u"Administrator");
        QCOMPARE(user.email, u"7");
        QCOMPARE(user.phone, std::optional<QString>(u"98765"_qs));
        QCOMPARE(user.schoolId, std::optional<std::int64_t>(0));
        QVERIFY(!UserInfo::fromJson(json(R"({"school_id":null})")).schoolId);
    }

    void userJsonFormRoundTrips() {
        const UserInfo user = UserInfo::fromJson(json(
            R"({"school_id":3,"user_type":"teacher","phone":null,"email":"a@b.in","name":"Asha","id":9})"));
        // The keys come out in a fixed order whatever order the input had. This needs
        // ordered_json, since plain nlohmann::json sorts its keys; the unset phone is written as
        // null, not left out.
        const nlohmann::ordered_json form = user.toJson();
        QCOMPARE(QByteArray::fromStdString(form.dump()),
                 QByteArray(R"({"id":9,"name":"Asha","email":"a@b.in","phone":null,)"
                            R"("user_type":"teacher","school_id":3})"));
        QCOMPARE(UserInfo::fromJson(JsonValue::fromOrdered(form)), user);
    }

    void displayRole_data() {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("role");
        QTest::newRow("super admin") << "super_admin"
                                     << "Platform Owner";
        QTest::newRow("school admin") << "school_admin"
                                      << "School Owner";
        QTest::newRow("one word") << "accountant"
                                  << "Accountant";
        QTest::newRow("two words") << "front_desk"
                                   << "Front Desk";
        // Only the first letter of each piece is raised and the rest is left alone; lowering it
        // would turn HR into Hr.
        QTest::newRow("capitals stay") << "HR_manager"
                                       << "HR Manager";
        // Splitting at underscores gives "a", "", "b" and "". The empty pieces are kept, so
        // joining with spaces leaves two spaces in the middle and one at the end.
        QTest::newRow("empty pieces") << "a__b_"
                                      << "A  B ";
        // The special titles need an exact match. This spelling misses "School Owner" and takes
        // the general path of replacing underscores.
        QTest::newRow("case-sensitive match") << "School_Admin"
                                              << "School Admin";
    }
    void displayRole() {
        QFETCH(QString, userType);
        QFETCH(QString, role);
        UserInfo user;
        user.userType = userType;
        QCOMPARE(user.displayRole(), role);
    }

    void schoolDefaultsAndJsonForm() {
        const SchoolInfo empty = SchoolInfo::fromJson(json("{}"));
        QCOMPARE(empty.name, u"Aulora");
        QCOMPARE(empty.slug, u"");
        QVERIFY(!empty.code && !empty.logoUrl && !empty.address && !empty.phone && !empty.email);
        // The numeric code 12 becomes the text "12" and the text id "4" becomes the number 4, so
        // the written form has settled types.
        const SchoolInfo school = SchoolInfo::fromJson(
            json(R"({"email":"office@dps.in","slug":"dps","id":"4","name":"DPS","code":12})"));
        QCOMPARE(QByteArray::fromStdString(school.toJson().dump()),
                 QByteArray(R"({"id":4,"name":"DPS","slug":"dps","code":"12","logo_url":null,)"
                            R"("address":null,"phone":null,"email":"office@dps.in"})"));
        QCOMPARE(SchoolInfo::fromJson(JsonValue::fromOrdered(school.toJson())), school);
    }

    void monthCollectionsFallsBackOnlyWhenAbsentOrNull_data() {
        QTest::addColumn<QByteArray>("stats");
        QTest::addColumn<double>("expected");
        // Zero is a real figure for a month without collections; a fallback on any falsy value
        // would show the total of 9 instead.
        QTest::newRow("zero is used")
            << QByteArray(R"({"month_collections":0,"total_collections":9})") << 0.0;
        QTest::newRow("null falls back")
            << QByteArray(R"({"month_collections":null,"total_collections":9})") << 9.0;
        QTest::newRow("absent falls back") << QByteArray(R"({"total_collections":"9.5"})") << 9.5;
        QTest::newRow("neither") << QByteArray("{}") << 0.0;
    }
    void monthCollectionsFallsBackOnlyWhenAbsentOrNull() {
        QFETCH(QByteArray, stats);
        QFETCH(double, expected);
        QCOMPARE(DashboardStats::fromJson(json(stats)).monthCollections, expected);
    }

    // Two rules for truth are compared on the same input: is_current accepts true or a number
    // equal to 1, attendance_marked accepts true alone.
    void truthValues_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("isCurrent");
        QTest::addColumn<bool>("marked");
        QTest::newRow("true") << QByteArray("true") << true << true;
        QTest::newRow("number 1") << QByteArray("1") << true << false;
        QTest::newRow("real 1.0") << QByteArray("1.0") << true << false;
        QTest::newRow("text 1") << QByteArray(R"("1")") << false << false;
        QTest::newRow("false") << QByteArray("false") << false << false;
        QTest::newRow("null") << QByteArray("null") << false << false;
    }
    void truthValues() {
        QFETCH(QByteArray, value);
        QFETCH(bool, isCurrent);
        QFETCH(bool, marked);
        // The value is spliced in unquoted, so each row must hold a complete JSON literal, with
        // text carrying its own quotes.
        QCOMPARE(AcademicSessionItem::fromJson(json("{\"is_current\":" + value + "}")).isCurrent,
                 isCurrent);
        QCOMPARE(DashboardStats::fromJson(json("{\"attendance_marked\":" + value + "}"))
                     .attendanceMarked,
                 marked);
    }

    void recordFallbacks() {
        // With no content or publish date of its own, the notice takes description and created_at;
        // the class point below likewise takes its full name from label.
        const NoticeItem notice =
            NoticeItem::fromJson(json(R"({"id":"3","description":"d","created_at":"2026-01-02"})"));
        QCOMPARE(notice.id, 3);
        QCOMPARE(notice.content, u"d");
        QCOMPARE(notice.publishDate, u"2026-01-02");
        const ClassStrengthPoint point =
            ClassStrengthPoint::fromJson(json(R"({"label":"V","count":"31"})"));
        QCOMPARE(point.fullName, u"V");
        QCOMPARE(point.count, 31);
    }

    void payloadKeepsOnlyObjectElements() {
        const DashboardPayload payload = DashboardPayload::fromJson(
            json(R"({"class_strength":[3,{"label":"I","count":40},null],"stats":null})"));
        // The size is checked first because a failing QCOMPARE returns from the slot, so element 0
        // is not read from an empty list.
        QCOMPARE(payload.classStrength.size(), 1u);
        QCOMPARE(payload.classStrength[0].label, u"I");
        QVERIFY(!payload.school);
        QVERIFY(payload.recentNotices.empty());
        QCOMPARE(payload.stats.totalStudents, 0);
    }

    void payloadReadsSchoolOnlyFromObject() {
        // A school of the wrong kind is dropped quietly, unlike stats and the lists, whose wrong
        // kinds throw.
        QVERIFY(!DashboardPayload::fromJson(json(R"({"school":"DPS"})")).school);
        const auto payload = DashboardPayload::fromJson(json(R"({"school":{"name":"DPS"}})"));
        QVERIFY(payload.school);
        QCOMPARE(payload.school->name, u"DPS");
    }

    void payloadFailsOnWrongKinds_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("stats list") << QByteArray(R"({"stats":[]})");
        QTest::newRow("stats text") << QByteArray(R"({"stats":"x"})");
        QTest::newRow("class_strength object") << QByteArray(R"({"class_strength":{}})");
        QTest::newRow("recent_notices text") << QByteArray(R"({"recent_notices":"none"})");
        // A zero is not taken for an empty list; only an absent or null member may stand for one.
        QTest::newRow("academic_sessions number") << QByteArray(R"({"academic_sessions":0})");
    }
    void payloadFailsOnWrongKinds() {
        QFETCH(QByteArray, data);
        QVERIFY_THROWS_EXCEPTION(ResponseTypeError, DashboardPayload::fromJson(json(data)));
    }
};

QTEST_GUILESS_MAIN(TstErpModels)
#include "tst_erp_models.moc"
