/*
 * Exercises JsonValue at its edges: what parse refuses, how members are looked up, how values
 * convert to text, integers and ordered JSON, and how long parsed buffers live. A failed parse
 * gives a result that tests false, so it is verified before use wherever the outcome is in
 * question. A lookup that finds nothing gives a missing value that can itself be indexed, so
 * chains need no checks between steps. Only the buffer test depends on state outside its own
 * values, and it clears that state first.
 */
#include "models/json_value.h"

#include <QTest>
#include <nlohmann/json.hpp>

using erp::JsonValue;

class TstJsonValue : public QObject {
    Q_OBJECT

private slots:
    void rejectsWhatTheParserRejects_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << QByteArray(R"({"data":[1,2)");
        QTest::newRow("html") << QByteArray("<html><body>Bad gateway</body></html>");
        // 0xC3 opens a two-byte UTF-8 sequence and needs a following byte from 0x80 to 0xBF; 0x28
        // is outside that range.
        QTest::newRow("invalid utf-8") << QByteArray("{\"name\":\"\xC3\x28\"}");
        // The number does not fit 64 bits, and it is refused instead of being rounded to a real.
        // The next row is refused likewise, since 1e400 exceeds the largest double, about 1.8e308.
        QTest::newRow("30-digit integer") << QByteArray(R"({"n":123456789012345678901234567890})");
        QTest::newRow("1e400") << QByteArray(R"({"n":1e400})");
        QTest::newRow("trailing garbage") << QByteArray(R"({"a":1} x)");
    }
    void rejectsWhatTheParserRejects() {
        QFETCH(QByteArray, text);
        QVERIFY(!JsonValue::parse(std::string_view(text.constData(), text.size())));
    }

    void readsMembersInDocumentOrderAndFirstOfDuplicates() {
        const auto value = JsonValue::parse(R"({"b":1,"a":"x","b":2,"c":null})");
        QVERIFY(value);
        const auto members = value->members();
        // Both "b" entries stay in the member list, which is why there are four, while lookup by
        // name stops at the first and gives 1.
        QCOMPARE(members.size(), 4u);
        QCOMPARE(QString::fromUtf8(members[0].first.data(), members[0].first.size()), u"b");
        QCOMPARE(QString::fromUtf8(members[1].first.data(), members[1].first.size()), u"a");
        QCOMPARE((*value)["b"].integer(), 1);
        QVERIFY((*value)["c"].isNull());
        QVERIFY((*value)["c"].isAbsentOrNull());
        // A member that is present with null and one that is not there remain distinguishable.
        QVERIFY((*value)["zzz"].isMissing());
        // Indexing into text, by name or by position, gives a missing value instead of failing.
        QVERIFY((*value)["a"]["deeper"].isMissing());
        QVERIFY((*value)["a"].at(3).isMissing());
    }

    void textForm_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << QByteArray(R"("Ravi Kumar")") << "Ravi Kumar";
        QTest::newRow("integer") << QByteArray("42") << "42";
        QTest::newRow("negative") << QByteArray("-7") << "-7";
        // This is 2^64 - 1: passing it through a signed integer or a double would change its
        // digits.
        QTest::newRow("big unsigned")
            << QByteArray("18446744073709551615") << "18446744073709551615";
        QTest::newRow("real") << QByteArray("1500.5") << "1500.5";
        QTest::newRow("tenth") << QByteArray("0.1") << "0.1";
        // A real without a fraction loses its ".0", so it reads like an integer.
        QTest::newRow("hundred thousand") << QByteArray("100000.0") << "100000";
        QTest::newRow("million") << QByteArray("1000000.0") << "1000000";
        QTest::newRow("ten thousandth") << QByteArray("0.0001") << "0.0001";
        QTest::newRow("negative millionth") << QByteArray("-1e-6") << "-0.000001";
        // All 17 digits are needed here, because the shorter 0.3 reads back as a different double.
        QTest::newRow("shortest that reads back")
            << QByteArray("0.30000000000000004") << "0.30000000000000004";
        QTest::newRow("large with fraction") << QByteArray("123456789.125") << "123456789.125";
        // Positional while it needs at most 21 digits (a lone 0 before the point not counted).
        QTest::newRow("21 digits") << QByteArray("1e20") << "100000000000000000000";
        QTest::newRow("22 digits") << QByteArray("1e21") << "1e+21";
        QTest::newRow("21 decimals") << QByteArray("1e-21") << "0.000000000000000000001";
        // 1.5e-21 would need 22 decimals, one more than 1e-21, so it switches to the exponent
        // form.
        QTest::newRow("22 decimals") << QByteArray("1.5e-21") << "1.5e-21";
        QTest::newRow("largest real")
            << QByteArray("1.7976931348623157e308") << "1.7976931348623157e+308";
        QTest::newRow("smallest real") << QByteArray("5e-324") << "5e-324";
        QTest::newRow("true") << QByteArray("true") << "true";
        QTest::newRow("false") << QByteArray("false") << "false";
        QTest::newRow("null") << QByteArray("null") << "";
        QTest::newRow("unicode") << QByteArray(R"("\u20b9 500")") << QString::fromUtf8("₹ 500");
        // Containers are written as compact JSON, so the space after the comma disappears.
        QTest::newRow("array") << QByteArray(R"([1, "a"])") << R"([1,"a"])";
    }
    void textForm() {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const auto value = JsonValue::parse(std::string_view(json.constData(), json.size()));
        QVERIFY(value);
        QCOMPARE(value->textForm(), expected);
    }

    void integerClampsAndTruncates_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("real truncates toward zero") << QByteArray("-42.9") << qint64(-42);
        // Casting a double outside the qint64 range is undefined in C++, so the range has to be
        // checked before the conversion.
        QTest::newRow("huge real") << QByteArray("1e300") << std::numeric_limits<qint64>::max();
        QTest::newRow("huge negative real")
            << QByteArray("-1e300") << std::numeric_limits<qint64>::min();
        // Reinterpreting these 64 bits as signed would give -1, so the unsigned case has to be
        // clamped as well.
        QTest::newRow("above signed range")
            << QByteArray("18446744073709551615") << std::numeric_limits<qint64>::max();
    }
    void integerClampsAndTruncates() {
        QFETCH(QByteArray, json);
        QFETCH(qint64, expected);
        const auto value = JsonValue::parse(std::string_view(json.constData(), json.size()));
        QVERIFY(value);
        QCOMPARE(value->integer(), expected);
    }

    void convertsToOrderedJsonKeepingOrderAndKinds() {
        const auto value = JsonValue::parse(R"({"z":1500.0,"a":[1,true,null],"m":"x"})");
        QVERIFY(value);
        const nlohmann::ordered_json ordered = value->toOrdered();
        // 1500.0 keeps its decimal point, which shows that it stayed a real, and z, a, m are not
        // sorted.
        QCOMPARE(QByteArray::fromStdString(ordered.dump()),
                 QByteArray(R"({"z":1500.0,"a":[1,true,null],"m":"x"})"));
    }

    void memberLengthsWithoutConverting() {
        const auto row = JsonValue::parse(
            R"({"name":"Asha Rao","rtl":"محمد","n":-1234,"big":18446744073709551615,)"
            R"("r":1500.25,"t":true,"none":null,"list":[1,2,3],"o":{"a":"bcd"}})");
        QVERIFY(row);
        // Bytes of a text (two per Arabic letter), digits of a whole number with its sign.
        std::vector<std::size_t> lengths{99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
        // The vector starts with eleven stale entries for nine members, so the call has to
        // overwrite the old values and also shrink it.
        row->memberLengths(lengths);
        // In member order: "Asha Rao" is 8 bytes, four Arabic letters are 8, -1234 is 5, the big
        // number 20 and 1500.25 is 7. True counts as 5, not its four letters; null, the list and
        // the object count as 0.
        QCOMPARE(lengths, (std::vector<std::size_t>{8, 8, 5, 20, 7, 5, 0, 0, 0}));
        // A value that is not an object has no members, so the lengths of the previous row must
        // not survive.
        JsonValue::parse("[1]")->memberLengths(lengths);
        QVERIFY(lengths.empty());
    }

    void viewsOutliveTheirParent() {
        JsonValue inner;
        {
            const auto value = JsonValue::parse(R"({"data":{"rows":[{"id":5}]}})");
            // The parsed value is destroyed at the end of this block, so the nested view has to
            // keep the underlying buffers alive by itself.
            inner = (*value)["data"]["rows"].at(0);
        }
        QCOMPARE(inner["id"].integer(), 5);
    }

    // The buffers of a large answer stay for the next one and go back when trimmed; a value
    // still in use keeps its own; small answers keep theirs.
    void largeBuffersAreGivenBack() {
        // Empties whatever earlier parses left behind, so the byte counts below belong to this
        // test alone.
        erp::releaseLargeJsonBuffers();
        std::string large = "[";
        for (int i = 0; i < 600000; ++i)
            large += "\"entry-" + std::to_string(i) + "\",";
        // The closing 0 follows the last comma to keep the JSON valid, and makes 600001 elements.
        // The text comes to 8,888,893 bytes, just above the 8,388,608 checked next.
        large += "0]";
        QVERIFY(large.size() > 8u * 1024 * 1024);
        {
            // The inner scope matters: the value must be gone before the release, since buffers in
            // use are not given back.
            const auto value = JsonValue::parse(large);
            QVERIFY(value);
            QCOMPARE(value->size(), std::size_t(600001));
        }
        QVERIFY(erp::releaseLargeJsonBuffers() >= large.size());
        QCOMPARE(erp::releaseLargeJsonBuffers(), std::size_t(0));
        { QVERIFY(JsonValue::parse(R"({"a":1})")); }
        QCOMPARE(erp::releaseLargeJsonBuffers(), std::size_t(0));

        // This time the value is still alive during the release, and its last text element must
        // remain readable afterwards.
        const auto held = JsonValue::parse(large);
        QVERIFY(held);
        erp::releaseLargeJsonBuffers();
        QCOMPARE(held->at(599999).textForm(), QStringLiteral("entry-599999"));
    }
};

QTEST_GUILESS_MAIN(TstJsonValue)
#include "tst_json_value.moc"
